#pragma once
// SwipeInput: recognises swipes from the input service's press, position and release events.
// A swipe is a press held at least minSwipeTime seconds (unscaled) whose position has moved more
// than minSwipeDistance pixels; its direction is the dominant axis of the movement.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "toolkit/interface/input/input_types.h"

namespace orvan {

enum class SwipeDirection : int { Up = 0, Right = 1, Down = 2, Left = 3 };

class SwipeInput : public engine::Component {
 public:
  engine::Event<> OnInputEnd;
  float minSwipeDistance = 50.0f;
  float minSwipeTime = 0.5f;
  bool autoEnable = false;
  engine::Event<SwipeDirection> inputSwipeDirection;
  bool callOnce = true;  // one swipe per press
  engine::Event<> swipeAll, swipeUp, swipeRight, swipeDown, swipeLeft;

  void Activate();
  void DeActivate();
  engine::Vector2 StartPos() const { return startPos; }
  bool activated() const { return activated_; }
  bool isSwiping() const { return isSwiping_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnPress(const InputMeta& meta);
  void OnRelease(const InputMeta& meta);
  void OnPositionEvent(const InputMeta& meta);

  engine::Vector2 startPos;
  double startTime = 0.0;
  bool waitForReset = false;
  bool isSwiping_ = false;
  bool activated_ = false;
  InputMeta inputType;
  engine::SubscriptionId subscriptions_[5] = {};
};

}  // namespace orvan
