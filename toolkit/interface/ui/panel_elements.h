#pragma once
// Panel elements: each tweens one property of its panel's object between a hidden and a shown
// value. Showing tweens start after tweenDelay; hiding tweens start at once and report their
// end to the panel, which switches its object off.
#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/math/vector.h"
#include "platform/ui/canvas_group.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"
#include "toolkit/interface/ui/ui_tweens.h"

namespace orvan {

class PanelElementBase : public engine::Component {
 public:
  bool useUnscaledTime = false;
  float tweenSeconds = 1.0f;
  float tweenDelay = 0.0f;  // showing only
  EaseCurve tweenCurve = engine::tween::Ease::Linear;

  // Puts the shown or hidden value at once.
  virtual void Initiate(bool startActiveState) = 0;
  virtual void Activate() = 0;
  virtual void DeActivate(std::function<void()> tweenCompleteCallback) = 0;

  int tweenIndex() const { return tweenIndex_; }
  ElementProperties& elementProperties() const;

 protected:
  TweenSettings ShowSettings() const;
  TweenSettings HideSettings(std::function<void()> onComplete) const;
  // Every tween first cancels the running one (its completion never runs), then is recorded.
  void CancelRunning() { UITweens::Cancel(tweenIndex_); }
  void Replace(int newTween) { tweenIndex_ = newTween; }

 private:
  mutable engine::Ref<ElementProperties> elementProperties_;
  int tweenIndex_ = -1;
};

class PanelElementAlpha : public PanelElementBase {
 public:
  float tweenDefaultAlpha = 0.0f;
  float tweenToAlpha = 1.0f;

  void Initiate(bool startActiveState) override;
  void Activate() override;
  void DeActivate(std::function<void()> tweenCompleteCallback) override;

 private:
  engine::ui::CanvasGroup& group() const;
  mutable engine::Ref<engine::ui::CanvasGroup> group_;
};

// Moves the anchored position (x, y of the vectors).
class PanelElementPosition : public PanelElementBase {
 public:
  engine::Vector3 tweenDefaultLocalPosition;
  engine::Vector3 tweenToLocalPosition;

  void Initiate(bool startActiveState) override;
  void Activate() override;
  void DeActivate(std::function<void()> tweenCompleteCallback) override;

 private:
  engine::ui::RectTransform& rect() const;
};

class PanelElementScale : public PanelElementBase {
 public:
  engine::Vector3 tweenDefaultScale = engine::Vector3::One();
  engine::Vector3 tweenToScale = engine::Vector3::Zero();

  void Initiate(bool startActiveState) override;
  void Activate() override;
  void DeActivate(std::function<void()> tweenCompleteCallback) override;
};

}  // namespace orvan
