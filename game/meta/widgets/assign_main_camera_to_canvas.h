#pragma once
// AssignMainCameraToCanvas: at its first frame the canvas beside it renders through the
// recorded main camera.
#include "platform/engine/core.h"

namespace zorp {

class AssignMainCameraToCanvas : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace zorp
