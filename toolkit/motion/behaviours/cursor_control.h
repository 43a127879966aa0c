#pragma once
// The cursor components. CustomCursor has no behaviour of its own. CursorControl shows its
// graphics, trail and particles for the device type it is made for; when it wakes it removes
// its parent object (and so itself), so in a running scene it takes no part. Without a parent
// it removes its own object.
#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/world_local.h"
#include "platform/render/particle_system.h"
#include "toolkit/interface/input/game_input_type.h"

namespace orvan {

class CustomCursor : public engine::Component {};

class CursorControl : public engine::Component, public iGameInputType {
 public:
  using CursorControlEvent = engine::Event<>;

  static inline engine::WorldLocal<CursorControlEvent> OnMouseInput;
  static inline engine::WorldLocal<CursorControlEvent> OnControllerInput;
  static inline engine::WorldLocal<bool> CursorActive;

  bool ShowCursor() const { return showCursor; }
  void SetShowCursor(bool value);
  void SetCursorActive(bool value);
  void InputDeviceHasChanged(DeviceType deviceType, ControlType controlType, engine::input::DevicePtr device) override;
  DeviceType SpecifiedDeviceType() const override { return specifiedDeviceType; }
  ControlType SpecifiedControlType() const override { return ControlType::Disabled; }

  bool useParticles = false;
  engine::Ref<engine::render::ParticleSystem> particles;
  bool useTrail = false;
  engine::Ref<engine::render::TrailRenderer> trail;
  iGameInputType* input = nullptr;  // the component that judges the input type; itself when unset
  engine::Ref<engine::GameObject> _graphics;
  engine::Ref<engine::animation::Animator> animator;
  DeviceType specifiedDeviceType = DeviceType::MouseAndKeyboard;
  bool showCursor = false;
  bool debug_CursorIsActive = false;

  static inline const int Anim_cursorHover = engine::animation::Animator::StringToHash("cursorHover");
  static inline const int Anim_cursorHoverIndex = engine::animation::Animator::StringToHash("cursorHoverIndex");
  static inline const int Anim_cursorDown = engine::animation::Animator::StringToHash("cursorDown");
  static inline const int Anim_IsActive = engine::animation::Animator::StringToHash("isActive");

 protected:
  void Awake() override;

 private:
  const iGameInputType& Judge() const { return input ? *input : static_cast<const iGameInputType&>(*this); }
};

}  // namespace orvan
