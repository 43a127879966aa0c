#pragma once
// Camera companions:
//   CheckForCameraBlending   turns the camera driver's blend state into start and finish events
//   AnimatedVirtualCamera    switches a camera on and fires its animation, now or after a delay
//   AssignCameraToCanvas     gives its canvas a world camera at the first frame
//   AspectRatioZoomExtension widens or narrows a virtual camera's view with the screen's aspect
#include <optional>
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/world_local.h"
#include "platform/render/virtual_camera.h"

namespace orvan {

class CheckForCameraBlending : public engine::Component {
 public:
  using CameraBlendStarted = engine::Event<const engine::render::CameraBlend&>;
  using CameraBlendFinished = engine::Event<>;

  static inline engine::WorldLocal<CameraBlendStarted> onCameraBlendStarted;
  static inline engine::WorldLocal<CameraBlendFinished> onCameraBlendFinished;

  engine::Ref<engine::render::CameraDriver> cameraBrain;
  bool wasBlendingLastFrame = false;
  std::optional<engine::render::CameraBlend> currentBlend;  // the last blend reported

 protected:
  void Awake() override { cameraBrain = GetComponent<engine::render::CameraDriver>(); }
  void Start() override { wasBlendingLastFrame = false; }
  void Update() override;
};

class AnimatedVirtualCamera : public engine::Component {
 public:
  void PlayCameraAnimation();
  void TriggerAnimation();
  void StopCamera();

  engine::Ref<engine::GameObject> camera;
  engine::Ref<engine::animation::Animator> animator;
  std::string animationTrigger = "AnimateCamera";
  int delay = 0;  // whole seconds of game time

 protected:
  void Start() override;
};

// The camera is, in order of preference: the toolkit main camera (useOrvanMainCamera), the
// camera on the first object tagged tagToLookFor (useTag), the engine's main camera. A choice
// that finds no camera falls through to the next; with none at all the canvas keeps its own.
class AssignCameraToCanvas : public engine::Component {
 public:
  bool useOrvanMainCamera = true;
  bool useTag = true;
  std::string tagToLookFor = "CanvasCamera";
  bool dontUseOrvanMainCamera() const { return !useOrvanMainCamera; }

 protected:
  void Start() override;
};

// Stage Body only. The blend t runs from 0 at minAspect to 1 at maxAspect and eases toward
// its goal at blendSpeed; an orthographic main camera gets a size, otherwise a field of view.
// A screen without a height has no aspect: the last blend is kept.
class AspectRatioZoomExtension : public engine::render::VirtualCameraExtension {
 public:
  void PostPipelineStageCallback(engine::render::VirtualCamera& camera, engine::render::CameraStage stage,
                                 engine::render::CameraState& state, float deltaTime) override;

  float minAspect = 1.5f;
  float maxAspect = 2.2f;
  float sizeAtMinAspect = 8.0f;
  float sizeAtMaxAspect = 5.0f;
  float fovAtMinAspect = 60.0f;
  float fovAtMaxAspect = 40.0f;
  float blendSpeed = 2.0f;
  float currentBlend = 0.0f;
};

}  // namespace orvan
