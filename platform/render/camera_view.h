#pragma once
// CameraView: one camera's placement and projection frozen for a frame, with the conversions
// between world space, viewport space (0..1 from the bottom-left of the camera's rect, z = depth
// along the view) and screen space (pixels from the bottom-left of the screen).
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/rect.h"
#include "platform/engine/math/vector.h"
#include "platform/render/ray.h"

namespace engine::render {

struct CameraView {
  Vector3 position;
  Quaternion rotation;
  bool orthographic = true;
  float orthographicSize = 5.0f;  // half the view's height in world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect pixelRect;                 // the camera's part of the screen, in screen pixels
  int screenHeight = 1;

  float aspect() const { return pixelRect.height > 0.0f ? pixelRect.width / pixelRect.height : 1.0f; }

  Vector3 WorldToCamera(Vector3 world) const { return Quaternion::Inverse(rotation) * (world - position); }
  Vector3 CameraToWorld(Vector3 local) const { return position + rotation * local; }

  Vector3 WorldToViewportPoint(Vector3 world) const;
  // z is the depth in front of the camera at which the point lies.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
  // From the near plane through the point: parallel to the view for an orthographic camera,
  // spreading from the eye for a perspective one.
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

  // Draw-list position (pixels from the top-left) of a world point.
  Vector2 WorldToDrawPoint(Vector3 world) const {
    const Vector3 s = WorldToScreenPoint(world);
    return {s.x, static_cast<float>(screenHeight) - s.y};
  }
};

}  // namespace engine::render
