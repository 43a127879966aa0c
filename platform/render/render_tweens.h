#pragma once
// Tween targets of the render components: colour and alpha of sprites and world text, and the
// weight of a post-processing volume. Each property is owned by its component, so a tween on a
// destroyed renderer is dropped.
#include "platform/render/effects.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"
#include "platform/tween/tween.h"

namespace engine::render {

inline tween::Property<Color> ColorOf(SpriteRenderer& renderer) {
  return {&renderer, [&renderer] { return renderer.color; }, [&renderer](const Color& c) { renderer.color = c; }};
}

inline tween::Property<Color> ColorOf(WorldText& text) {
  return {&text, [&text] { return text.color; }, [&text](const Color& c) { text.color = c; }};
}

inline tween::Property<float> WeightOf(PostProcessVolume& volume) {
  return {&volume, [&volume] { return volume.weight(); }, [&volume](const float& w) { volume.SetWeight(w); }};
}

}  // namespace engine::render
