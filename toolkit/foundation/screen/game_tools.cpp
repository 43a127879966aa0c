/*
 * Turns screen or viewport points into world points by casting a ray from the recorded main camera
 * and passing it to MeetPlane, which holds the plane arithmetic for all of these helpers. They
 * therefore need an awake MainCamera with a camera, or MainCamera::GetCamera throws. The
 * direction, range and duration helpers work on their arguments, except that
 * CalculateDurationToTarget also reads the world's frame time.
 */
#include "toolkit/foundation/screen/game_tools.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/math/mathf.h"
#include "platform/engine/world.h"
#include "toolkit/foundation/screen/main_camera.h"

namespace orvan {

using engine::Vector3;

// Solves Dot(n, origin + direction * t) = Dot(n, planePoint) for t. For origin (0, 0, -10),
// direction (0, 0, 1) and the plane z = 5, facing is 1, t is 5 - (-10) = 15 and the result is (0,
// 0, 5).
Vector3 GameTools::MeetPlane(const engine::render::Ray& ray, Vector3 planeNormal, Vector3 planePoint) {
  const Vector3 n = planeNormal.Normalized();
  const float facing = Vector3::Dot(n, ray.direction);
  // Guards the division below. The limit is a few of the smallest floats, so a nearly parallel ray
  // still gets an answer, possibly a very distant one.
  if (std::fabs(facing) < 8.0f * std::numeric_limits<float>::denorm_min()) return ray.origin;
  const float t = (Vector3::Dot(n, planePoint) - Vector3::Dot(n, ray.origin)) / facing;
  return ray.origin + ray.direction * t;
}

Vector3 GameTools::GetWorldPositionOnPlane(Vector3 axisToUse, Vector3 position) {
  return MeetPlane(MainCamera::GetCamera().ViewportPointToRay({0.5f, 0.5f, 0.0f}), axisToUse, position);
}

Vector3 GameTools::GetWorldPositionOnPlane(Vector3 axisToUse, Vector3 position, Vector3 screenPosition) {
  return MeetPlane(MainCamera::GetCamera().ScreenPointToRay(screenPosition), axisToUse, position);
}

Vector3 GameTools::GetWorldPositionOnPlane(Vector3 screenPosition, float z) {
  return MeetPlane(MainCamera::GetCamera().ScreenPointToRay(screenPosition), Vector3::Forward(), {0.0f, 0.0f, z});
}

Vector3 GameTools::GetWorldPositiononPlaneViaCamera_ScreenPosition(Vector3 screenPosition, float z) {
  engine::render::Camera& camera = MainCamera::GetCamera();
  const Vector3 forward = camera.transform().forward();
  // `z` is depth along the camera's forward axis, not distance along the ray, so points away from
  // the view's centre share the same depth.
  return MeetPlane(camera.ScreenPointToRay(screenPosition), forward, camera.transform().position() + forward * z);
}

Vector3 GameTools::GetWorldPositionOnPlaneViaCamera_UIWorldPosition(Vector3 worldPosition,
                                                                     const engine::Transform& movingTransform) {
  engine::render::Camera& camera = MainCamera::GetCamera();
  // Going through the screen keeps the point under the same pixel while its depth changes to that
  // of the target plane.
  const Vector3 screen = camera.WorldToScreenPoint(worldPosition);
  return MeetPlane(camera.ScreenPointToRay(screen), movingTransform.forward(), movingTransform.position());
}

engine::render::Ray GameTools::GetWorldPositionScreenRay(Vector3 screenPosition) {
  return MainCamera::GetCamera().ScreenPointToRay(screenPosition);
}

float GameTools::AngleDir(Vector3 fwd, Vector3 targetDir, Vector3 up) {
  // The cross product points along `up` for a target on the right: forward (0, 0, 1) and target
  // (1, 0, 0) give (0, 1, 0), whose dot with up (0, 1, 0) is 1.
  const float direction = Vector3::Dot(Vector3::Cross(fwd, targetDir), up);
  if (direction > 0.0f) return 1.0f;
  if (direction < 0.0f) return -1.0f;
  return 0.0f;
}

float GameTools::NormaliseNumber(float val, float min, float max) {
  // An empty range would divide by zero. Otherwise 15 in 10..20 gives 0.5, and 25 gives 1.5.
  if (max == min) return 0.0f;
  return (val - min) / (max - min);
}

float GameTools::CalculateDurationToTarget(Vector3 targetPosition, float smoothTime, float endPointMargin,
                                           const engine::Transform& movingTransform) {
  return SimulateDurationToTarget(movingTransform.position(), targetPosition, smoothTime, endPointMargin,
                                  engine::World::Current().time().deltaTime());
}

float GameTools::SimulateDurationToTarget(Vector3 start, Vector3 target, float smoothTime, float endPointMargin,
                                          float frameTime) {
  const float step = frameTime > 0.0f ? frameTime : kNominalFrameTime;
  const float margin = endPointMargin > 0.0f ? endPointMargin : kMinimumMargin;
  // Bound the step count too, so a tiny frame time cannot spin for millions of steps.
  const int maxSteps = static_cast<int>(std::min(kMaximumSimulatedSeconds / step, 1e6f));

  Vector3 position = start;
  // The move is simulated from rest; SmoothDamp updates this velocity and needs it back on the
  // next step.
  Vector3 velocity = Vector3::Zero();
  float duration = 0.0f;
  // The negated test treats a NaN distance as not arrived, so such input runs to the step limit. A
  // start already within the margin returns 0.
  for (int i = 0; i < maxSteps && !(Vector3::Distance(position, target) < margin); ++i) {
    position = engine::SmoothDamp(position, target, velocity, smoothTime, std::numeric_limits<float>::infinity(), step);
    duration += step;
  }
  return duration;
}

}  // namespace orvan
