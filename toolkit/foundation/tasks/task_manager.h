#pragma once
// TaskManager: marks the scene object under which task components are grouped; it has no
// behaviour of its own.
#include "platform/engine/core.h"

namespace orvan {

class TaskManager : public engine::Component {};

}  // namespace orvan
