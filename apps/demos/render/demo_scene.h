#pragma once
// The rendering demo scene, built into the current world (rendering must be installed with the
// sprites of data/sprites). Camera: orthographic, size 5, centred on the origin.
//
// What it shows, left to right: a red ball over a green pill (sorting order), a checker board
// seen through a round mask, a yellow ring with sparks, a square that a tween slides back and
// forth (with a trail), a lamp whose animator switches from "Off" to "On" after one second, a
// panel with world-space text, and a label drawn by the canvas camera on the UI layer.
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace zorp::demos {

struct RenderDemo {
  engine::render::Camera* camera = nullptr;
  engine::render::Camera* canvasCamera = nullptr;
  engine::render::SpriteRenderer* ball = nullptr;
  engine::render::SpriteRenderer* pill = nullptr;
  engine::render::SpriteRenderer* checker = nullptr;
  engine::render::SpriteMask* window = nullptr;
  engine::render::SpriteRenderer* ring = nullptr;
  engine::render::SpriteRenderer* slider = nullptr;
  engine::render::SpriteRenderer* lamp = nullptr;
  engine::animation::Animator* lampAnimator = nullptr;
  engine::render::WorldText* title = nullptr;
  engine::render::WorldText* uiLabel = nullptr;
  engine::render::ParticleSystem* sparks = nullptr;
};

inline constexpr int kDemoUiLayer = 2;  // "UI" in data/physics/layers.json
inline constexpr float kLampSwitchSeconds = 1.0f;
inline constexpr float kSliderSeconds = 2.0f;  // one leg of the slide

RenderDemo BuildRenderDemo();

}  // namespace zorp::demos
