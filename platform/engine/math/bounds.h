// Axis-aligned 3D box given by its centre and half-size.
#pragma once

#include "platform/engine/math/vector.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half of the size along each axis, never negative

  constexpr Bounds() = default;
  Bounds(Vector3 center_, Vector3 size);

  static Bounds FromMinMax(Vector3 min, Vector3 max);

  Vector3 Size() const { return extents * 2.0f; }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  void SetMinMax(Vector3 min, Vector3 max);

  // Closed box: points on the faces are inside.
  bool Contains(Vector3 point) const;
  // True when the closed boxes share a point (touching faces count).
  bool Intersects(const Bounds& other) const;
  // Grows the box just enough to include the point or the other box.
  void Encapsulate(Vector3 point);
  void Encapsulate(const Bounds& other);
  // Grows the size by amount along every axis.
  void Expand(float amount);
  // The point of the box nearest to point (point itself when inside).
  Vector3 ClosestPoint(Vector3 point) const;
  float SqrDistance(Vector3 point) const;

  friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
};

}  // namespace engine
