#pragma once
// Components that request and release cameras through the manager: VirtualCameraControl for a
// registered camera named by id, VirtualCameraControlReference for a camera it carries itself.
// With initialiseOnStart they request (activeOnStart) or release their camera once the start-up
// scene set is initiated.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "toolkit/motion/camera/virtual_camera_reference.h"

namespace orvan {

class ICameraControl {
 public:
  virtual ~ICameraControl() = default;
  virtual const std::string& CameraID() const = 0;
  virtual void SetActiveCamera() = 0;
  virtual void RemoveActiveCamera() = 0;
};

class VirtualCameraControl : public engine::Component, public ICameraControl {
 public:
  const std::string& CameraID() const override { return cameraID; }
  // Requests the camera; with ignoreTimescale the driver blends on unscaled time from then on.
  void SetActiveCamera() override;
  // Releases the camera; the driver goes back to scaled time.
  void RemoveActiveCamera() override;

  bool initialiseOnStart = false;
  bool activeOnStart = false;
  bool removeOnDisable = false;
  bool setFollowTarget = false;
  engine::Ref<engine::Transform> followTarget;
  bool ignoreTimescale = false;
  std::string cameraID;

 protected:
  void Start() override { StartRoutine(StartUp()); }
  void OnDisable() override;

 private:
  engine::Routine StartUp();
};

class VirtualCameraControlReference : public engine::Component, public ICameraControl {
 public:
  const std::string& CameraID() const override { return cameraReference->cameraID; }
  void SetActiveCamera() override;
  void RemoveActiveCamera() override;

  bool initialiseOnStart = false;
  bool removeOnDisable = false;
  bool activeOnStart = false;
  VirtualCameraReferencePtr cameraReference = std::make_shared<VirtualCameraReference>();

 protected:
  void Start() override { StartRoutine(StartUp()); }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartUp();
};

}  // namespace orvan
