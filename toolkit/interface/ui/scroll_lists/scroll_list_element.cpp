#include "toolkit/interface/ui/scroll_lists/scroll_list_element.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/ui/graphic.h"
#include "toolkit/foundation/screen/game_tools.h"

namespace orvan {

void ScrollListAnchor::Awake() {
  rectTransform_ = dynamic_cast<engine::ui::RectTransform*>(&transform());
  if (auto* image = GetComponent<engine::ui::Image>()) engine::Object::DestroyImmediate(image);
}

void ScrollListElement::ShowElement() {
  SetShow(true);
  CancelInvoke(kHideElement);
}

void ScrollListElement::ShowElement(float duration) {
  SetShow(true);
  CancelInvoke(kHideElement);
  Invoke(kHideElement, duration, [this] { HideElement(); });
}

void ScrollListElement::HideElement() {
  SetShow(false);
  CancelInvoke(kHideElement);
  elementCallback.Invoke(this);
}

void ScrollListElement::SetPosition(const engine::Transform& target) { transform().SetPosition(target.position()); }

engine::Vector3 ScrollListElement::TargetPoint(const engine::Transform& target) const {
  // The slot's place in the frame of the element's local position, which is what the glide
  // moves. (Aiming at the slot mirrored through the element instead makes the damped glide flip
  // across the slot near the end, so it never arrives and stops on its time cap, off the slot.)
  const engine::Transform* parent = transform().parent();
  return parent ? parent->InverseTransformPoint(target.position()) : target.position();
}

void ScrollListElement::StartMove(engine::Component& host, const engine::Transform& target, float smoothMovementTime) {
  // Two glides of one element would pull it toward two slots at once.
  if (moveRoutine_.IsRunning()) world().StopRoutine(moveRoutine_);
  moveRoutine_ = host.StartRoutine(Move(engine::Ref<engine::Transform>(const_cast<engine::Transform*>(&target)),
                                        smoothMovementTime));
}

engine::Routine ScrollListElement::Move(engine::Ref<engine::Transform> target, float smoothMovementTime) {
  if (!target) co_return;
  engine::Ref<engine::Transform> self(&transform());
  targetLocalPosition_ = TargetPoint(*target);
  complete_ = false;
  engine::Vector3 velocity;
  float elapsed = 0.0f;
  duration_ = GameTools::CalculateDurationToTarget(target->position(), smoothMovementTime, _endPointMargin,
                                                   transform());
  while (!complete_) {
    if (!target || !self) co_return;
    targetLocalPosition_ = TargetPoint(*target);
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 next = engine::SmoothDamp(transform().localPosition(), targetLocalPosition_, velocity,
                                                    smoothMovementTime, engine::Infinity, dt);
    transform().SetLocalPosition(next);
    elapsed += dt;
    if (engine::Vector3::Distance(next, targetLocalPosition_) < _endPointMargin || elapsed >= duration_)
      complete_ = true;
    co_await engine::NextFrame();
  }
}

}  // namespace orvan
