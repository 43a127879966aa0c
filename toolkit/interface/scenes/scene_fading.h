/*
 * SceneFading and VRSceneFading share ISceneFading, so the loading controller can start either one
 * with BeginFade and work out its wait as 1 / FadeSpeed() seconds. SceneFadingTransition stands
 * apart and is steered by a target opacity. In all three, alpha 1 covers the view and 0 leaves it
 * clear.
 */
#pragma once
// Full-screen fades drawn in the immediate-mode GUI pass, and the headset fade that tints a
// renderer in front of the camera.
#include <memory>

#include "platform/engine/core.h"
#include "platform/render/immediate_gui.h"
#include "toolkit/interface/scenes/scene_load.h"

namespace orvan {

class SceneFading : public engine::Component, public ISceneFading, public engine::render::IGuiDrawer {
 public:
  bool fadeOnStart = true;
  std::shared_ptr<const engine::render::Texture> fadeOutTexture;
  // Change of alpha per second: at 0.3 a full fade takes about 3.3 s.
  float fadeSpeed = 0.3f;
  float fadeDelay = 0.0f;
  float alpha = 1.0f;
  int drawDepth = -1000;
  // Multiplies the speed: -1 clears the view, 1 covers it.
  int fadeDirection = -1;
  // While false, alpha holds still; this is how fadeDelay postpones a fade.
  bool canFade = false;

  float FadeSpeed() const override { return fadeSpeed; }
  float BeginFade(int direction) override;
  void SetAlpha(float value) { alpha = value; }
  void AllowFade() { canFade = true; }
  void OnGUI() override;

 protected:
  void Start() override;
};

class SceneFadingTransition : public engine::Component, public engine::render::IGuiDrawer {
 public:
  std::shared_ptr<const engine::render::Texture> fadeOutTexture;
  float fadeSpeed = 0.8f;
  int drawDepth = -1000;
  float alpha = 1.0f;
  float targetNormal = 0.0f;
  bool useLerp = true;

  void SetTargetFade(float normal) { targetNormal = normal; }
  void OnGUI() override;

 protected:
  void Start() override { targetNormal = 0.0f; }
};

}  // namespace orvan

namespace engine::render {
class Renderer;
}

namespace orvan {

// The headset fade: tints a renderer placed in front of the camera through its "_Color".
class VRSceneFading : public engine::Component, public ISceneFading {
 public:
  bool fadeOnStart = true;
  engine::Color colorOnStart = engine::Color(0, 0, 0, 1);
  engine::Ref<engine::render::Renderer> fadeOutTexture;
  float fadeDelay = 0.0f;
  float fadeDuration = 1.0f;
  engine::Color fadeColor = engine::Color(0, 0, 0, 1);
  bool fading = false;

  static constexpr const char* Mat_Color = "_Color";

  // The reciprocal of the duration, so 2 s gives 0.5 and the controller waits 1 / 0.5 = 2 s. A
  // duration of 0 gives 0, which it takes as an instant fade.
  float FadeSpeed() const override { return fadeDuration > 0.0f ? 1.0f / fadeDuration : 0.0f; }
  float BeginFade(int direction) override;
  void BeginFade(float fromAlpha, float toAlpha);

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Routine Fade(float fromAlpha, float toAlpha);
  void Apply(engine::Color colour);
  // The latest fade, kept so that a new fade or OnDisable can stop it.
  engine::RoutineHandle running_;
};

}  // namespace orvan
