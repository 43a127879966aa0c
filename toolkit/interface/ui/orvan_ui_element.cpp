/*
 * Applies the default looks at creation, then hands each state to a StateTween together with two
 * callbacks, one that sets the value directly and one that starts a tween.
 */
#include "toolkit/interface/ui/orvan_ui_element.h"

#include "platform/engine/base/log.h"
#include "toolkit/interface/ui/orvan_interaction_base.h"

namespace orvan {

void OrvanUIElement::OnCreated() {
  // Without tweenDefault the object keeps the scale it already has.
  if (scale.tweenDefault) transform().SetLocalScale(scale.valueDefault);
}

void OrvanUIElement::PlayTweenUIInteractionTween(UIInteractions state) {
  engine::Transform& t = transform();
  LookTarget<engine::Vector3> target{
      [&t](const engine::Vector3& v) { t.SetLocalScale(v); },
      [&t](const engine::Vector3& to, TweenSettings s) { return UITweens::Scale(t, to, std::move(s)); }};
  scaleTween_.Play(state, scale, timing(), target, [] { engine::Log::Info("scale_TweenOnPointerDown"); });
}

// Throws if the element's own object has no Image.
engine::ui::Image& ImageElement::uiImage() const { return RequiredOn(*this, uiImage_); }

void ImageElement::OnCreated() {
  OrvanUIElement::OnCreated();
  if (color.tweenDefault) uiImage().color = color.valueDefault;
}

void ImageElement::PlayTweenUIInteractionTween(UIInteractions state) {
  // The base call plays the scale for the same state, so one call drives both scale and colour.
  OrvanUIElement::PlayTweenUIInteractionTween(state);
  engine::ui::Image& image = uiImage();
  LookTarget<engine::Color> target{
      [&image](const engine::Color& c) { image.color = c; },
      [&image](const engine::Color& to, TweenSettings s) { return UITweens::Color(image, to, std::move(s)); }};
  colorTween_.Play(state, color, timing(), target);
}

}  // namespace orvan
