#pragma once
// The interactive controls that wrap an engine button or slider, and CustomAnimation, a control
// without an engine control that plays a custom reaction on request.
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "toolkit/interface/ui/orvan_ui_interactive.h"

namespace orvan {

// Finds an engine control on the control's own object at first use and keeps it.
template <class T>
T* EngineControl(const engine::Component& self, engine::Ref<T>& cache) {
  if (!cache) cache = self.GetComponent<T>();
  return cache.Get();
}

class OrvanUIButton : public OrvanUIInteractive {
 public:
  engine::ui::Button* Btn() const { return EngineControl(*this, btn_); }
  engine::ui::Selectable* Selectable() const override { return Btn(); }

 private:
  mutable engine::Ref<engine::ui::Button> btn_;
};

class OrvanUISlider : public OrvanUIInteractive {
 public:
  engine::ui::Slider* Slider() const { return EngineControl(*this, slider_); }
  engine::ui::Selectable* Selectable() const override { return Slider(); }

 private:
  mutable engine::Ref<engine::ui::Slider> slider_;
};

class CustomAnimation : public OrvanUIInteractive {
 public:
  bool autoResetToDefault = false;
  float resetToDefaultDelay = 1.0f;

  engine::ui::Selectable* Selectable() const override { return nullptr; }

  // Plays Custom on every reaction (no interactable test); with autoResetToDefault, Default
  // follows after resetToDefaultDelay seconds.
  void PlayCustomAnimation();
  // Resets the stack and plays Default on every reaction, interactable or not.
  void ResetCustomAnimation();
};

}  // namespace orvan
