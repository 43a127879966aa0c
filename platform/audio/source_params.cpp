/*
 * Brings source settings into playable ranges and turns them into left and right gains.
 * ComputeGain does not check its input and relies on what Sanitised ensures, such as a minimum
 * distance above 0 and a maximum that is not below it.
 */
#include "platform/audio/source_params.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {
namespace {

// Infinity is treated like NaN and gives the fallback, not the nearest limit: an infinite pitch
// becomes 1, not 3.
float Checked(float value, float fallback, float low, float high) {
  return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

}  // namespace

SourceParams Sanitised(const SourceParams& params) {
  const SourceParams defaults;
  SourceParams out = params;
  out.volume = Checked(params.volume, defaults.volume, 0.0f, 1.0f);
  out.pitch = Checked(params.pitch, defaults.pitch, 0.0f, 3.0f);
  out.panStereo = Checked(params.panStereo, defaults.panStereo, -1.0f, 1.0f);
  out.spatialBlend = Checked(params.spatialBlend, defaults.spatialBlend, 0.0f, 1.0f);
  out.minDistance = Checked(params.minDistance, defaults.minDistance, 0.001f, 1.0e6f);
  // Raises the maximum to the minimum if they are swapped, since std::clamp in ComputeGain
  // requires ordered limits. A range of 10 to 5 becomes 10 to 10.
  out.maxDistance = std::max(out.minDistance, Checked(params.maxDistance, defaults.maxDistance, 0.001f, 1.0e6f));
  for (float* axis : {&out.position.x, &out.position.y, &out.position.z}) *axis = Checked(*axis, 0.0f, -1.0e9f, 1.0e9f);
  return out;
}

StereoGain ComputeGain(const SourceParams& params, Vector3 listenerPosition) {
  float gain = params.volume;
  float pan = params.panStereo;
  if (params.spatialBlend > 0.0f) {
    // Inverse-distance roll-off between the two distances; the listener faces +z with +x on its right.
    const Vector3 offset = params.position - listenerPosition;
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    // With minDistance 1 and a distance of 4 the attenuation is 0.25; at a blend of 0.5 the gain
    // is then multiplied by 0.625.
    const float attenuation = params.minDistance / std::clamp(distance, params.minDistance, params.maxDistance);
    // A source practically on top of the listener has no direction, so it is centred, which also
    // avoids dividing by zero.
    const float spatialPan = distance > 1.0e-4f ? std::clamp(offset.x / distance, -1.0f, 1.0f) : 0.0f;
    const float blend = params.spatialBlend;
    gain *= 1.0f + (attenuation - 1.0f) * blend;
    pan = std::clamp(pan + (spatialPan - pan) * blend, -1.0f, 1.0f);
  }
  // Balance law: the centre keeps both sides at full level, a hard pan silences the other side.
  return StereoGain{gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

}  // namespace engine::audio
