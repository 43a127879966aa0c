/*
 * Covers the view and clears it again, either by drawing a texture over the screen or by tinting a
 * renderer. The screen versions move alpha inside OnGUI, so their callers only set a direction or
 * a target. The headset version runs one routine per fade, and starting a new fade stops the one
 * before it.
 */
#include "toolkit/interface/scenes/scene_fading.h"

#include <algorithm>

#include "platform/render/screen.h"

namespace orvan {

namespace {
void DrawFullScreen(const std::shared_ptr<const engine::render::Texture>& texture, float alpha, int depth) {
  engine::Color c = engine::render::Gui::color();
  c.a = alpha;
  using engine::render::Screen;
  engine::render::Gui::DrawTexture(engine::Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())),
                                   texture, c, depth);
}
}  // namespace

void SceneFading::Start() {
  // alpha starts at 1 and nothing lowers it before a fade begins, so without the reset to 0 the
  // screen would stay covered.
  if (fadeOnStart) BeginFade(-1);
  else alpha = 0.0f;
}

float SceneFading::BeginFade(int direction) {
  canFade = fadeDelay <= 0.0f;
  if (fadeDelay > 0.0f) Invoke("AllowFade", fadeDelay, [this] { AllowFade(); });
  // alpha is left as it is, so a fade reversed halfway carries on from the current opacity.
  fadeDirection = direction;
  return fadeSpeed;
}

void SceneFading::OnGUI() {
  if (fadeDirection <= 0 && alpha < 0.01f) return;
  if (canFade) alpha = std::clamp(alpha + fadeSpeed * static_cast<float>(fadeDirection) * engine::Time::deltaTime(), 0.0f, 1.0f);
  DrawFullScreen(fadeOutTexture, alpha, drawDepth);
}

void SceneFadingTransition::OnGUI() {
  if (useLerp) {
    // Closes a share of the remaining gap on each call: speed 0.8 and a 0.1 s frame give 0.08, so
    // towards 0 alpha goes 1, 0.92, 0.846. The clamp keeps a long frame from overshooting the
    // target.
    const float step = std::clamp(fadeSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    alpha = std::clamp(alpha + (targetNormal - alpha) * step, 0.0f, 1.0f);
  } else {
    alpha = std::clamp(targetNormal, 0.0f, 1.0f);
  }
  DrawFullScreen(fadeOutTexture, alpha, drawDepth);
}

}  // namespace orvan

#include "platform/render/renderer.h"

namespace orvan {

void VRSceneFading::Awake() {
  Apply(colorOnStart);
  if (fadeOutTexture) fadeOutTexture->gameObject().SetActive(colorOnStart.a >= 0.1f);
}

void VRSceneFading::Start() {
  if (fadeOnStart) BeginFade(1.0f, 0.0f);
}

void VRSceneFading::OnDisable() { StopRoutine(running_); }

float VRSceneFading::BeginFade(int direction) {
  if (direction < 0) BeginFade(1.0f, 0.0f);
  else BeginFade(0.0f, 1.0f);
  return FadeSpeed();
}

void VRSceneFading::BeginFade(float fromAlpha, float toAlpha) {
  if (!IsAlive() || !gameObject().activeInHierarchy()) return;
  StopRoutine(running_);
  running_ = StartRoutine(Fade(fromAlpha, toAlpha));
}

void VRSceneFading::Apply(engine::Color colour) {
  if (fadeOutTexture) fadeOutTexture->material().SetColor(Mat_Color, colour);
}

engine::Routine VRSceneFading::Fade(float fromAlpha, float toAlpha) {
  fading = true;
  engine::Color colour = fadeColor;
  colour.a = fromAlpha;
  if (fadeOutTexture) fadeOutTexture->gameObject().SetActive(true);
  Apply(colour);
  co_await engine::WaitForSeconds(fadeDelay);
  for (float t = 0.0f; t <= fadeDuration; t += engine::Time::deltaTime()) {
    // A zero duration goes straight to the end value instead of dividing by zero.
    const float k = fadeDuration > 0.0f ? std::clamp(t / fadeDuration, 0.0f, 1.0f) : 1.0f;
    colour.a = fromAlpha + k * (toAlpha - fromAlpha);
    Apply(colour);
    co_await engine::NextFrame();
  }
  // The loop can stop short of the end: with a 1 s fade and 0.3 s frames its last t is 0.9, so the
  // exact end value is set here.
  colour.a = toAlpha;
  Apply(colour);
  if (toAlpha < 0.1f && fadeOutTexture) fadeOutTexture->gameObject().SetActive(false);
  fading = false;
}

}  // namespace orvan
