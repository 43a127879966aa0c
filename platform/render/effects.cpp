/*
 * Computes a light's tint at a point and keeps lights and volumes listed in their world while
 * enabled.
 */
#include "platform/render/effects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/render/render_world.h"

namespace engine::render {

Color Light::ContributionAt(Vector3 point, int layer) const {
  // The range test comes first because shifting by 32 or more is undefined.
  if (layer < 0 || layer >= 32 || !(cullingMask >> layer & 1u)) return Color::Clear();
  float falloff = 1.0f;
  // At distance 4 with range 10 the falloff is 0.6.
  if (range > 0.0f) falloff = std::clamp(1.0f - Vector3::Distance(point, transform().position()) / range, 0.0f, 1.0f);
  const float k = std::max(intensity, 0.0f) * falloff;
  return {color.r * k, color.g * k, color.b * k, 0.0f};
}

void Light::OnEnable() { RenderWorld::Of(world()).lights.Add(this); }
void Light::OnDisable() { RenderWorld::Of(world()).lights.Remove(this); }

// std::clamp would let NaN through, so it is caught first.
void PostProcessVolume::SetWeight(float weight) { weight_ = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f); }

void PostProcessVolume::OnEnable() { RenderWorld::Of(world()).volumes.Add(this); }
void PostProcessVolume::OnDisable() { RenderWorld::Of(world()).volumes.Remove(this); }

}  // namespace engine::render
