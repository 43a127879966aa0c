#pragma once
// Random looks picked at the first frame with the shared random source: a colour or sprite for
// a UI image, a colour or sprite (with its parallel material, emission map and mask sprite) for
// a sprite renderer, a colour for a sprite renderer's material. Empty arrays change nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/object.h"
#include "platform/render/material.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace orvan {

class RandomImageColorGenerator : public engine::Component {
 public:
  std::vector<engine::Color> colors;
  engine::Color currentColor;

 protected:
  void Start() override;
};

class RandomImageGenerator : public engine::Component {
 public:
  void RandomiseSprite();
  std::vector<std::string> sprites;  // sprite atlas keys

 protected:
  void Start() override { RandomiseSprite(); }
};

class RandomSpriteColorGenerator : public engine::Component {
 public:
  void RandomiseColour();
  void SetColour(engine::Color colour);
  // A random entry, or none with a warning for an empty array.
  static engine::render::SpritePtr GetRandomSprite(const std::vector<engine::render::SpritePtr>& sprites);
  void TestRandomizeSprite();

  bool useShader = false;
  std::vector<engine::Color> colors;
  engine::Color currentColor;

 protected:
  void Start() override { RandomiseColour(); }
};

class RandomSpriteGenerator : public engine::Component {
 public:
  void RandomiseSprite();

  std::vector<engine::render::SpritePtr> sprites;
  std::vector<engine::render::SpritePtr> associatedMaskSprites;
  bool needsMaterialChange = false;
  std::vector<std::shared_ptr<engine::render::Material>> associatedMaterial;
  bool needsEmissionMapChange = false;
  std::vector<std::shared_ptr<const engine::render::Texture>> associatedEmissionMap;
  static inline const int Emission = engine::render::ShaderProperty::ToId("_Emission");

 protected:
  void Start() override { RandomiseSprite(); }
};

class RandomMaterials : public engine::Component {
 public:
  void SetRandomColor();

  std::vector<engine::Color> colors;
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;

 protected:
  void Start() override;
};

}  // namespace orvan
