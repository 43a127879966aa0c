#pragma once
// The per-state look of one property and the tweens that move it between those looks: shared by
// the per-state reactions (alpha, image colour, position, scale, text colour) and the older
// scale and image elements.
#include <functional>
#include <string>

#include "platform/engine/object.h"
#include "toolkit/interface/ui/ui_interactions.h"
#include "toolkit/interface/ui/ui_tweens.h"

namespace orvan {

// Authored values of one property, per interaction state.
template <class T>
struct StateLook {
  bool tweenDefault = false;
  T valueDefault{};
  bool tweenOnHide = false;  // initialising hidden applies the hidden value only with this set
  T valueOnHide{};
  bool tweenOnPointerDown = false;
  T valueOnPointerDown{};
  bool tweenOnHover = false;
  T valueOnHover{};
  bool tweenClick = false;
  T valueClick{};
  EaseCurve curveClick = engine::tween::Ease::Linear;
  bool clickPingPong = false;  // kept for authored data: the click tween plays once regardless
};

// Where a look is applied: read, write, and tween a value.
template <class T>
struct LookTarget {
  std::function<void(const T&)> apply;
  std::function<int(const T& to, TweenSettings settings)> tween;
};

// How the tweens of a look run.
struct LookTiming {
  float seconds = 1.0f;
  float delay = 0.0f;
  bool ignoreTimeScale = false;
  EaseCurve curve = engine::tween::Ease::Linear;
};

// Plays a look's states. Holds the one running tween id of its reaction.
template <class T>
class StateTween {
 public:
  // With `defaultNeedsFlag` false the tween to the default look ignores tweenDefault (the image
  // colour's behaviour); InteractionCall(Default) always tests it.
  explicit StateTween(bool defaultNeedsFlag = true) : defaultNeedsFlag_(defaultNeedsFlag) {}

  int tweenIndex = -1;

  void Play(UIInteractions state, const StateLook<T>& look, const LookTiming& timing, const LookTarget<T>& target,
            const std::function<void()>& beforePointerDown = {}) {
    switch (state) {
      case UIInteractions::Default:
        if (look.tweenDefault) TweenToDefault(look, timing, target);
        break;
      case UIInteractions::OnPointerDown:
        if (look.tweenOnPointerDown) {
          if (beforePointerDown) beforePointerDown();
          TweenTo(look.valueOnPointerDown, timing, timing.curve, target, {});
        } else {
          TweenToDefault(look, timing, target);
        }
        break;
      case UIInteractions::OnPointerEnter:
        if (look.tweenOnHover)
          TweenTo(look.valueOnHover, timing, timing.curve, target, {});
        else
          TweenToDefault(look, timing, target);
        break;
      case UIInteractions::Click:
        if (look.tweenClick) {
          UITweens::Cancel(tweenIndex);
          target.apply(look.valueDefault);
          const T back = look.valueDefault;
          auto apply = target.apply;
          TweenTo(look.valueClick, timing, look.curveClick, target, [apply, back] { apply(back); });
        }
        break;
      case UIInteractions::None:
      case UIInteractions::Custom:
        break;
    }
  }

  void ShowUI(bool show, const StateLook<T>& look, const LookTiming& timing, const LookTarget<T>& target) {
    if (show)
      TweenToDefault(look, timing, target);
    else
      TweenTo(look.valueOnHide, timing, timing.curve, target, {});  // whatever tweenOnHide says
  }

  void ShowOnInit(bool show, const StateLook<T>& look, const LookTarget<T>& target) {
    UITweens::Cancel(tweenIndex);
    if (show && look.tweenDefault) target.apply(look.valueDefault);
    if (!show && look.tweenOnHide) target.apply(look.valueOnHide);
  }

  void TweenToDefault(const StateLook<T>& look, const LookTiming& timing, const LookTarget<T>& target) {
    if (defaultNeedsFlag_ && !look.tweenDefault) return;
    TweenTo(look.valueDefault, timing, timing.curve, target, {});
  }

 private:
  void TweenTo(const T& to, const LookTiming& timing, const EaseCurve& curve, const LookTarget<T>& target,
               std::function<void()> onComplete) {
    UITweens::Cancel(tweenIndex);
    TweenSettings settings;
    settings.seconds = timing.seconds;
    settings.delay = timing.delay;
    settings.ignoreTimeScale = timing.ignoreTimeScale;
    settings.curve = curve;
    settings.onComplete = std::move(onComplete);
    tweenIndex = target.tween(to, std::move(settings));
  }

  bool defaultNeedsFlag_;
};

}  // namespace orvan
