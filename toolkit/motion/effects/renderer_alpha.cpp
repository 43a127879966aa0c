/*
 * Gives renderers their own material and drives their transparency through property blocks. The
 * fade controller changes only the alpha values of the RendererAlpha components it collected at
 * wake; each of those writes its value to its renderer in its own Update.
 */
#include "toolkit/motion/effects/renderer_alpha.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/render/sprite_renderer.h"
#include "toolkit/foundation/screen/orvan_ids.h"

namespace orvan {

namespace {
bool EndsWith(const std::string& text, const std::string& tail) {
  // The size test must come first, since the unsigned subtraction would wrap for a text shorter
  // than the tail.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

void MaterialInstance::Awake() {
  auto* renderer = GetComponent<engine::render::Renderer>();
  if (!renderer) return;
  const auto& shared = renderer->sharedMaterial();
  // The call is made for its side effect, the private copy, and its result is dropped. A name
  // ending in "(Instance)" is taken to mean the copy exists.
  if (!shared || !EndsWith(shared->name(), "(Instance)")) renderer->material();
}

// ---- RendererAlpha ----

void RendererAlpha::Awake() {
  renderer = GetComponent<engine::render::Renderer>();
  hasBlock_ = true;
  alpha = _alphaOnStart;
  UpdateMaterialProperty(true);
}

void RendererAlpha::Start() {
  // Overwrites an alpha set through SetAlphaTarget between Awake and Start; SetAlphaOnStart
  // survives because it changes the start value too.
  alpha = _alphaOnStart;
  UpdateMaterialProperty(true);
}

void RendererAlpha::SetAlphaOnStart(float value) {
  _alphaOnStart = value;
  alpha = value;
  UpdateMaterialProperty(true);
}

void RendererAlpha::UpdateMaterialProperty(bool forceUpdate) {
  if (!renderer || !hasBlock_) return;
  // Starting from the block the renderer holds now carries its other properties along when the
  // block is written back.
  renderer->GetPropertyBlock(propertyBlock);
  const std::optional<float> current = propertyBlock.GetFloat(OrvanMaterials::Alpha);
  if (forceUpdate || !current || *current != alpha || _alwaysUpdate) propertyBlock.SetFloat(OrvanMaterials::Alpha, alpha);
  // Written on every call, so a sprite swapped since the last frame brings its own texture with
  // it.
  if (auto* sprite = dynamic_cast<engine::render::SpriteRenderer*>(renderer.Get()))
    if (sprite->sprite && sprite->sprite->texture) propertyBlock.SetTexture(OrvanMaterials::MainTex, sprite->sprite->texture);
  renderer->SetPropertyBlock(propertyBlock);
}

// ---- RendererAlphaFadeController ----

void RendererAlphaFadeController::Awake() {
  childSpriteRenderers.clear();
  for (RendererAlpha* a : GetComponentsInChildren<RendererAlpha>(true)) childSpriteRenderers.emplace_back(a);
}

void RendererAlphaFadeController::Fade(bool in) {
  fadedIn = in;
  const float target = in ? 1.0f : 0.0f;
  if (gameObject().activeInHierarchy()) {
    StartRoutine(FadeSprites(target, _duration));
    return;
  }
  // An inactive object takes the target values at once instead of running a routine.
  for (const auto& a : childSpriteRenderers)
    if (a) a->alpha = target;
}

engine::Routine RendererAlphaFadeController::FadeSprites(float target, float duration) {
  const double start = engine::Time::time();
  const double end = start + duration;
  std::vector<std::pair<engine::Ref<RendererAlpha>, float>> from;
  for (const auto& a : childSpriteRenderers)
    if (a) from.emplace_back(a, a->alpha);
  for (;;) {
    const double now = engine::Time::time();
    // Tested before the division below, so a duration of zero ends here on the first pass. Writing
    // the target itself also leaves no rounding error.
    if (now >= end) {
      for (auto& [a, was] : from)
        if (a) a->alpha = target;
      co_return;
    }
    const float t = engine::Clamp01(static_cast<float>((now - start) / duration));
    // Interpolates from the value at the start of the fade: from 0.2 to 1 over 2 seconds, after
    // 0.5 seconds t is 0.25 and alpha 0.4. The references are tested each frame because a renderer
    // may go away during the fade.
    for (auto& [a, was] : from)
      if (a) a->alpha = was + t * (target - was);
    co_await engine::NextFrame();
  }
}

}  // namespace orvan
