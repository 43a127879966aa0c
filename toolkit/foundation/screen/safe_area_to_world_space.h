#pragma once
// Debugging aid: every 10th frame, logs the safe area's corners in world space at depth
// `zCoordinate` through the main camera.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"

namespace orvan {

class SafeAreaToWorldSpace : public engine::Component {
 public:
  float zCoordinate = 10.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::render::Camera> mainCamera_;
  int frameCounter_ = 0;
};

}  // namespace orvan
