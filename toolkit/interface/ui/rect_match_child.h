#pragma once
// RectMatchChild: a rectangle that takes the size of one of its children, then relays out every
// layout group on its object and above. RectTransformChange: an event when a rectangle's size
// changes.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/routine.h"
#include "platform/ui/rect_transform.h"

namespace orvan {

class RectMatchChild : public engine::Component, public engine::ui::IRectSizeListener {
 public:
  int childIndex = 0;  // authored

  // Active: at the end of the frame (the child has its final size then); inactive: at once.
  void OnRectTransformDimensionsChange() override;
  void Resize();

 protected:
  void Start() override;

 private:
  engine::Routine ResizeAtEndOfFrame();
  engine::ui::RectTransform* parentRect_ = nullptr;
  engine::Ref<engine::ui::RectTransform> childRect_;
};

class RectTransformChange : public engine::Component, public engine::ui::IRectSizeListener {
 public:
  engine::Event<engine::ui::RectTransform&> onRectTransformChange;
  void OnRectTransformDimensionsChange() override;
};

}  // namespace orvan
