// 4x4 matrices for placement (translate, rotate, scale) and projection.
//
// Column vectors: a point p is transformed as M * p, so A * B applies B first.
// Storage is column-major (the layout the GPU upload expects).
#pragma once

#include <array>

#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"

namespace engine {

struct Matrix4x4 {
  std::array<float, 16> m{};  // m[col * 4 + row]

  static Matrix4x4 Identity();
  static Matrix4x4 Translate(Vector3 t);
  static Matrix4x4 Rotate(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  // Translation * rotation * scale: scale first, then rotate, then move.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Orthographic projection of the box onto clip space x, y, z in [-1, 1]; looking down +Z,
  // so nearPlane maps to -1 and farPlane to +1.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

  float operator()(int row, int col) const { return m[col * 4 + row]; }
  float& operator()(int row, int col) { return m[col * 4 + row]; }
  Vector4 GetColumn(int col) const;
  Vector4 GetRow(int row) const;

  float Determinant() const;
  // The inverse, or the zero matrix when the matrix is singular.
  Matrix4x4 Inverse() const;
  Matrix4x4 Transpose() const;

  // Full projective transform with the divide by w (w == 0 leaves the point undivided).
  Vector3 MultiplyPoint(Vector3 p) const;
  // Affine transform: ignores the bottom row, cheaper and exact for placement matrices.
  Vector3 MultiplyPoint3x4(Vector3 p) const;
  // Direction transform: rotation and scale, no translation.
  Vector3 MultiplyVector(Vector3 v) const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
  friend bool operator==(const Matrix4x4& a, const Matrix4x4& b) { return a.m == b.m; }
};

}  // namespace engine
