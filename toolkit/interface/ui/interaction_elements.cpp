/*
 * Supplies the property-specific half of the tweened reactions. Each Target() returns two
 * functions, one that sets the property at once and one that starts a tween towards a value, and
 * the shared look template hands them to its state tween. CustomElementAnimation bypasses that
 * path and starts its scale and position tweens itself.
 */
#include "toolkit/interface/ui/interaction_elements.h"

namespace orvan {
namespace {

// Both functions hold the transform by reference, so the returned target must not be used after
// the transform is gone.
LookTarget<engine::Vector3> LocalScaleOf(engine::Transform& t) {
  return {[&t](const engine::Vector3& v) { t.SetLocalScale(v); },
          [&t](const engine::Vector3& to, TweenSettings s) { return UITweens::Scale(t, to, std::move(s)); }};
}

LookTarget<engine::Color> ColorOf(engine::ui::Graphic& g) {
  return {[&g](const engine::Color& c) { g.color = c; },
          [&g](const engine::Color& to, TweenSettings s) { return UITweens::Color(g, to, std::move(s)); }};
}

}  // namespace

LookTarget<float> InteractionElementAlpha::Target() {
  engine::ui::CanvasGroup& group = cg();
  return {[&group](const float& a) { group.alpha = a; },
          [&group](const float& to, TweenSettings s) { return UITweens::Alpha(group, to, std::move(s)); }};
}

LookTarget<engine::Color> InteractionElementImage::Target() { return ColorOf(uiImage()); }

LookTarget<engine::Color> InteractionElementTextColor::Target() { return ColorOf(txt()); }

LookTarget<engine::Vector3> InteractionElementPosition::Target() {
  engine::Transform& t = elementProperties().UITransform();
  // Positions here are local to the parent, unlike CustomElementAnimation, which tweens with Move
  // instead of MoveLocal.
  return {[&t](const engine::Vector3& v) { t.SetLocalPosition(v); },
          [&t](const engine::Vector3& to, TweenSettings s) { return UITweens::MoveLocal(t, to, std::move(s)); }};
}

LookTarget<engine::Vector3> InteractionElementScale::Target() {
  return LocalScaleOf(elementProperties().UITransform());
}

// ---- CustomElementAnimation ----

TweenSettings CustomElementAnimation::Settings(const EaseCurve& curve) const {
  TweenSettings settings;
  settings.seconds = tweenSeconds;
  settings.delay = tweenDelay;
  settings.ignoreTimeScale = useUnscaledTime;
  settings.curve = curve;
  return settings;
}

void CustomElementAnimation::InteractionCall(UIInteractions state) {
  engine::Transform& element = elementProperties().UITransform();
  if (state == UIInteractions::Custom) {
    // Running tweens on the object are cancelled first, so a pose started halfway through another
    // does not compete with it for the same property.
    UITweens::CancelAll(element.gameObject());
    if (tweenScale) UITweens::Scale(element, tween_Scale, Settings(animationCurve));
    if (tweenPosition) UITweens::Move(element, tween_Position, Settings(animationCurve));
  } else if (state == UIInteractions::Default && scale_TweenDefault) {
    // This flag gates the return of position as well as scale; while it is false, Default leaves
    // the element in its custom pose.
    UITweens::CancelAll(element.gameObject());
    if (tweenPosition) UITweens::Move(element, default_Position, Settings(curve_Default));
    if (tweenScale) UITweens::Scale(element, default_Scale, Settings(curve_Default));
  }
}

}  // namespace orvan
