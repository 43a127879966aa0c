/*
 * Projects the screen's safe area into a world-space rectangle and answers position queries about
 * it. UpdateSafeArea recomputes the four corners, then shapes them in a fixed order: horizontal
 * override, height factors, offsets, width limit. The queries read only the stored corners, so
 * they reflect the last update, and that method has to run before they mean anything.
 */
#include "toolkit/foundation/screen/world_safe_area.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/engine/data/random.h"
#include "platform/engine/transform.h"
#include "platform/render/screen.h"
#include "toolkit/foundation/screen/main_camera.h"

namespace orvan {

using engine::Vector3;

void WorldSafeArea::Start() { _mainCam = &MainCamera::GetCamera(); }

engine::render::Camera& WorldSafeArea::Camera() {
  // Looked up on demand as well, so UpdateSafeArea can be called before Start has run.
  if (!_mainCam) _mainCam = &MainCamera::GetCamera();
  return *_mainCam;
}

void WorldSafeArea::UpdateSafeArea() {
  engine::render::Camera& camera = Camera();
  const engine::Rect safe = engine::render::Screen::safeArea();
  // The projection wants a distance from the camera. The difference in z is that distance for a
  // camera looking along the z axis: camera at -10 and object at 5 give 15.
  _zCoordinate = std::fabs(transform().position().z - camera.transform().position().z);

  const auto at = [&](float x, float y) { return camera.ScreenToWorldPoint({x, y, _zCoordinate}); };
  bottomLeft_ = at(safe.x, safe.y);
  topLeft_ = at(safe.x, safe.y + safe.height);
  bottomRight_ = at(safe.x + safe.width, safe.y);
  topRight_ = at(safe.x + safe.width, safe.y + safe.height);

  if (overrideXPosition) {
    // Keeps the projected width and only recentres it: width 8 and an override of 3 give x from -1
    // to 7.
    const float half = Vector3::Distance(bottomLeft_, bottomRight_) / 2.0f;
    bottomLeft_.x = topLeft_.x = overrideXValue - half;
    bottomRight_.x = topRight_.x = overrideXValue + half;
  }

  // Centre and height are both taken before an edge moves. Each factor then scales its own half:
  // centre 0, height 10, a max factor of 0.8 and a min factor of 1 put the top at 4 and the bottom
  // at -5.
  const float centre = (bottomLeft_.y + topRight_.y) / 2.0f;
  const float height = Vector3::Distance(topLeft_, bottomLeft_);
  topLeft_.y = topRight_.y = centre + height * heightMaxBasedOnScreenNormal / 2.0f;
  bottomLeft_.y = bottomRight_.y = centre - height * heightMinBasedOnScreenNormal / 2.0f;

  // A positive X offset insets both sides, while the Y offset shifts the whole rectangle.
  bottomLeft_.x += screenOffsetX;
  topLeft_.x += screenOffsetX;
  bottomRight_.x -= screenOffsetX;
  topRight_.x -= screenOffsetX;
  for (Vector3* corner : {&bottomLeft_, &topLeft_, &bottomRight_, &topRight_}) corner->y += screenOffsetY;

  const float width = Vector3::Distance(topLeft_, topRight_);
  if (width > maxWidth) {
    // Half the excess comes off each side, so the centre holds: x from -6 to 6 with a limit of 8
    // becomes -4 to 4.
    const float excess = (width - maxWidth) / 2.0f;
    const float left = bottomLeft_.x + excess;
    const float right = bottomRight_.x - excess;
    bottomLeft_.x = topLeft_.x = left;
    bottomRight_.x = topRight_.x = right;
  }
}

Vector3 WorldSafeArea::GetCenter() const { return (bottomLeft_ + topLeft_ + bottomRight_ + topRight_) / 4.0f; }
Vector3 WorldSafeArea::GetMiddleRight() const { return (bottomRight_ + topRight_) / 2.0f; }
Vector3 WorldSafeArea::GetMiddleTop() const { return (topLeft_ + topRight_) / 2.0f; }
Vector3 WorldSafeArea::GetMiddleLeft() const { return (bottomLeft_ + topLeft_) / 2.0f; }
Vector3 WorldSafeArea::GetMiddleBottom() const { return (bottomLeft_ + bottomRight_) / 2.0f; }

Vector3 WorldSafeArea::GetRandomPositionInRectangle() const {
  engine::Random& random = engine::Random::Shared();
  // Two statements fix the order of the draws; as call arguments their order would be up to the
  // compiler.
  const float u = random.Value();
  const float v = random.Value();
  return Vector3::LerpUnclamped(Vector3::LerpUnclamped(bottomLeft_, bottomRight_, u),
                                Vector3::LerpUnclamped(topLeft_, topRight_, u), v);
}

Vector3 WorldSafeArea::GetEqualSpacingSegmentedRectangle(int segmentCount, int segmentIndex) const {
  const float left = Vector3::Distance(topLeft_, bottomLeft_);
  const float bottom = Vector3::Distance(bottomRight_, bottomLeft_);
  if (segmentCount <= 1) return {bottomLeft_.x + bottom / 2.0f, bottomLeft_.y + left / 2.0f, bottomLeft_.z};

  const std::array<std::pair<Vector3, Vector3>, 4> sides = {{
      {bottomLeft_, topLeft_}, {topLeft_, topRight_}, {topRight_, bottomRight_}, {bottomRight_, bottomLeft_}}};
  float perimeter = 0.0f;
  for (const auto& [from, to] : sides) perimeter += Vector3::Distance(from, to);

  // The half step aims at a segment's middle. A rectangle 4 wide and 2 high has an outline of 12,
  // so index 2 of 6 lies at distance 5: past the left side's 2, then 3 along the top.
  float distance = (static_cast<float>(segmentIndex) + 0.5f) * perimeter / static_cast<float>(segmentCount);
  for (size_t i = 0; i < sides.size(); ++i) {
    const auto& [from, to] = sides[i];
    const float length = Vector3::Distance(from, to);
    // The last side takes whatever distance remains, so rounding cannot run off the outline. With
    // the clamp below, an index before the first or past the last segment lands on the bottom-left
    // corner.
    if (distance <= length || i + 1 == sides.size()) {
      const float fraction = length > 0.0f ? std::clamp(distance / length, 0.0f, 1.0f) : 0.0f;
      return Vector3::Lerp(from, to, fraction);
    }
    distance -= length;
  }
  return bottomLeft_;  // not reached: the last side always answers
}

}  // namespace orvan
