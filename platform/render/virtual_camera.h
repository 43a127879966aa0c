#pragma once
// Virtual cameras: scene objects that say where the real camera should be. A CameraDriver on the
// real camera follows the live virtual camera — the one enabled most recently — and blends from
// the previous view when the live one changes.
//
// Each frame a virtual camera computes its state (position from its follow target, rotation,
// lens) in pipeline stages; extensions on its object are called after every stage with a
// writable state and the frame time.
#include <memory>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace engine::render {

struct LensSettings {
  float fieldOfView = 60.0f;       // degrees, for perspective cameras
  float orthographicSize = 5.0f;   // half height in world units, for orthographic cameras
};

struct CameraState {
  Vector3 position;
  Quaternion rotation;
  LensSettings lens;

  static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

// Pipeline stages in the order they run; extensions see every one.
enum class CameraStage { Body = 0, Aim = 1, Noise = 2, Finalize = 3 };

class VirtualCamera;

// Extension added beside a virtual camera (on the same object).
class VirtualCameraExtension : public Component {
 public:
  virtual void PostPipelineStageCallback(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                         float deltaTime) = 0;
};

class VirtualCamera : public Component {
 public:
  Ref<Transform> follow;                // null: the camera stays where its transform is
  Vector3 followOffset{0.0f, 0.0f, -10.0f};
  LensSettings lens;

  // The state computed in the last frame (the transform's placement before the first).
  const CameraState& state() const { return state_; }
  // Runs the pipeline for this frame; the driver calls it for the live camera.
  const CameraState& UpdateState(float deltaTime);
  bool isLive() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  CameraState state_;
};

enum class BlendCurve { Cut, Linear, EaseInOut };

class CameraBlend {
 public:
  CameraBlend(CameraState from, Ref<VirtualCamera> to, float duration, BlendCurve curve)
      : from_(from), to_(std::move(to)), duration_(duration), curve_(curve) {}

  Ref<VirtualCamera> to() const { return to_; }
  const CameraState& from() const { return from_; }
  float duration() const { return duration_; }
  float timeInBlend() const { return elapsed_; }
  // 0 at the start, 1 at the end, shaped by the curve.
  float BlendWeight() const;
  bool IsComplete() const { return elapsed_ >= duration_; }
  void Advance(float seconds) { elapsed_ += seconds > 0.0f ? seconds : 0.0f; }
  CameraState Current(const CameraState& toState) const { return CameraState::Lerp(from_, toState, BlendWeight()); }

 private:
  CameraState from_;
  Ref<VirtualCamera> to_;
  float duration_;
  float elapsed_ = 0.0f;
  BlendCurve curve_;
};

// On the real camera: moves it and sets its lens from the live virtual camera each frame, after
// every LateUpdate and before drawing.
class CameraDriver : public Component {
 public:
  float defaultBlendTime = 2.0f;  // seconds; 0 cuts
  BlendCurve defaultBlendCurve = BlendCurve::EaseInOut;
  bool ignoreTimeScale = false;   // blend and run the pipeline on unscaled time

  bool IsBlending() const { return blend_.has_value(); }
  const CameraBlend* ActiveBlend() const { return blend_ ? &*blend_ : nullptr; }
  VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  // Raised when a new camera goes live: (the new one, the previous one or null).
  Event<VirtualCamera*, VirtualCamera*> cameraActivated;

  // One frame of driving; the renderer calls it.
  void Drive();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<VirtualCamera> live_;
  std::optional<CameraBlend> blend_;
  std::optional<CameraState> output_;  // what the real camera shows
};

}  // namespace engine::render
