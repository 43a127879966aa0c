#pragma once
// Lights and post-processing.
//
// Lights tint: while any light is enabled, every renderer on a layer in a light's culling mask is
// multiplied by the sum of those lights' color x intensity (fading linearly to nothing at range,
// everywhere when range is 0), each channel limited to 0..1. With no light enabled nothing is tinted.
//
// A PostProcessVolume lays its profile's tint over the whole picture of every camera that allows
// post-processing, at the tint's alpha times the volume's weight.
#include <cstdint>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"

namespace engine::render {

class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;
  float range = 0.0f;  // world units; 0 lights everything
  std::uint32_t cullingMask = 0xFFFFFFFFu;

  // This light's contribution at a world point for a renderer on `layer`.
  Color ContributionAt(Vector3 point, int layer) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

struct PostProcessProfile {
  Color tint{0.0f, 0.0f, 0.0f, 0.5f};
};

class PostProcessVolume : public Component {
 public:
  std::shared_ptr<PostProcessProfile> profile = std::make_shared<PostProcessProfile>();

  float weight() const { return weight_; }
  // Clamped to 0..1; NaN counts as 0.
  void SetWeight(float weight);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float weight_ = 1.0f;
};

}  // namespace engine::render
