/*
 * Builds placement and projection matrices, combines and inverts them, and applies them to points
 * and directions. A new Matrix4x4 is all zeros, so the builders write just the elements that
 * differ from zero or from Identity. Most code addresses elements by row and column through
 * operator(), while Inverse works on the flat array. Results go into a fresh matrix, so the
 * operands stay intact.
 */
#include "platform/engine/math/matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Identity() {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i) r(i, i) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
  Matrix4x4 r = Identity();
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
  // The formulas below hold for unit quaternions; another length would mix scale into the
  // rotation. A zero quaternion normalises to identity and so gives no rotation.
  q = q.Normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 r = Identity();
  // For 90 degrees about Y, y = w = 0.7071, so yy = wy = 0.5. That gives r(0, 0) = 0, r(0, 2) = 1,
  // r(2, 0) = -1 and r(2, 2) = 0, which turns (0, 0, 1) into (1, 0, 0).
  r(0, 0) = 1.0f - 2.0f * (yy + zz);
  r(0, 1) = 2.0f * (xy - wz);
  r(0, 2) = 2.0f * (xz + wy);
  r(1, 0) = 2.0f * (xy + wz);
  r(1, 1) = 1.0f - 2.0f * (xx + zz);
  r(1, 2) = 2.0f * (yz - wx);
  r(2, 0) = 2.0f * (xz - wy);
  r(2, 1) = 2.0f * (yz + wx);
  r(2, 2) = 1.0f - 2.0f * (xx + yy);
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  r(3, 3) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 r = Rotate(rotation);
  // Scaling the columns of the rotation equals Rotate * Scale, and filling the last column
  // afterwards equals multiplying by Translate from the left. This saves two full matrix products.
  // The translation must stay out of the loop, or it would be scaled too.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= scale.x;
    r(row, 1) *= scale.y;
    r(row, 2) *= scale.z;
  }
  r(0, 3) = position.x;
  r(1, 3) = position.y;
  r(2, 3) = position.z;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane) {
  Matrix4x4 r = Identity();
  // Each axis is scaled to a length of 2 and then shifted to centre on 0. With left = 0 and right
  // = 800, x = 400 becomes 400 * 2 / 800 - 1 = 0. Opposite planes must differ, because their
  // distance is the divisor.
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (farPlane - nearPlane);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Vector4 Matrix4x4::GetColumn(int col) const { return {(*this)(0, col), (*this)(1, col), (*this)(2, col), (*this)(3, col)}; }

Vector4 Matrix4x4::GetRow(int row) const { return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)}; }

// Cofactor expansion written out: the 2x2 minors of the lower two rows are shared.
Matrix4x4 Matrix4x4::Inverse() const {
  // The index formulas suit column-major and row-major storage alike, since the inverse of a
  // transpose is the transpose of the inverse.
  const auto& a = m;
  std::array<float, 16> inv{};
  // inv collects the adjugate, the transposed matrix of signed 3x3 cofactors, which still has to
  // be divided by the determinant.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

  // The first column of the matrix times the first row of the adjugate gives the determinant from
  // cofactors already at hand. For a scale of (2, 4, 5), inv[0] = 4 * 5 * 1 = 20 and det = 2 * 20
  // = 40, so the first element of the result is 20 / 40 = 0.5.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 r;
  // r is still all zeros here. The test is for exactly zero, so a nearly singular matrix is still
  // inverted and can yield very large elements; an overflowed or NaN determinant also returns
  // zeros.
  if (det == 0.0f || !std::isfinite(det)) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

float Matrix4x4::Determinant() const {
  // Laplace expansion along the first row using 3x3 minors.
  auto minor3 = [this](int skipCol) {
    // The three remaining columns, kept in ascending order so that the signs of the expansion
    // hold: skipCol = 1 gives 0, 2, 3.
    int cols[3];
    for (int c = 0, k = 0; c < 4; ++c)
      if (c != skipCol) cols[k++] = c;
    const auto& s = *this;
    return s(1, cols[0]) * (s(2, cols[1]) * s(3, cols[2]) - s(2, cols[2]) * s(3, cols[1])) -
           s(1, cols[1]) * (s(2, cols[0]) * s(3, cols[2]) - s(2, cols[2]) * s(3, cols[0])) +
           s(1, cols[2]) * (s(2, cols[0]) * s(3, cols[1]) - s(2, cols[1]) * s(3, cols[0]));
  };
  const auto& s = *this;
  // Signs alternate along the row, starting with plus.
  return s(0, 0) * minor3(0) - s(0, 1) * minor3(1) + s(0, 2) * minor3(2) - s(0, 3) * minor3(3);
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
  // For a pure rotation this is also the inverse, at far less cost than Inverse.
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  // With w = 1 the translation column takes part. A matrix whose bottom row is 0, 0, 0, 1 gives
  // h.w = 1, and the result then agrees with MultiplyPoint3x4.
  const Vector4 h = *this * Vector4(p, 1.0f);
  if (h.w == 0.0f) return {h.x, h.y, h.z};
  return {h.x / h.w, h.y / h.w, h.z / h.w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
  const auto& s = *this;
  return {s(0, 0) * p.x + s(0, 1) * p.y + s(0, 2) * p.z + s(0, 3),
          s(1, 0) * p.x + s(1, 1) * p.y + s(1, 2) * p.z + s(1, 3),
          s(2, 0) * p.x + s(2, 1) * p.y + s(2, 2) * p.z + s(2, 3)};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  const auto& s = *this;
  // Equivalent to w = 0, which drops the last column. The result keeps the scale of the matrix and
  // is not normalised.
  return {s(0, 0) * v.x + s(0, 1) * v.y + s(0, 2) * v.z,
          s(1, 0) * v.x + s(1, 1) * v.y + s(1, 2) * v.z,
          s(2, 0) * v.x + s(2, 1) * v.y + s(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      // Row of a times column of b. The order of the factors matters: Translate * Rotate turns a
      // point about the origin and then moves it, while Rotate * Translate also turns the offset.
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, col);
      r(row, col) = sum;
    }
  return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
          a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

}  // namespace engine
