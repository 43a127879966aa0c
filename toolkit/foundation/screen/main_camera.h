#pragma once
// MainCamera: records the scene's main camera for the screen helpers. The one that woke last
// wins; a destroyed one reads as absent.
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world_local.h"
#include "platform/render/camera.h"

namespace orvan {

class MainCamera : public engine::Component {
 public:
  static MainCamera* Instance();
  // The recorded camera and its transform; calling them before a main camera has woken is a
  // programming error (std::logic_error).
  static engine::render::Camera& GetCamera();
  static engine::Transform& GetCameraTransform();

  engine::Transform* cameraTransform() const { return cameraTransform_.Get(); }
  engine::render::Camera* camera() const { return camera_.Get(); }

 protected:
  void Awake() override;

 private:
  static MainCamera& Recorded();

  engine::Ref<engine::Transform> cameraTransform_;
  engine::Ref<engine::render::Camera> camera_;

  static engine::WorldLocal<engine::Ref<MainCamera>> instance_;
};

}  // namespace orvan
