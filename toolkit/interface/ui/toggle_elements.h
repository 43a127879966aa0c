#pragma once
// Toggle reactions: looks that follow a toggle's on/off value. Each tween cancels the kind's
// running tween first, lasts tweenSeconds, is eased by the kind's curve, has no delay and follows
// the time scale.
#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/vector.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"
#include "toolkit/interface/ui/ui_tweens.h"

namespace orvan {

class ToggleElementBase : public engine::Component {
 public:
  float tweenDelay = 0.0f;  // authored; not applied
  float tweenSeconds = 1.0f;

  virtual void ToggleOn() = 0;
  virtual void ToggleOff() = 0;

  ElementProperties& elementProperties() const;

 protected:
  TweenSettings Settings(const EaseCurve& curve) const;

 private:
  mutable engine::Ref<ElementProperties> elementProperties_;
};

class ToggleElementColor : public ToggleElementBase {
 public:
  engine::Color color_On = engine::Color::White();
  engine::Color color_Off{0.0f, 0.0f, 0.0f, 0.0f};
  EaseCurve color_curve = engine::tween::Ease::Linear;
  int colorTween = -1;

  void ToggleOn() override { TweenTo(color_On); }
  void ToggleOff() override { TweenTo(color_Off); }

 private:
  void TweenTo(engine::Color to);
};

class ToggleElementPosition : public ToggleElementBase {
 public:
  engine::Vector3 position_On;
  engine::Vector3 position_Off;
  EaseCurve position_curve = engine::tween::Ease::Linear;
  int positionTween = -1;

  void ToggleOn() override { TweenTo(position_On); }
  void ToggleOff() override { TweenTo(position_Off); }

 private:
  void TweenTo(engine::Vector3 to);
};

class ToggleElementScale : public ToggleElementBase {
 public:
  engine::Vector3 scale_On = engine::Vector3::One();
  // Both values then end on scale_On after passing through scale_Off (a pulse).
  bool offValueIsMidWay = false;
  engine::Vector3 scale_Off = engine::Vector3::One();
  EaseCurve scale_curve = engine::tween::Ease::Linear;
  int scaleTween = -1;

  void ToggleOn() override { Play(scale_On); }
  void ToggleOff() override { Play(scale_Off); }

 private:
  void Play(engine::Vector3 to);
};

class ToggleElementTextColor : public ToggleElementBase {
 public:
  engine::Color color_On = engine::Color::White();
  engine::Color color_Off{0.0f, 0.0f, 0.0f, 0.0f};
  EaseCurve color_curve = engine::tween::Ease::Linear;
  int colorTween = -1;

  void ToggleOn() override { TweenTo(color_On); }
  void ToggleOff() override { TweenTo(color_Off); }

  engine::ui::Text& uiText() const;

 private:
  // From the text's current colour, writing the text colour at every step.
  void TweenTo(engine::Color to);
  mutable engine::Ref<engine::ui::Text> uiText_;
};

// A stand-alone on/off colour look driven by editor-bound events.
class IconSwitch : public engine::Component {
 public:
  float tweenDelay = 0.0f;  // authored; not applied
  float tweenSeconds = 1.0f;
  engine::Color color_On = engine::Color::White();
  engine::Color color_Off{0.0f, 0.0f, 0.0f, 0.0f};
  EaseCurve color_curve = engine::tween::Ease::Linear;
  int colorTween = -1;

  void ToggleOn() { TweenTo(color_On); }
  void ToggleOff() { TweenTo(color_Off); }

 private:
  void TweenTo(engine::Color to);
};

}  // namespace orvan
