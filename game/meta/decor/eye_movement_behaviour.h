#pragma once
// EyeMovementBehaviour: pupils that look toward a target, each within maxPupilDistance of its
// eye's centre. MouseXY looks at the pointer on the camera plane at this eye's distance from the
// main camera; Player has no source of positions and looks toward the world origin. The target's
// x is clamped to minX..maxX and `offset` is added; a target on the centre keeps the pupil there.
// The target of each kind is shared by every eye. Eyes on a screen canvas look at the pointer in
// screen pixels, and their reach is in the canvas's units.
#include <array>
#include <vector>

#include "platform/engine/core.h"

namespace zorp {

class EyeMovementBehaviour : public engine::Component {
 public:
  enum class TargetType : int { Player = 0, MouseXY = 1 };

  TargetType targetType = TargetType::MouseXY;
  std::vector<engine::Ref<engine::Transform>> pupils;
  std::vector<engine::Ref<engine::Transform>> eyesCenters;
  float minX = -10.0f;
  float maxX = 10.0f;
  float maxPupilDistance = 0.3f;
  engine::Vector3 offset;

  TargetType targT() const { return targetType; }
  static engine::WorldLocal<std::array<engine::Vector3, 2>> targetPos;
  static engine::WorldLocal<std::array<bool, 2>> foundTarget;

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  bool OnScreenCanvas() const;
};

}  // namespace zorp
