/*
 * Connects cameras to the rest of the scene: blend events, triggered camera animations, a canvas's
 * world camera and a lens that follows the screen shape. The blend watcher compares the driver's
 * state with the previous update to find the edges. The zoom extension carries its blend from call
 * to call, so the lens eases toward a new aspect instead of jumping.
 */
#include "toolkit/motion/camera/camera_effects.h"

#include <cmath>

#include "platform/engine/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas.h"
#include "toolkit/foundation/screen/main_camera.h"

namespace orvan {

// ---- CheckForCameraBlending ----

void CheckForCameraBlending::Update() {
  if (!cameraBrain) return;
  if (cameraBrain->IsBlending()) {
    // The flag below is set even without subscribers, so one that joins in the middle of a blend
    // gets no start event for it, but does get the finish. currentBlend is copied only when the
    // event is raised.
    if (!wasBlendingLastFrame && onCameraBlendStarted->HasSubscribers()) {
      currentBlend = *cameraBrain->ActiveBlend();
      onCameraBlendStarted->Invoke(*currentBlend);
    }
    wasBlendingLastFrame = true;
  } else if (wasBlendingLastFrame) {
    if (onCameraBlendFinished->HasSubscribers()) onCameraBlendFinished->Invoke();
    wasBlendingLastFrame = false;
  }
}

// ---- AnimatedVirtualCamera ----

void AnimatedVirtualCamera::Start() {
  if (camera) camera->SetActive(false);
}

void AnimatedVirtualCamera::PlayCameraAnimation() {
  // The camera goes live at once; only the animation trigger waits for the delay.
  if (camera) camera->SetActive(true);
  if (delay <= 0)
    TriggerAnimation();
  else
    Invoke("TriggerAnimation", static_cast<float>(delay), [this] { TriggerAnimation(); });
}

void AnimatedVirtualCamera::TriggerAnimation() {
  if (animator) animator->SetTrigger(animationTrigger);
}

void AnimatedVirtualCamera::StopCamera() {
  if (camera) camera->SetActive(false);
}

// ---- AssignCameraToCanvas ----

void AssignCameraToCanvas::Start() {
  auto* canvas = GetComponent<engine::ui::Canvas>();
  if (!canvas) return;
  engine::render::Camera* chosen = nullptr;
  if (useOrvanMainCamera && MainCamera::Instance()) chosen = MainCamera::Instance()->camera();
  if (!chosen && useTag)
    if (engine::GameObject* tagged = world().FindGameObjectWithTag(tagToLookFor))
      chosen = tagged->GetComponent<engine::render::Camera>();
  if (!chosen) chosen = engine::render::Camera::main();
  if (chosen) canvas->worldCamera = chosen;
}

// ---- AspectRatioZoomExtension ----

void AspectRatioZoomExtension::PostPipelineStageCallback(engine::render::VirtualCamera& camera,
                                                         engine::render::CameraStage stage,
                                                         engine::render::CameraState& state, float deltaTime) {
  (void)camera;
  if (stage != engine::render::CameraStage::Body) return;
  const int width = engine::render::Screen::width();
  const int height = engine::render::Screen::height();
  // The easing below builds on the old value, so a NaN or infinity would otherwise never leave it.
  if (!std::isfinite(currentBlend)) currentBlend = 0.0f;
  if (height > 0) {
    float t = 0.0f;
    // At 1920 x 1080 the aspect is about 1.78, so with the default limits t is (1.78 - 1.5) / 0.7,
    // about 0.4, and the field of view settles near 52. Equal limits would divide by zero, so t
    // stays 0.
    if (minAspect != maxAspect)
      t = engine::Clamp01((static_cast<float>(width) / static_cast<float>(height) - minAspect) / (maxAspect - minAspect));
    // Clamping the step to 0..1 stops a long frame from overshooting the goal and makes a negative
    // deltaTime leave the blend as it is.
    currentBlend = currentBlend + (t - currentBlend) * engine::Clamp01(blendSpeed * deltaTime);
  }
  const engine::render::Camera* main = engine::render::Camera::main();
  const float blend = engine::Clamp01(currentBlend);
  if (main && main->orthographic)
    state.lens.orthographicSize = engine::Lerp(sizeAtMinAspect, sizeAtMaxAspect, blend);
  else
    state.lens.fieldOfView = engine::Lerp(fovAtMinAspect, fovAtMaxAspect, blend);
}

}  // namespace orvan
