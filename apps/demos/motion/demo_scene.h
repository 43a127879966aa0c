#pragma once
// The motion demo scene, built into the current world (rendering must be installed with the
// sprites of data/sprites). Camera: orthographic, driven by two virtual cameras.
//
// Top row, left to right: three movers (arc, smooth-damped line, spline) travelling back and
// forth; a box that answers clicks (it turns green, then toggles); a meter that fills over
// three seconds and starts again. Bottom row: a hit box that turns red while the puck passing
// through it is inside; a flickering lamp; a group of squares fading in and out; sparks whose
// speed pulses; a floating ball. At the top right a label names the live camera and the state
// of the blend: the view switches from "Player" to "Wide" after half a second and blends there
// over one second.
#include "platform/render/camera.h"
#include "platform/render/effects.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "toolkit/motion/camera/virtual_camera_manager.h"
#include "toolkit/motion/effects/renderer_alpha.h"
#include "toolkit/motion/hitbox/orvan_hitbox.h"
#include "toolkit/motion/meters/meter_base.h"
#include "toolkit/motion/movement/arc_movement.h"
#include "toolkit/motion/movement/linear_movement.h"
#include "toolkit/motion/movement/spline_movement.h"
#include "toolkit/motion/raycast/clickable_events.h"

namespace zorp::demos {

struct MotionDemo {
  engine::render::Camera* camera = nullptr;
  orvan::VirtualCameraManager* cameras = nullptr;
  engine::render::WorldText* cameraLabel = nullptr;
  orvan::Arc_Movement* arc = nullptr;
  orvan::Linear_Movement* linear = nullptr;
  orvan::Spline_Movement* spline = nullptr;
  orvan::BasicClickableEvent* clickable = nullptr;
  engine::render::SpriteRenderer* clickBox = nullptr;
  orvan::BasicFillTimer* meter = nullptr;
  engine::render::SpriteRenderer* meterFill = nullptr;
  orvan::HitBoxEvent* hitbox = nullptr;
  engine::render::SpriteRenderer* hitZone = nullptr;
  engine::render::Light* lamp = nullptr;
  orvan::RendererAlphaFadeController* fader = nullptr;
};

inline constexpr float kCameraSwitchSeconds = 0.5f;
inline constexpr float kBlendSeconds = 1.0f;
inline constexpr float kMeterSeconds = 3.0f;
// With a scripted click the box is pressed at this time and released one frame later.
inline constexpr float kScriptedClickSeconds = 1.0f;

// Colours the test looks for.
inline const engine::Color kClickIdle{0.45f, 0.45f, 0.5f, 1.0f};
inline const engine::Color kClickDone{0.3f, 0.85f, 0.4f, 1.0f};
inline const engine::Color kZoneIdle{0.25f, 0.35f, 0.6f, 1.0f};
inline const engine::Color kZoneHit{0.9f, 0.3f, 0.3f, 1.0f};
inline const engine::Color kMeterFill{1.0f, 0.75f, 0.2f, 1.0f};

MotionDemo BuildMotionDemo(bool scriptedClick);

}  // namespace zorp::demos
