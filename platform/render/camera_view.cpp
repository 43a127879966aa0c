/*
 * Converts points between world, viewport and screen space for a frozen camera. World points pass
 * through camera space, where z is the depth, and that depth is carried through each conversion so
 * that the way back can use it.
 */
#include "platform/render/camera_view.h"

#include <cmath>

namespace engine::render {

namespace {

constexpr float kDeg2Rad = 0.017453292519943295f;

}  // namespace

Vector3 CameraView::WorldToViewportPoint(Vector3 world) const {
  const Vector3 local = WorldToCamera(world);
  if (orthographic) {
    const float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {local.x / (2.0f * halfW) + 0.5f, local.y / (2.0f * halfH) + 0.5f, local.z};
  }
  // A point at the eye's plane has no projection; it maps to the centre instead of infinity.
  if (std::fabs(local.z) < 1e-6f) return {0.5f, 0.5f, local.z};
  // The visible half height grows with depth: at 90 degrees and depth 10 it is 10, so local y 5
  // maps to 0.75. Behind the eye z is negative and x and y come out mirrored, so check z before
  // using them.
  const float halfH = local.z * std::tan(fieldOfView * 0.5f * kDeg2Rad), halfW = halfH * aspect();
  return {local.x / (2.0f * halfW) + 0.5f, local.y / (2.0f * halfH) + 0.5f, local.z};
}

Vector3 CameraView::ViewportToWorldPoint(Vector3 viewport) const {
  float halfH = orthographicSize;
  // At depth 0 a perspective view has no extent, so each viewport point maps to the eye.
  if (!orthographic) halfH = viewport.z * std::tan(fieldOfView * 0.5f * kDeg2Rad);
  const float halfW = halfH * aspect();
  return CameraToWorld({(viewport.x - 0.5f) * 2.0f * halfW, (viewport.y - 0.5f) * 2.0f * halfH, viewport.z});
}

Vector3 CameraView::ViewportToScreenPoint(Vector3 viewport) const {
  return {pixelRect.x + viewport.x * pixelRect.width, pixelRect.y + viewport.y * pixelRect.height, viewport.z};
}

Vector3 CameraView::ScreenToViewportPoint(Vector3 screen) const {
  // An empty rect divides by 1 instead of 0.
  const float w = pixelRect.width > 0.0f ? pixelRect.width : 1.0f;
  const float h = pixelRect.height > 0.0f ? pixelRect.height : 1.0f;
  return {(screen.x - pixelRect.x) / w, (screen.y - pixelRect.y) / h, screen.z};
}

Ray CameraView::ViewportPointToRay(Vector3 viewport) const {
  // The incoming z is ignored; the ray starts on the near plane.
  const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return {onNear, rotation * Vector3::Forward()};
  return {onNear, (onNear - position).Normalized()};
}

}  // namespace engine::render
