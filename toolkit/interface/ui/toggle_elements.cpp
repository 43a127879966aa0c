#include "toolkit/interface/ui/toggle_elements.h"

#include "platform/engine/game_object.h"
#include "toolkit/interface/ui/orvan_interaction_base.h"

namespace orvan {
namespace {

// Tweens the colour of the graphic on the element's object.
int TweenGraphicColor(const engine::Component& self, int& tweenId, engine::Color to, TweenSettings settings) {
  UITweens::Cancel(tweenId);
  auto* graphic = self.GetComponent<engine::ui::Graphic>();
  if (!graphic) throw std::logic_error(self.gameObject().name() + ": a colour reaction needs a graphic");
  tweenId = UITweens::Color(*graphic, to, std::move(settings));
  return tweenId;
}

}  // namespace

ElementProperties& ToggleElementBase::elementProperties() const { return RequiredOn(*this, elementProperties_); }

TweenSettings ToggleElementBase::Settings(const EaseCurve& curve) const {
  TweenSettings settings;
  settings.seconds = tweenSeconds;
  settings.curve = curve;
  return settings;
}

void ToggleElementColor::TweenTo(engine::Color to) {
  TweenGraphicColor(elementProperties(), colorTween, to, Settings(color_curve));
}

void ToggleElementPosition::TweenTo(engine::Vector3 to) {
  UITweens::Cancel(positionTween);
  positionTween = UITweens::MoveLocal(elementProperties().UITransform(), to, Settings(position_curve));
}

void ToggleElementScale::Play(engine::Vector3 to) {
  UITweens::Cancel(scaleTween);
  engine::Transform& element = elementProperties().UITransform();
  TweenSettings settings = Settings(scale_curve);
  if (offValueIsMidWay) {
    element.SetLocalScale(scale_On);
    settings.pingPongOnce = true;
    scaleTween = UITweens::Scale(element, scale_Off, std::move(settings));
  } else {
    scaleTween = UITweens::Scale(element, to, std::move(settings));
  }
}

engine::ui::Text& ToggleElementTextColor::uiText() const { return RequiredOn(*this, uiText_); }

void ToggleElementTextColor::TweenTo(engine::Color to) {
  UITweens::Cancel(colorTween);
  engine::ui::Text& text = uiText();
  engine::Ref<engine::ui::Text> target(&text);
  colorTween = UITweens::ColorValue(&text, text.color, to, Settings(color_curve), [target](engine::Color c) {
    if (target) target->color = c;
  });
}

void IconSwitch::TweenTo(engine::Color to) {
  TweenSettings settings;
  settings.seconds = tweenSeconds;
  settings.curve = color_curve;
  TweenGraphicColor(*this, colorTween, to, std::move(settings));
}

}  // namespace orvan
