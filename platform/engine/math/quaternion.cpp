/*
 * Creates, converts and interpolates rotations stored as quaternions. Most operations normalise
 * their inputs first, and Normalized turns a degenerate quaternion into identity, so later steps
 * can count on unit length. Because q and -q describe the same rotation, comparisons and blends
 * look at the sign of the dot product. Angles are degrees at the interface and radians inside.
 */
#include "platform/engine/math/quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDeg2Rad = 0.017453292519943295f;
constexpr float kRad2Deg = 57.29577951308232f;

// Wraps degrees into [0, 360), mapping -0 and values that round up to 360 onto 0.
float WrapDegrees(float degrees) {
  // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 on the next line.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f || wrapped == 0.0f) wrapped = 0.0f;
  return wrapped;
}

// Quaternion of an orthonormal basis given as columns (right, up, forward).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
  // mRC is row R, column C of the rotation matrix.
  const float m00 = right.x, m01 = up.x, m02 = forward.x;
  const float m10 = right.y, m11 = up.y, m12 = forward.y;
  const float m20 = right.z, m21 = up.z, m22 = forward.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  // Pick the largest diagonal term so the square root stays well away from zero.
  if (trace > 0.0f) {
    // s is four times the component being solved for, here w, and dividing the sums or differences
    // by it yields the others. Identity has trace 3, so s = 4 and w = 1. For an orthonormal basis
    // the chosen branch keeps s at about 2 or more.
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const Quaternion qx = AngleAxis(xDegrees, Vector3::Right());
  const Quaternion qy = AngleAxis(yDegrees, Vector3::Up());
  const Quaternion qz = AngleAxis(zDegrees, Vector3::Forward());
  // EulerAngles takes apart this same product, so the two orders must change together.
  return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
  const Quaternion q = Normalized();
  // Rotation matrix terms of R = Ry * Rx * Rz that isolate each angle.
  const float m12 = 2.0f * (q.y * q.z - q.w * q.x);  // -sin(x)
  // Rounding can push the sine slightly past 1, where asin returns NaN.
  const float sinX = std::clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::fabs(sinX) < 0.99999f) {
    // asin yields -90..90, so other x angles return as an equivalent triple: Euler(100, 0, 0)
    // reads back as (80, 180, 180).
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  } else {
    // Looking straight up or down: y and z turn about the same axis, so put it all in y.
    ex = sinX > 0.0f ? 1.5707963267948966f : -1.5707963267948966f;
    // Only the combined turn can be recovered here: Euler(90, 30, 10) reads back as about (90, 20,
    // 0).
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0.0f;
  }
  return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.Normalized();
  if (unit.SqrMagnitude() == 0.0f) return Identity();
  // A quaternion stores half the angle: 90 degrees about Y gives y = w = sin(45 degrees) = 0.7071.
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  const Vector3 r = Vector3::Cross(up, f).Normalized();
  // No right vector exists when up is parallel to f, so the shortest turn from the forward axis is
  // used and up has no say.
  if (r.SqrMagnitude() == 0.0f) return FromToRotation(Vector3::Forward(), f);
  // The up vector is rebuilt from f and r, so the caller's up need not be perpendicular to
  // forward.
  return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
  const float d = Vector3::Dot(a, b);
  if (d < -0.999999f) {
    // Opposite directions: any axis perpendicular to a will do.
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    // If a lies along X, the first cross product vanishes and Y serves instead.
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle) and the last part is 1 + cos(angle); normalising that
  // pair gives the half-angle quaternion without trigonometry. Opposite vectors would make all
  // four parts zero, hence the branch above.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  // Rotations less than about 0.16 degrees apart count as equal, which RotateTowards relies on to
  // finish.
  if (d > 1.0f - 1e-6f) return 0.0f;
  return std::acos(d) * 2.0f * kRad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  a = a.Normalized();
  b = b.Normalized();
  float d = Dot(a, b);
  if (d < 0.0f) {
    // Negating b keeps its rotation but makes the blend take the shorter way round.
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    // Nearly equal: the arc is a straight line to float precision.
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  // Here d is between 0 and 0.9995, so sinTheta stays clear of zero. For rotations 90 degrees
  // apart theta is 45 degrees, and t = 0.5 gives both weights 0.3827 / 0.7071 = 0.541.
  const float theta = std::acos(d);
  const float sinTheta = std::sin(theta);
  const float wa = std::sin((1.0f - t) * theta) / sinTheta;
  const float wb = std::sin(t * theta) / sinTheta;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  // Follows the same arc as Slerp for unit inputs, without trigonometry but at uneven speed.
  // Inputs are not normalised, so a longer one weighs more.
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .Normalized();
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // A limit of 30 over an angle of 90 gives t = 1/3; the cap at 1 prevents overshoot. A negative
  // limit turns away from the target.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float sqr = Dot(q, q);
  if (sqr < 1e-20f) return Identity();
  // Dividing by the squared length also inverts non-unit quaternions: (0, 0, 0, 2) gives w = 2 / 4
  // = 0.5.
  return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

Quaternion Quaternion::Normalized() const {
  const float m = std::sqrt(Dot(*this, *this));
  // Written as a negated comparison so that a NaN length also ends in identity.
  if (!(m > 1e-10f)) return Identity();
  return {x / m, y / m, z / m, w / m};
}

}  // namespace engine
