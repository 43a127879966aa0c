/*
 * Awake records the component in the world's slot and caches its transform and camera; the static
 * getters then read through that record.
 */
#include "toolkit/foundation/screen/main_camera.h"

#include <stdexcept>

#include "platform/engine/game_object.h"

namespace orvan {

engine::WorldLocal<engine::Ref<MainCamera>> MainCamera::instance_;

MainCamera* MainCamera::Instance() { return instance_->Get(); }

MainCamera& MainCamera::Recorded() {
  MainCamera* recorded = Instance();
  if (!recorded) throw std::logic_error("no MainCamera is awake in this world");
  return *recorded;
}

engine::render::Camera& MainCamera::GetCamera() {
  // The camera is tested separately, because a MainCamera can wake on an object that has none.
  engine::render::Camera* camera = Recorded().camera();
  if (!camera) throw std::logic_error("the MainCamera's object has no camera");
  return *camera;
}

engine::Transform& MainCamera::GetCameraTransform() { return *Recorded().cameraTransform_; }

void MainCamera::Awake() {
  *instance_ = this;
  // Both references are filled here, so the getters depend on Awake having run.
  cameraTransform_ = &transform();
  camera_ = GetComponent<engine::render::Camera>();
}

}  // namespace orvan
