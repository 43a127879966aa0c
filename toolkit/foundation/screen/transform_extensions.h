#pragma once
#include "platform/engine/transform.h"

namespace orvan {

class TransformExtensions {
 public:
  // Whether `child` sits directly under `parent`; false when either is missing.
  static bool IsImmediateChildOf(const engine::Transform* child, const engine::Transform* parent) {
    return child && parent && child->parent() == parent;
  }
};

}  // namespace orvan
