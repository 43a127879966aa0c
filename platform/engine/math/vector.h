// Small value vectors in 2, 3 and 4 dimensions.
//
// Conventions: left-handed, +X right, +Y up, +Z forward. Angles are in degrees.
// Equality is approximate (squared distance below 1e-10) so that values reached by
// arithmetic compare equal to the literal they were aimed at; use the fields for exact checks.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

namespace vector_detail {
// Compared with a squared difference, so equality needs no root; it equals a distance of 1e-5. The
// limit is absolute: near 1000, neighbouring floats are already about 6e-5 apart, so only
// identical coordinates pass there.
inline constexpr float kEqualSqrDistance = 1e-10f;
// A plain length, not a squared one, shared by the three Normalized methods.
inline constexpr float kNormalizeEpsilon = 1e-5f;
inline constexpr float kRad2Deg = 57.29577951308232f;
}  // namespace vector_detail

// Vector2 has a constructor taking a Vector3 by reference, which needs only this declaration; its
// body has to wait until Vector3 is complete.
struct Vector3;

// Vector2 and Vector3 convert to each other implicitly. A mixed expression such as v2 + v3
// therefore matches both operator+ overloads equally well and does not compile until one side is
// converted by hand.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Drops z: lets 3D positions be used where a 2D point is expected.
  constexpr Vector2(const Vector3& v);

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

  // Cheaper than Magnitude when only comparing: square the limit instead, as ClampMagnitude does.
  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector in the same direction, or zero when the vector is too short to have one.
  Vector2 Normalized() const {
    const float m = Magnitude();
    // A NaN length fails this test too, so the result is zero rather than NaN.
    return m > vector_detail::kNormalizeEpsilon ? Vector2{x / m, y / m} : Zero();
  }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // There is no test for zero here, so callers check the divisor first, as MoveTowards and Slerp
  // do.
  constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
  // The left operand is a by-value copy, so changing it in place and returning it leaves the
  // caller's vector untouched. The other binary operators work the same way.
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return a += b; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return a -= b; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return a *= s; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return a *= s; }
  friend constexpr Vector2 operator/(Vector2 a, float s) { return a /= s; }
  // Being approximate, this is not transitive: a == b and b == c do not imply a == c, so it does
  // not suit hashing or sorted keys. A vector with a NaN component equals nothing, itself
  // included.
  friend bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < vector_detail::kEqualSqrDistance; }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  // Values of t outside 0..1 extrapolate: from 2 to 10 with t = 1.5 gives 14. At t = 1 rounding
  // may leave the result slightly off b.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
  // Steps from current toward target by at most maxDistanceDelta; lands exactly on target.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 delta = target - current;
    const float distance = delta.Magnitude();
    // The zero test matters for a negative step: 0 <= -1 is false, and the division below would
    // then be by zero. Returning target itself avoids rounding drift on arrival.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    // From (0, 0) toward (3, 4) with a step of 2, distance is 5 and the result is (1.2, 1.6). A
    // negative step moves away from target.
    return current + delta / distance * maxDistanceDelta;
  }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    // Squared lengths are compared so that short vectors skip the root. With a limit of 5, (6, 8)
    // has 100 > 25 and is scaled to (3, 4).
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
  }
  // Unsigned angle in degrees, 0..180.
  static float Angle(Vector2 from, Vector2 to) {
    // One root of the product gives both lengths multiplied together, saving a second root.
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    // A zero vector has no direction, so the angle is reported as 0 instead of dividing by zero.
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the ratio for parallel vectors just past 1, where acos would return NaN;
    // the clamp prevents that.
    return std::acos(std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * vector_detail::kRad2Deg;
  }
  // Angle in degrees, -180..180, positive counter-clockwise.
  static float SignedAngle(Vector2 from, Vector2 to) {
    // This is the z component of the 3D cross product. From (1, 0) to (0, 1) it is 1, giving +90.
    // Opposite vectors have a cross of zero and so come out as +180.
    const float sign = (from.x * to.y - from.y * to.x) < 0.0f ? -1.0f : 1.0f;
    return Angle(from, to) * sign;
  }
  // Needs a unit normal, since the normal enters twice and its length would scale the correction
  // by its square. (1, -1) off (0, 1) has a dot of -1 and becomes (1, 1).
  static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) { return direction - 2.0f * Dot(direction, normal) * normal; }
  // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  // Taken per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
  static Vector2 Min(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
  static Vector2 Max(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // A 2D point on the z = 0 plane.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

  float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // Unit vector in the same direction, or zero when the vector is too short to have one.
  Vector3 Normalized() const {
    const float m = Magnitude();
    return m > vector_detail::kNormalizeEpsilon ? Vector3{x / m, y / m, z / m} : Zero();
  }

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return a += b; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return a -= b; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return a *= s; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return a *= s; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return a /= s; }
  friend bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < vector_detail::kEqualSqrDistance; }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Order matters: swapping a and b negates the result. Cross(Right(), Up()) is Forward(), and
  // parallel vectors give zero.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
  // Steps from current toward target by at most maxDistanceDelta; lands exactly on target.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 delta = target - current;
    const float distance = delta.Magnitude();
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
  }
  // Spherical interpolation of two vectors, t clamped to 0..1: the direction turns about their
  // common plane at a steady angle while the length goes linearly; vectors that are (nearly)
  // zero or opposite fall back to the straight interpolation.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    // Clamped once up front, so the fallbacks below can call LerpUnclamped and the length blend
    // stays between the two lengths.
    t = std::clamp(t, 0.0f, 1.0f);
    const float lengthA = a.Magnitude(), lengthB = b.Magnitude();
    // Must come before the divisions, because a vector this short has no usable direction.
    if (lengthA < 1e-6f || lengthB < 1e-6f) return LerpUnclamped(a, b, t);
    const Vector3 from = a / lengthA, to = b / lengthB;
    const float cosine = std::clamp(Dot(from, to), -1.0f, 1.0f);
    // Near 0 or 180 degrees the sine used as divisor below approaches zero, and opposite vectors
    // share no single plane to turn in. The limit 0.9995 is about 1.8 degrees.
    if (cosine > 0.9995f || cosine < -0.9995f) return LerpUnclamped(a, b, t);
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    // The weights keep the blend at unit length. For (1, 0, 0) and (0, 3, 0) at t = 0.5 both
    // weights are 0.707, and the length of 2 applied next gives about (1.41, 1.41, 0).
    const Vector3 direction = from * (std::sin((1.0f - t) * angle) / sine) + to * (std::sin(t * angle) / sine);
    return direction * (lengthA + (lengthB - lengthA) * t);
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
  }
  // Unsigned angle in degrees, 0..180.
  static float Angle(Vector3 from, Vector3 to) {
    const float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    return std::acos(std::clamp(Dot(from, to) / denominator, -1.0f, 1.0f)) * vector_detail::kRad2Deg;
  }
  // Angle in degrees, -180..180, signed by the rotation about axis.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Only the sign of the dot is used, so axis need not be unit length. Forward to Right about Up
    // gives +90. The size is the full angle between the vectors, not the angle as seen along axis.
    const float sign = Dot(axis, Cross(from, to)) < 0.0f ? -1.0f : 1.0f;
    return Angle(from, to) * sign;
  }
  // Needs a unit normal, as in Vector2.
  static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) { return direction - 2.0f * Dot(direction, normal) * normal; }
  static Vector3 Project(Vector3 v, Vector3 onNormal) {
    const float sqr = onNormal.SqrMagnitude();
    if (sqr < 1e-15f) return Zero();
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0) is
    // 6 / 4 times (2, 0, 0), or (3, 0, 0).
    return onNormal * (Dot(v, onNormal) / sqr);
  }
  // With a near-zero planeNormal, Project yields zero and v comes back unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
};

// Placed after Vector3 because it reads its fields; constexpr makes it implicitly inline, so
// several sources can include it.
constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

// Conversions to and from Vector3 are explicit here, so w is not dropped or filled in by accident.
struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr explicit Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
  // Simply discards w; x, y and z are not divided by it.
  constexpr explicit operator Vector3() const { return {x, y, z}; }

  static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // The length includes w, so the xyz part alone is generally not unit length afterwards.
  Vector4 Normalized() const {
    const float m = Magnitude();
    return m > vector_detail::kNormalizeEpsilon ? Vector4{x / m, y / m, z / m, w / m} : Zero();
  }

  constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
  constexpr Vector4& operator+=(Vector4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr Vector4& operator-=(Vector4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  constexpr Vector4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  constexpr Vector4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }
  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) { return a += b; }
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) { return a -= b; }
  friend constexpr Vector4 operator*(Vector4 a, float s) { return a *= s; }
  friend constexpr Vector4 operator*(float s, Vector4 a) { return a *= s; }
  friend constexpr Vector4 operator/(Vector4 a, float s) { return a /= s; }
  friend bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < vector_detail::kEqualSqrDistance; }

  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    const Vector4 delta = target - current;
    const float distance = delta.Magnitude();
    // As in Vector2, the zero test guards the division when the step is negative.
    if (distance <= maxDistanceDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDistanceDelta;
  }
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static Vector4 Min(Vector4 a, Vector4 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
  }
  static Vector4 Max(Vector4 a, Vector4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
  }
};

}  // namespace engine
