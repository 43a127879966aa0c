/*
 * Gives a pool description storage of its own, so a manager can keep it in a list and grow the
 * pool from it later. Any other IPool is copied through its four accessors.
 */
#pragma once
// A pool description held by value, as listed on a pool manager.
#include <string>

#include "platform/engine/object.h"
#include "toolkit/foundation/pools/ipool.h"

namespace orvan {

class ScenePool final : public IPool {
 public:
  ScenePool() = default;
  ScenePool(std::string poolTag, engine::Template copied, engine::Transform* idleParent, int copies)
      : tag(std::move(poolTag)), templateObject(std::move(copied)), parentObj(idleParent), size(copies) {}
  // Copies any description.
  explicit ScenePool(const IPool& other)
      : ScenePool(other.Tag(), other.TemplateObject(), other.ParentObj(), other.Size()) {}

  const std::string& Tag() const override { return tag; }
  const engine::Template& TemplateObject() const override { return templateObject; }
  engine::Transform* ParentObj() const override { return parentObj.Get(); }
  int Size() const override { return size; }

  std::string tag;
  engine::Template templateObject;
  engine::Ref<engine::Transform> parentObj;
  // With 0, registration makes no copies and the first hand-out has to grow the pool from the
  // manager's list.
  int size = 0;
};

}  // namespace orvan
