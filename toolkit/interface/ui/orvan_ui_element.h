#pragma once
// OrvanUIElement and ImageElement: the older scale-by-state (and colour-by-state) elements.
// Controls do not collect them; callers play states on them directly. Their tweens have no
// delay and follow the time scale.
#include "platform/ui/graphic.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"
#include "toolkit/interface/ui/state_tween.h"

namespace orvan {

class OrvanUIElement : public OrvanUIProperties {
 public:
  OrvanUIElement() { scale.valueDefault = engine::Vector3::One(); }

  float tweenDelay = 0.0f;  // authored; not applied
  float tweenSeconds = 1.0f;
  EaseCurve curve_Default = engine::tween::Ease::Linear;
  StateLook<engine::Vector3> scale;

  virtual void PlayTweenUIInteractionTween(UIInteractions state);
  int scaleTween() const { return scaleTween_.tweenIndex; }

 protected:
  void Awake() override { OnCreated(); }
  virtual void OnCreated();
  LookTiming timing() const { return {tweenSeconds, 0.0f, false, curve_Default}; }

 private:
  StateTween<engine::Vector3> scaleTween_;
};

class ImageElement : public OrvanUIElement {
 public:
  ImageElement() : colorTween_(false) { color.valueDefault = engine::Color::White(); }

  StateLook<engine::Color> color;

  void PlayTweenUIInteractionTween(UIInteractions state) override;
  int colorTween() const { return colorTween_.tweenIndex; }
  engine::ui::Image& uiImage() const;

 protected:
  void OnCreated() override;

 private:
  StateTween<engine::Color> colorTween_;
  mutable engine::Ref<engine::ui::Image> uiImage_;
};

}  // namespace orvan
