#pragma once
// A pool description held in a data asset that game components register at their start.
// Shared by reference (std::shared_ptr): the parent set at run time is seen by every holder.
#include <string>

#include "platform/engine/object.h"
#include "toolkit/foundation/pools/ipool.h"

namespace orvan {

class PoolSO final : public IPool {
 public:
  PoolSO(std::string tag, engine::Template templateObject, int size, engine::Transform* parentObj = nullptr)
      : tag_(std::move(tag)), templateObject_(std::move(templateObject)), parentObj_(parentObj), size_(size) {}

  const std::string& Tag() const override { return tag_; }
  const engine::Template& TemplateObject() const override { return templateObject_; }
  engine::Transform* ParentObj() const override { return parentObj_.Get(); }
  int Size() const override { return size_; }

  // Replaces the parent of idle copies (for pools registered after this call).
  void SetParent(engine::Transform* parent) { parentObj_ = parent; }

 private:
  std::string tag_;
  engine::Template templateObject_;
  engine::Ref<engine::Transform> parentObj_;
  int size_;
};

}  // namespace orvan
