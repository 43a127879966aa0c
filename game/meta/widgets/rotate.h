#pragma once
// Rotate: spins its object about y at 100 degrees a second of frame time.
#include "platform/engine/core.h"

namespace zorp {

class Rotate : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = 100.0f;
  engine::Vector3 angle;

 protected:
  void Start() override { angle = transform().eulerAngles(); }
  void Update() override;
};

}  // namespace zorp
