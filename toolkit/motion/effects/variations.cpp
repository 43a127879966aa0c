/*
 * Draws a random entry from a component's own list and writes it to the image or sprite renderer
 * on the same object. Each draw checks for an empty list first and then picks through RandomIndex.
 * The component to change is looked up at the time of the draw, except in RandomMaterials, which
 * keeps the renderer found in Start.
 */
#include "toolkit/motion/effects/variations.h"

#include "platform/engine/base/log.h"
#include "platform/engine/data/random.h"
#include "platform/engine/game_object.h"
#include "platform/ui/graphic.h"

namespace orvan {

namespace {
// Needs a non-empty list. The result is used directly as an index, so it relies on Range leaving
// out its upper bound: three items give 0, 1 or 2.
template <class T>
int RandomIndex(const std::vector<T>& items) {
  return engine::Random::Shared().Range(0, static_cast<int>(items.size()));
}
}  // namespace

void RandomImageColorGenerator::Start() {
  if (colors.empty()) return;
  currentColor = colors[RandomIndex(colors)];
  if (auto* image = GetComponent<engine::ui::Image>()) image->color = currentColor;
}

void RandomImageGenerator::RandomiseSprite() {
  if (sprites.empty()) return;
  const std::string& key = sprites[RandomIndex(sprites)];
  if (auto* image = GetComponent<engine::ui::Image>()) image->sprite = key;
}

void RandomSpriteColorGenerator::RandomiseColour() {
  if (colors.empty()) return;
  currentColor = colors[RandomIndex(colors)];
  SetColour(currentColor);
}

// Leaves currentColor alone, so a colour passed in by another caller does not replace the recorded
// draw.
void RandomSpriteColorGenerator::SetColour(engine::Color colour) {
  auto* renderer = GetComponent<engine::render::SpriteRenderer>();
  if (!renderer) return;
  if (useShader)
    renderer->material().SetColor(colour);
  else
    renderer->color = colour;
}

engine::render::SpritePtr RandomSpriteColorGenerator::GetRandomSprite(const std::vector<engine::render::SpritePtr>& sprites) {
  if (sprites.empty()) {
    engine::Log::Warning("There's an array without assets!");
    return nullptr;
  }
  return sprites[RandomIndex(sprites)];
}

void RandomSpriteColorGenerator::TestRandomizeSprite() { engine::Log::Info("Randomising Sprite Behaviour"); }

void RandomSpriteGenerator::RandomiseSprite() {
  if (sprites.empty()) return;
  // One index serves all the parallel lists. A shorter list leaves the present value in place:
  // with five sprites and three materials, drawing 4 changes the sprite but keeps the material.
  const size_t i = static_cast<size_t>(RandomIndex(sprites));
  auto* renderer = GetComponent<engine::render::SpriteRenderer>();
  if (renderer) {
    renderer->sprite = sprites[i];
    if (needsMaterialChange && i < associatedMaterial.size()) renderer->SetSharedMaterial(associatedMaterial[i]);
    // Follows the material swap, which would otherwise replace the material that had just received
    // the map.
    if (needsEmissionMapChange && i < associatedEmissionMap.size())
      renderer->material().properties().SetTexture(Emission, associatedEmissionMap[i]);
  }
  if (auto* mask = GetComponentInChildren<engine::render::SpriteMask>(true))
    if (i < associatedMaskSprites.size()) mask->sprite = associatedMaskSprites[i];
}

void RandomMaterials::Start() {
  spriteRenderer = GetComponent<engine::render::SpriteRenderer>();
  // SetRandomColor writes into the renderer's material, so one has to exist before it runs.
  if (spriteRenderer && !spriteRenderer->sharedMaterial())
    spriteRenderer->SetSharedMaterial(std::make_shared<engine::render::Material>(engine::render::Material::kDefaultShader));
  SetRandomColor();
}

void RandomMaterials::SetRandomColor() {
  if (colors.empty() || !spriteRenderer) return;
  const engine::Color c = colors[RandomIndex(colors)];
  engine::render::Material& material = spriteRenderer->material();
  material.SetColor(c);
  material.SetColor("_EmissionColor", c);
}

}  // namespace orvan
