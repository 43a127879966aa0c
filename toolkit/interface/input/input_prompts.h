#pragma once
// On-screen prompts that show the glyph of an input action for the device in use. Without a
// glyph (the game's action map has none) a prompt keeps the sprite it was authored with.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/input/input_action_reference.h"
#include "toolkit/interface/input/input_types.h"

namespace orvan {

class InputPrompt : public engine::Component {
 public:
  InputActionReference actionReference;

  virtual void Show(int index) = 0;
  virtual void Hide() = 0;

  void SetActionName(InputActionReference action);
  void UpdatePrompt();

 protected:
  void Start() override { Refresh(); }
  void OnEnable() override;
  void OnDisable() override;
  // The refresh; its form is that of InputManager::onInputTypeChanged.
  virtual void InputManagerOnonInputTypeChanged(DeviceType deviceType, ControlType controlType,
                                                engine::input::DevicePtr device) = 0;

 private:
  void Refresh();
  engine::SubscriptionId subscription_ = 0;
};

// A prompt drawn by a UI image.
class UIImageInputPrompt final : public InputPrompt {
 public:
  engine::Ref<engine::ui::Image> icon;
  void Show(int) override {}
  void Hide() override {}

 protected:
  void InputManagerOnonInputTypeChanged(DeviceType, ControlType, engine::input::DevicePtr) override;
};

// A prompt drawn by a sprite renderer in the world. A glyph key the sprite atlas lacks keeps
// the current sprite.
class UIInputPrompt final : public InputPrompt {
 public:
  engine::Ref<engine::render::SpriteRenderer> icon;
  void Show(int) override {}
  void Hide() override {}

 protected:
  void InputManagerOnonInputTypeChanged(DeviceType, ControlType, engine::input::DevicePtr) override;
};

}  // namespace orvan
