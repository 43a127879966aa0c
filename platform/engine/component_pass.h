#pragma once
// The frame passes in which the world calls components (see component.h and world.h).
#include <cstdint>

namespace engine {

enum class ComponentPass : uint8_t { Start, FixedUpdate, Update, LateUpdate, Count };

}  // namespace engine
