/*
 * Two components that ask VirtualCameraManager to activate or release a camera, one by cameraID
 * and the other by direct reference. Both share one start-up routine, which waits for the scene
 * set before it makes the first request. Either can release its camera when disabled, and the
 * reference version also tells the manager when it is destroyed.
 */
#include "toolkit/motion/camera/virtual_camera_control.h"

#include "toolkit/interface/scenes/scene_initialisation.h"
#include "toolkit/motion/camera/virtual_camera_manager.h"

namespace orvan {

namespace {
engine::routine_detail::Until SceneSetInitiated() {
  return engine::WaitUntil([] { return SceneInitialisation::Initiated.Get(); });
}

// Both controls, with initialiseOnStart, request or release their camera once the scene set is
// initiated (activeOnStart read then).
template <class Control>
engine::Routine RequestOrReleaseOnStart(Control& control) {
  // Checked once, before the wait, so turning it on later has no effect.
  if (!control.initialiseOnStart) co_return;
  co_await SceneSetInitiated();
  if (control.activeOnStart)
    control.SetActiveCamera();
  else
    control.RemoveActiveCamera();
}
}  // namespace

// ---- VirtualCameraControl ----

engine::Routine VirtualCameraControl::StartUp() { return RequestOrReleaseOnStart(*this); }

void VirtualCameraControl::SetActiveCamera() {
  // An empty followTarget is passed on as null.
  if (setFollowTarget)
    VirtualCameraManager::SetActiveCameraWithNewFollowTarget(cameraID, followTarget.Get());
  else
    VirtualCameraManager::SetActiveCamera(cameraID);
  // The flag belongs to the driver, not to this camera, so it stays on until a RemoveActiveCamera
  // call clears it.
  if (ignoreTimescale)
    if (engine::render::CameraDriver* brain = VirtualCameraManager::Brain()) brain->ignoreTimeScale = true;
}

// Clears the driver's flag whatever this control's own ignoreTimescale says.
void VirtualCameraControl::RemoveActiveCamera() {
  VirtualCameraManager::RemoveActiveCamera(cameraID);
  if (engine::render::CameraDriver* brain = VirtualCameraManager::Brain()) brain->ignoreTimeScale = false;
}

void VirtualCameraControl::OnDisable() {
  if (removeOnDisable) RemoveActiveCamera();
}

// ---- VirtualCameraControlReference ----

engine::Routine VirtualCameraControlReference::StartUp() { return RequestOrReleaseOnStart(*this); }

void VirtualCameraControlReference::SetActiveCamera() { VirtualCameraManager::SetActiveCamera(cameraReference); }

void VirtualCameraControlReference::RemoveActiveCamera() { VirtualCameraManager::RemoveActiveCamera(cameraReference); }

void VirtualCameraControlReference::OnDisable() {
  if (removeOnDisable) RemoveActiveCamera();
}

void VirtualCameraControlReference::OnDestroy() { VirtualCameraManager::CameraDestroyed(cameraReference); }

}  // namespace orvan
