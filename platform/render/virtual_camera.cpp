/*
 * Once per frame CameraDriver::Drive takes the last entry of the world's virtual camera list, has
 * it compute a position, rotation and lens, mixes that with an earlier view while a blend runs,
 * and writes the result to its own transform and Camera. Virtual cameras and drivers join the
 * lists in RenderWorld on enable and leave them on disable, so enabling order decides which camera
 * is live.
 */
#include "platform/render/virtual_camera.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"

namespace engine::render {

CameraState CameraState::Lerp(const CameraState& from, const CameraState& to, float t) {
  CameraState s;
  s.position = Vector3::Lerp(from.position, to.position, t);
  s.rotation = Quaternion::Slerp(from.rotation, to.rotation, t);
  // The weight is clamped for the lens, so t = 1.2 gives exactly the target's field of view
  // instead of overshooting it.
  s.lens.fieldOfView = from.lens.fieldOfView + (to.lens.fieldOfView - from.lens.fieldOfView) * std::clamp(t, 0.0f, 1.0f);
  s.lens.orthographicSize =
      from.lens.orthographicSize + (to.lens.orthographicSize - from.lens.orthographicSize) * std::clamp(t, 0.0f, 1.0f);
  return s;
}

// Builds the new state in a local, so an extension that reads state() during a stage still sees
// the previous result.
const CameraState& VirtualCamera::UpdateState(float deltaTime) {
  CameraState s;
  s.lens = lens;
  s.position = follow ? follow->position() + followOffset : transform().position();
  s.rotation = transform().rotation();
  const std::vector<VirtualCameraExtension*> extensions = GetComponents<VirtualCameraExtension>();
  auto stage = [&](CameraStage which) {
    for (VirtualCameraExtension* e : extensions)
      if (e->isActiveAndEnabled()) e->PostPipelineStageCallback(*this, which, s, deltaTime);
  };
  stage(CameraStage::Body);
  stage(CameraStage::Aim);
  stage(CameraStage::Noise);
  stage(CameraStage::Finalize);
  // The virtual camera's own object shows where it looks from.
  if (follow) transform().SetPosition(s.position);
  state_ = s;
  return state_;
}

bool VirtualCamera::isLive() const {
  const auto& items = RenderWorld::Of(world()).virtualCameras.items();
  return !items.empty() && items.back() == this;
}

void VirtualCamera::OnEnable() {
  state_.position = transform().position();
  state_.rotation = transform().rotation();
  state_.lens = lens;
  RenderWorld::Of(world()).virtualCameras.Add(this);
}

void VirtualCamera::OnDisable() { RenderWorld::Of(world()).virtualCameras.Remove(this); }

float CameraBlend::BlendWeight() const {
  // The duration test comes before the division below, so a zero duration never divides.
  if (curve_ == BlendCurve::Cut || duration_ <= 0.0f) return 1.0f;
  const float t = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
  // EaseInOut: 0.5 s into a 2 s blend gives t = 0.25 and a weight of 0.0625 * 2.5, about 0.156.
  return curve_ == BlendCurve::Linear ? t : t * t * (3.0f - 2.0f * t);
}

void CameraDriver::OnEnable() { RenderWorld::Of(world()).cameraDrivers.Add(this); }
void CameraDriver::OnDisable() { RenderWorld::Of(world()).cameraDrivers.Remove(this); }

void CameraDriver::Drive() {
  const TimeState& time = world().time();
  const float dt = ignoreTimeScale ? time.unscaledDeltaTime() : time.deltaTime();
  const auto& candidates = RenderWorld::Of(world()).virtualCameras.items();
  VirtualCamera* live = candidates.empty() ? nullptr : candidates.back();

  if (live != live_.Get()) {
    VirtualCamera* previous = live_.Get();
    // A new blend starts from whatever the camera shows now, mid-blend included.
    const bool blend = live && output_ && defaultBlendTime > 0.0f && defaultBlendCurve != BlendCurve::Cut;
    // Copies output_ before it is overwritten below. The blend is not advanced in this frame, so
    // its first picture has weight 0 and equals the old view.
    if (blend) blend_.emplace(*output_, Ref<VirtualCamera>(live), defaultBlendTime, defaultBlendCurve);
    else blend_.reset();
    live_ = Ref<VirtualCamera>(live);
    // Handlers already see the new camera as active, but the real camera has not moved yet.
    if (live) cameraActivated.Invoke(live, previous);
  } else if (blend_) {
    blend_->Advance(dt);
    if (blend_->IsComplete()) blend_.reset();
  }
  if (!live) return;  // nothing live: the camera keeps its last placement

  const CameraState& target = live->UpdateState(dt);
  output_ = blend_ ? blend_->Current(target) : target;
  transform().SetPositionAndRotation(output_->position, output_->rotation);
  if (Camera* camera = GetComponent<Camera>()) {
    camera->orthographicSize = output_->lens.orthographicSize;
    camera->fieldOfView = output_->lens.fieldOfView;
  }
}

}  // namespace engine::render
