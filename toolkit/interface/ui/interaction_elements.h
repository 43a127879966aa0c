#pragma once
// The tweened reactions: per-state looks of one property (canvas-group alpha, image colour,
// local position, local scale, text colour), and CustomElementAnimation, a custom pose.
//
// Each per-state kind holds its look as `alpha`, `color`, `position` or `scale` (a StateLook:
// the default, hidden, pressed, hovered and click values with their flags).
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/ui/orvan_interaction_base.h"
#include "toolkit/interface/ui/state_tween.h"

namespace orvan {

template <class T>
class InteractionElementLook : public OrvanInteractionTween {
 public:
  void InteractionCall(UIInteractions state) override { tween_.Play(state, Look(), timing(), Target()); }
  // Shown: the default look; hidden: the hidden look, whatever its flag says.
  void SetShowUI(bool value) override {
    OrvanInteractionBase::SetShowUI(value);
    tween_.ShowUI(value, Look(), timing(), Target());
  }
  void ShowOnInit(bool show) override { tween_.ShowOnInit(show, Look(), Target()); }

  int tweenIndex() const { return tween_.tweenIndex; }

 protected:
  explicit InteractionElementLook(bool defaultNeedsFlag = true) : tween_(defaultNeedsFlag) {}
  virtual const StateLook<T>& Look() const = 0;
  virtual LookTarget<T> Target() = 0;

 private:
  StateTween<T> tween_;
};

class InteractionElementAlpha : public InteractionElementLook<float> {
 public:
  InteractionElementAlpha() {
    alpha.valueDefault = 1.0f;
    alpha.valueOnHide = 1.0f;
  }
  StateLook<float> alpha;
  engine::ui::CanvasGroup& cg() const { return RequiredOn(*this, cg_); }

 protected:
  const StateLook<float>& Look() const override { return alpha; }
  LookTarget<float> Target() override;

 private:
  mutable engine::Ref<engine::ui::CanvasGroup> cg_;
};

// Its tween to the default colour does not test the default flag: showing the control and the
// unflagged pointer states always go back to the default colour.
class InteractionElementImage : public InteractionElementLook<engine::Color> {
 public:
  InteractionElementImage() : InteractionElementLook(false) {
    color.valueDefault = engine::Color::White();
    color.valueOnHide = {0.0f, 0.0f, 0.0f, 0.0f};
  }
  StateLook<engine::Color> color;
  engine::ui::Image& uiImage() const { return RequiredOn(*this, uiImage_); }

 protected:
  const StateLook<engine::Color>& Look() const override { return color; }
  LookTarget<engine::Color> Target() override;

 private:
  mutable engine::Ref<engine::ui::Image> uiImage_;
};

class InteractionElementPosition : public InteractionElementLook<engine::Vector3> {
 public:
  InteractionElementPosition() { position.valueDefault = engine::Vector3::One(); }
  StateLook<engine::Vector3> position;

 protected:
  const StateLook<engine::Vector3>& Look() const override { return position; }
  LookTarget<engine::Vector3> Target() override;
};

class InteractionElementScale : public InteractionElementLook<engine::Vector3> {
 public:
  InteractionElementScale() { scale.valueDefault = engine::Vector3::One(); }
  StateLook<engine::Vector3> scale;

 protected:
  const StateLook<engine::Vector3>& Look() const override { return scale; }
  LookTarget<engine::Vector3> Target() override;
};

class InteractionElementTextColor : public InteractionElementLook<engine::Color> {
 public:
  InteractionElementTextColor() {
    color.valueDefault = engine::Color::White();
    color.valueOnHide = {0.0f, 0.0f, 0.0f, 0.0f};
  }
  StateLook<engine::Color> color;
  engine::ui::Text& txt() const { return RequiredOn(*this, txt_); }

 protected:
  const StateLook<engine::Color>& Look() const override { return color; }
  LookTarget<engine::Color> Target() override;

 private:
  mutable engine::Ref<engine::ui::Text> txt_;
};

// A custom pose (scale and world position) played by CustomAnimation, and back on Default.
class CustomElementAnimation : public OrvanInteractionTween {
 public:
  bool scale_TweenDefault = false;
  EaseCurve animationCurve = engine::tween::Ease::Linear;
  bool tweenScale = false;
  engine::Vector3 tween_Scale = engine::Vector3::One();
  engine::Vector3 default_Scale = engine::Vector3::One();
  bool tweenPosition = false;
  engine::Vector3 tween_Position;
  engine::Vector3 default_Position;

  void InteractionCall(UIInteractions state) override;
  void ShowOnInit(bool) override {}

 private:
  TweenSettings Settings(const EaseCurve& curve) const;
};

}  // namespace orvan
