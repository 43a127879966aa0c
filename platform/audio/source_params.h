#pragma once
// The settings of one audio source as the mixer sees them.
#include "platform/engine/math/vector.h"

namespace engine::audio {

struct SourceParams {
  float volume = 1.0f;        // 0..1
  float pitch = 1.0f;         // playback speed, 0..3 (resampled)
  float panStereo = 0.0f;     // -1 left .. 1 right
  bool loop = false;
  float spatialBlend = 0.0f;  // 0 plain 2D .. 1 fully positioned
  Vector3 position;           // world position, used by the spatial part
  float minDistance = 1.0f;   // full volume inside this distance
  float maxDistance = 500.0f; // attenuation stops growing beyond this distance
};

// Clamps every field into its range; NaN becomes the field's default. Settings come from scenes,
// tweens and data files, so the mixer never sees a value it cannot play.
SourceParams Sanitised(const SourceParams& params);

// Left and right gains of a source heard by a listener at listenerPosition.
struct StereoGain {
  float left = 1.0f;
  float right = 1.0f;
};
StereoGain ComputeGain(const SourceParams& params, Vector3 listenerPosition);

}  // namespace engine::audio
