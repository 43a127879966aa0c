/*
 * Follows one press at a time: a press records its start point and time, position events measure
 * against that start, and a release ends the gesture. Taps and finger touches feed the same
 * handlers, so a new press from either simply restarts the measurement. Nothing is heard until
 * Activate has subscribed.
 */
#include "toolkit/interface/input/swipe_input.h"

#include <cmath>

#include "platform/engine/world.h"
#include "platform/input/input_world.h"
#include "toolkit/interface/input/input_manager.h"

namespace orvan {

void SwipeInput::OnEnable() {
  if (autoEnable) Activate();
}

// Always lets go of the input service's events, whatever autoEnable says: a swipe recogniser
// activated by hand and then disabled must not keep reacting.
void SwipeInput::OnDisable() { DeActivate(); }

void SwipeInput::Activate() {
  // A second round of subscribing would overwrite the stored ids, and the earlier subscriptions
  // could then no longer be removed.
  if (activated_) return;
  const auto press = [this](const InputMeta& m) { OnPress(m); };
  const auto release = [this](const InputMeta& m) { OnRelease(m); };
  subscriptions_[0] = InputManager::onStartTap->Subscribe(this, press);
  subscriptions_[1] = InputManager::onTouchStart->Subscribe(this, press);
  subscriptions_[2] = InputManager::onTouchEnd->Subscribe(this, release);
  subscriptions_[3] = InputManager::onPosition->Subscribe(this, [this](const InputMeta& m) { OnPositionEvent(m); });
  subscriptions_[4] = InputManager::onTapUp->Subscribe(this, release);
  activated_ = true;
}

void SwipeInput::DeActivate() {
  if (!activated_) return;
  InputManager::onStartTap->Unsubscribe(subscriptions_[0]);
  InputManager::onTouchStart->Unsubscribe(subscriptions_[1]);
  InputManager::onTouchEnd->Unsubscribe(subscriptions_[2]);
  InputManager::onPosition->Unsubscribe(subscriptions_[3]);
  InputManager::onTapUp->Unsubscribe(subscriptions_[4]);
  activated_ = false;
}

void SwipeInput::OnPress(const InputMeta& meta) {
  inputType = meta;
  startPos = meta.screenPos;
  // Unscaled time, matching the check in OnPositionEvent, so slowed or paused game time does not
  // stretch the hold.
  startTime = world().time().unscaledTime();
  waitForReset = false;
  isSwiping_ = true;
}

void SwipeInput::OnRelease(const InputMeta&) {
  isSwiping_ = false;
  OnInputEnd.Invoke();
}

void SwipeInput::OnPositionEvent(const InputMeta& meta) {
  // Positions count only from the same kind of input that made the press, so a mouse move cannot
  // finish a finger's swipe, and not while the pointer is over UI.
  if (meta.isTouch != inputType.isTouch || engine::input::WorldInput().IsPointerOverUi() || !InputManager::IsTappedDown() ||
      waitForReset || !isSwiping_)
    return;
  const engine::Vector2 delta = meta.screenPos - startPos;
  // With the default limits, a press at (100, 100) that is at (160, 120) after 0.6 s has moved
  // (60, 20), about 63 pixels, and x dominates, so it is a Right swipe.
  if (world().time().unscaledTime() - startTime < minSwipeTime || delta.Magnitude() <= minSwipeDistance) return;

  const engine::Vector2 d = delta.Normalized();
  SwipeDirection direction;
  if (std::abs(d.x) > std::abs(d.y)) direction = d.x < 0 ? SwipeDirection::Left : SwipeDirection::Right;
  else if (std::abs(d.x) < std::abs(d.y)) direction = d.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
  else return;  // exactly diagonal

  inputSwipeDirection.Invoke(direction);
  swipeAll.Invoke();
  switch (direction) {
    case SwipeDirection::Up: swipeUp.Invoke(); break;
    case SwipeDirection::Right: swipeRight.Invoke(); break;
    case SwipeDirection::Down: swipeDown.Invoke(); break;
    case SwipeDirection::Left: swipeLeft.Invoke(); break;
  }
  // Holds until the next press clears it. With callOnce off, the start point stays put, so every
  // further position event that qualifies reports a swipe again.
  if (callOnce) waitForReset = true;
}

}  // namespace orvan
