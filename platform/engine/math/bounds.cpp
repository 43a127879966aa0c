/*
 * Box operations that convert to the Min and Max corners, work axis by axis, and store changes
 * back as centre and half-size.
 */
#include "platform/engine/math/bounds.h"

#include <cmath>

namespace engine {

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

// Abs keeps the extents non-negative when a size component is negative.
Bounds::Bounds(Vector3 center_, Vector3 size) : center(center_), extents(Abs(size) * 0.5f) {}

Bounds Bounds::FromMinMax(Vector3 min, Vector3 max) {
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
  // Sorting each axis lets callers swap corners: 4 and 0 on one axis give lo 0, hi 4, extent 2 and
  // centre 2.
  const Vector3 lo = Vector3::Min(min, max);
  const Vector3 hi = Vector3::Max(min, max);
  extents = (hi - lo) * 0.5f;
  center = lo + extents;
}

bool Bounds::Contains(Vector3 point) const {
  const Vector3 lo = Min();
  const Vector3 hi = Max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
         point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  const Vector3 lo = Min(), hi = Max();
  const Vector3 olo = other.Min(), ohi = other.Max();
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
}

void Bounds::Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
}

void Bounds::Expand(float amount) {
  // Half goes on each side, and shrinking stops at zero: size 1 expanded by -3 gives 0.5 - 1.5 =
  // -1, stored as 0.
  extents += Vector3(amount, amount, amount) * 0.5f;
  extents = Vector3::Max(extents, Vector3::Zero());
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
  // Clamping leaves an inside point unchanged, so SqrDistance is 0 there.
  return Vector3::Min(Vector3::Max(point, Min()), Max());
}

float Bounds::SqrDistance(Vector3 point) const { return (ClosestPoint(point) - point).SqrMagnitude(); }

}  // namespace engine
