#pragma once
// Screen-to-world helpers through the recorded main camera, and small numeric helpers.
//
// Every plane helper casts a camera ray and meets it with a plane: the normal is the given axis
// scaled to length 1, and the sign of the ray parameter is not tested, so a plane behind the
// camera gives a point behind it. A ray parallel to the plane gives the ray's origin.
#include "platform/engine/math/vector.h"
#include "platform/engine/transform.h"
#include "platform/render/ray.h"

namespace orvan {

class GameTools {
 public:
  // The ray through the centre of the main camera's view meets the plane through `position`.
  static engine::Vector3 GetWorldPositionOnPlane(engine::Vector3 axisToUse, engine::Vector3 position);
  // The ray through `screenPosition` (pixels) meets the plane through `position`.
  static engine::Vector3 GetWorldPositionOnPlane(engine::Vector3 axisToUse, engine::Vector3 position,
                                                 engine::Vector3 screenPosition);
  // The ray through `screenPosition` meets the world plane z = `z`.
  static engine::Vector3 GetWorldPositionOnPlane(engine::Vector3 screenPosition, float z);
  // The ray through `screenPosition` meets the plane facing the camera, `z` ahead of it.
  static engine::Vector3 GetWorldPositiononPlaneViaCamera_ScreenPosition(engine::Vector3 screenPosition, float z);
  // `worldPosition` is projected to the screen and cast back onto the plane through
  // `movingTransform` facing its forward axis.
  static engine::Vector3 GetWorldPositionOnPlaneViaCamera_UIWorldPosition(engine::Vector3 worldPosition,
                                                                           const engine::Transform& movingTransform);
  // The main camera's ray through `screenPosition`.
  static engine::render::Ray GetWorldPositionScreenRay(engine::Vector3 screenPosition);

  // 1 when `targetDir` lies to the right of `fwd` about `up`, -1 to the left, 0 straight ahead
  // or behind.
  static float AngleDir(engine::Vector3 fwd, engine::Vector3 targetDir, engine::Vector3 up);
  // (val - min) / (max - min), not clamped; 0 for an empty range.
  static float NormaliseNumber(float val, float min, float max);

  // Seconds a smooth-damped move from `movingTransform`'s position toward `targetPosition`
  // needs to come within `endPointMargin`, simulated at this frame's frame time.
  static float CalculateDurationToTarget(engine::Vector3 targetPosition, float smoothTime, float endPointMargin,
                                         const engine::Transform& movingTransform);

  // The simulation behind CalculateDurationToTarget. It always ends: a frame time of 0 (a
  // paused game) is simulated with a nominal 1/60 s step, a margin of 0 or less counts as a
  // small epsilon, and the simulated time is capped.
  static float SimulateDurationToTarget(engine::Vector3 start, engine::Vector3 target, float smoothTime,
                                        float endPointMargin, float frameTime);
  static constexpr float kNominalFrameTime = 1.0f / 60.0f;
  static constexpr float kMinimumMargin = 1e-4f;
  static constexpr float kMaximumSimulatedSeconds = 60.0f;

  // Where `ray` meets the plane through `planePoint` with normal `planeNormal`.
  static engine::Vector3 MeetPlane(const engine::render::Ray& ray, engine::Vector3 planeNormal,
                                   engine::Vector3 planePoint);
};

}  // namespace orvan
