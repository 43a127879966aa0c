// Unit quaternions for rotations.
//
// Left-handed frame (+X right, +Y up, +Z forward); a positive angle about an axis turns
// clockwise when looking along the axis. Euler angles are degrees applied Z, then X, then Y
// (q = qy * qx * qz), which keeps roll innermost as a camera or sprite expects.
#pragma once

#include "platform/engine/math/vector.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Rotation by the given degrees about each axis, applied Z then X then Y.
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Degrees about each axis, each in [0, 360), such that Euler(EulerAngles()) == *this.
  Vector3 EulerAngles() const;

  // Rotation of the given degrees about axis (normalised here; a zero axis gives identity).
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation turning +Z onto forward and +Y as close to up as possible. A zero forward gives
  // identity; an up parallel to forward falls back to the shortest turn from +Z.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // Shortest rotation taking direction from onto direction to.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees, 0..180, between two orientations.
  static float Angle(Quaternion a, Quaternion b);
  // Spherical interpolation along the shorter arc; t is clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear interpolation along the shorter arc; t is clamped to [0, 1].
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  // Turns from toward to by at most maxDegreesDelta (a negative delta turns away).
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
  static Quaternion Inverse(Quaternion q);

  // Unit length copy; a zero quaternion becomes identity.
  Quaternion Normalized() const;

  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // Rotates a vector.
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
  }
  // Same orientation, allowing for q and -q describing one rotation and for rounding.
  friend bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f || Dot(a, b) < -1.0f + 1e-6f; }
};

}  // namespace engine
