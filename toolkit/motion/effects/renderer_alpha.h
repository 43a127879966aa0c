#pragma once
// Per-renderer looks:
//   MaterialInstance            gives its renderer a private copy of the material at wake
//   RendererAlpha               writes a transparency ("_Alpha") through the renderer's property
//                               block every frame, starting from _alphaOnStart
//   RendererAlphaFadeController fades every RendererAlpha below it in or out
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"

namespace orvan {

class MaterialInstance : public engine::Component {
 protected:
  void Awake() override;
};

class RendererAlpha : public engine::Component {
 public:
  // Drawn from the next frame on.
  void SetAlphaTarget(float value) { alpha = value; }
  void SetAlphaOnStart(float value);
  void UpdateMaterialProperty(bool forceUpdate);

  engine::Ref<engine::render::Renderer> renderer;
  engine::render::MaterialPropertyBlock propertyBlock;
  bool _alwaysUpdate = false;
  float _alphaOnStart = 0.0f;
  float alpha = 1.0f;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override { UpdateMaterialProperty(false); }

 private:
  bool hasBlock_ = false;
};

class RendererAlphaFadeController : public engine::Component {
 public:
  void FadeIn() { Fade(true); }
  void FadeOut() { Fade(false); }
  // Every alpha from where it stands to `target` over `duration` seconds of game time.
  engine::Routine FadeSprites(float target, float duration);

  std::vector<engine::Ref<RendererAlpha>> childSpriteRenderers;
  float _duration = 0.0f;
  bool fadedIn = false;

 protected:
  void Awake() override;

 private:
  void Fade(bool in);
};

}  // namespace orvan
