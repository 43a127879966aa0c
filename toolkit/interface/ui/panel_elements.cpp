/*
 * Moves a panel object's alpha, anchored position or scale between its hidden and shown values,
 * written directly by Initiate or tweened by Activate and DeActivate. Both tweening paths cancel
 * the recorded tween, take their settings from the shared base and store the new tween's id, which
 * the next call needs for its own cancel. The caller's completion travels only with a hiding
 * tween.
 */
#include "toolkit/interface/ui/panel_elements.h"

#include <stdexcept>

#include "platform/ui/rect_transform.h"
#include "toolkit/interface/ui/orvan_interaction_base.h"

namespace orvan {

ElementProperties& PanelElementBase::elementProperties() const { return RequiredOn(*this, elementProperties_); }

TweenSettings PanelElementBase::ShowSettings() const {
  TweenSettings settings;
  settings.seconds = tweenSeconds;
  settings.delay = tweenDelay;
  settings.ignoreTimeScale = useUnscaledTime;
  settings.curve = tweenCurve;
  return settings;
}

TweenSettings PanelElementBase::HideSettings(std::function<void()> onComplete) const {
  TweenSettings settings = ShowSettings();
  // With tweenSeconds 1 and tweenDelay 0.5, showing ends 1.5 seconds after the call but hiding
  // after 1 second; the curve and the choice of time scale stay the same.
  settings.delay = 0.0f;
  settings.onComplete = std::move(onComplete);
  return settings;
}

// ---- PanelElementAlpha ----

engine::ui::CanvasGroup& PanelElementAlpha::group() const { return RequiredOn(*this, group_); }

void PanelElementAlpha::Initiate(bool start) {
  engine::ui::CanvasGroup& g = group();
  g.alpha = start ? tweenToAlpha : tweenDefaultAlpha;
  g.interactable = start;
  g.blocksRaycasts = start;
}

void PanelElementAlpha::Activate() {
  // Interrupting a hide here also drops its done callback, so the panel does not switch off an
  // object that is being shown again.
  CancelRunning();
  engine::ui::CanvasGroup& g = group();
  // Input opens before the fade begins, so the group already responds during tweenDelay and while
  // still partly transparent.
  g.interactable = true;
  g.blocksRaycasts = true;
  Replace(UITweens::Alpha(g, tweenToAlpha, ShowSettings()));
}

void PanelElementAlpha::DeActivate(std::function<void()> done) {
  CancelRunning();
  engine::ui::CanvasGroup& g = group();
  // Input closes at the start of the fade, not at its end, so a panel on its way out takes no more
  // clicks.
  g.interactable = false;
  g.blocksRaycasts = false;
  Replace(UITweens::Alpha(g, tweenDefaultAlpha, HideSettings(std::move(done))));
}

// ---- PanelElementPosition ----

engine::ui::RectTransform& PanelElementPosition::rect() const {
  engine::ui::RectTransform* r = elementProperties().UIRect();
  if (!r) throw std::logic_error(gameObject().name() + ": a position panel element needs a rect transform");
  return *r;
}

void PanelElementPosition::Initiate(bool start) {
  rect().SetAnchoredPosition(start ? tweenToLocalPosition : tweenDefaultLocalPosition);
}

void PanelElementPosition::Activate() {
  CancelRunning();
  Replace(UITweens::AnchoredMove(rect(), tweenToLocalPosition, ShowSettings()));
}

void PanelElementPosition::DeActivate(std::function<void()> done) {
  CancelRunning();
  Replace(UITweens::AnchoredMove(rect(), tweenDefaultLocalPosition, HideSettings(std::move(done))));
}

// ---- PanelElementScale ----

void PanelElementScale::Initiate(bool start) {
  elementProperties().UITransform().SetLocalScale(start ? tweenToScale : tweenDefaultScale);
}

void PanelElementScale::Activate() {
  CancelRunning();
  Replace(UITweens::Scale(elementProperties().UITransform(), tweenToScale, ShowSettings()));
}

void PanelElementScale::DeActivate(std::function<void()> done) {
  CancelRunning();
  Replace(UITweens::Scale(elementProperties().UITransform(), tweenDefaultScale, HideSettings(std::move(done))));
}

}  // namespace orvan
