#pragma once
// WorldSafeArea: the screen's safe area as a rectangle in world space at this object's depth,
// shaped by the authored offsets, height factors and width limit. Nothing refreshes it per
// frame: a caller runs UpdateSafeArea when it needs fresh corners.
#include "platform/engine/component.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/render/camera.h"

namespace orvan {

class WorldSafeArea : public engine::Component {
 public:
  // Set in the editor.
  float screenOffsetX = 0.0f;
  float screenOffsetY = 0.0f;
  float heightMaxBasedOnScreenNormal = 1.0f;
  float heightMinBasedOnScreenNormal = 1.0f;
  float maxWidth = 0.0f;  // left at 0, the rectangle shrinks to its vertical centre line
  bool overrideXPosition = false;
  float overrideXValue = 0.0f;

  void UpdateSafeArea();

  engine::Vector3 BottomLeft() const { return bottomLeft_; }
  engine::Vector3 TopLeft() const { return topLeft_; }
  engine::Vector3 BottomRight() const { return bottomRight_; }
  engine::Vector3 TopRight() const { return topRight_; }

  engine::Vector3 GetCenter() const;
  engine::Vector3 GetMiddleRight() const;
  engine::Vector3 GetMiddleTop() const;
  engine::Vector3 GetMiddleLeft() const;
  engine::Vector3 GetMiddleBottom() const;
  // A uniform point of the rectangle, from the engine's shared random source.
  engine::Vector3 GetRandomPositionInRectangle() const;
  // The middle of segment `segmentIndex` of `segmentCount` equal parts of the outline, walked
  // from the bottom-left corner up, across the top, down and back. One segment (or a count of
  // 0 or less, which has no segments to divide) gives the rectangle's middle.
  engine::Vector3 GetEqualSpacingSegmentedRectangle(int segmentCount, int segmentIndex) const;

 protected:
  void Start() override;

 private:
  engine::render::Camera& Camera();

  engine::Vector3 bottomLeft_, topLeft_, bottomRight_, topRight_;
  float _zCoordinate = 10.0f;
  engine::Ref<engine::render::Camera> _mainCam;
};

}  // namespace orvan
