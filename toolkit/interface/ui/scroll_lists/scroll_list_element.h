#pragma once
// One entry of a scroll list, and one slot (an invisible anchor placed by a layout group).
// Entries show and hide themselves, optionally for a set time; the list moves them to their
// slots with a critically damped glide.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/routine.h"
#include "platform/ui/rect_transform.h"

namespace orvan {

class ScrollListAnchor : public engine::Component {
 public:
  engine::ui::RectTransform* rectTransform() const { return rectTransform_; }

 protected:
  // Anchors are invisible at run time, whatever the scene shows: the image goes.
  void Awake() override;

 private:
  engine::ui::RectTransform* rectTransform_ = nullptr;
};

class ScrollListElement;
using ListElementCallback = engine::Event<ScrollListElement*>;

class ScrollListElement : public engine::Component {
 public:
  // Distance at which a move counts as arrived.
  static constexpr float _endPointMargin = 0.03f;

  ListElementCallback elementCallback;  // raised when it hides

  virtual bool show() const { return show_; }
  virtual void SetShow(bool value) { show_ = value; }
  virtual void ShowElement();
  // Shows it and hides it again after `duration` seconds.
  virtual void ShowElement(float duration);
  virtual void HideElement();

  // The element's world position becomes the target's, at once.
  void SetPosition(const engine::Transform& target);
  // Starts the glide to `target` on `host`; a running glide of this element is stopped first.
  void StartMove(engine::Component& host, const engine::Transform& target, float smoothMovementTime);
  engine::Routine Move(engine::Ref<engine::Transform> target, float smoothMovementTime);

  bool moveComplete() const { return complete_; }
  float moveDuration() const { return duration_; }
  bool isMoving() const { return moveRoutine_.IsRunning(); }

 private:
  static constexpr const char* kHideElement = "HideElement";
  engine::Vector3 TargetPoint(const engine::Transform& target) const;

  float duration_ = 0.0f;
  engine::Vector3 targetLocalPosition_;
  bool complete_ = true;
  bool show_ = false;
  engine::RoutineHandle moveRoutine_;
};

}  // namespace orvan
