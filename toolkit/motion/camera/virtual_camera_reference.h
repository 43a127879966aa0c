#pragma once
// VirtualCameraReference: one virtual camera as the manager knows it, by id. A camera is live
// while its object is switched on. Records are shared: the manager's list, its stack and the
// component that carries a record all hold the same one.
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/render/virtual_camera.h"

namespace orvan {

struct VirtualCameraReference {
  engine::Ref<engine::render::VirtualCamera> virtualCamera;
  engine::Ref<engine::GameObject> virtualCameraObject;
  std::string cameraID;
  bool isActive = false;

  void Activate() {
    isActive = true;
    if (virtualCameraObject) virtualCameraObject->SetActive(true);
  }
  void Deactivate() {
    isActive = false;
    if (virtualCameraObject) virtualCameraObject->SetActive(false);
  }
};

using VirtualCameraReferencePtr = std::shared_ptr<VirtualCameraReference>;

}  // namespace orvan
