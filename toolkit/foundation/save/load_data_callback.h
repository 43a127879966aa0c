#pragma once
// The result of a load: on success `data` holds the one record read; on failure it is empty
// and the owner falls back to its defaults. `report` names what a successful read left out
// (entries of tagged lists whose class is unknown), so the owner can log it.
#include <vector>

#include "platform/engine/data/json.h"

namespace orvan {

template <class T>
struct LoadDataCallback {
  bool loadSuccess = false;
  std::vector<T> data;
  engine::json::ReadReport report;
};

}  // namespace orvan
