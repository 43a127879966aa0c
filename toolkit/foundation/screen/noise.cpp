/*
 * Finds the skewed grid cell that holds the point, picks the tetrahedron of that cell around it,
 * and sums the contributions of its four corners. Each corner's gradient comes from hashing its
 * cell coordinates through the permutation table. The tables are constant after start-up, so the
 * result depends on the input alone.
 */
#include "toolkit/foundation/screen/noise.h"

#include <cmath>

#include "platform/engine/math/noise_permutation.h"

namespace orvan {

const std::array<std::array<int, 3>, 12> Noise::grad3 = {{
    {1, 1, 0}, {-1, 1, 0}, {1, -1, 0}, {-1, -1, 0},
    {1, 0, 1}, {-1, 0, 1}, {1, 0, -1}, {-1, 0, -1},
    {0, 1, 1}, {0, -1, 1}, {0, 1, -1}, {0, -1, -1},
}};

const std::array<int, 256> Noise::p = engine::kNoisePermutation;

namespace {

std::array<int, 512> DoublePermutation() {
  std::array<int, 512> doubled{};
  for (int i = 0; i < 512; ++i) doubled[i] = Noise::p[i & 255];
  return doubled;
}

constexpr double kSkew = 1.0 / 3.0;
constexpr double kUnskew = 1.0 / 6.0;

// One corner's share: (0.6 - r²)⁴ (g · r) inside the corner's sphere of influence, else 0.
double Corner(int gradientIndex, double x, double y, double z) {
  double t = 0.6 - x * x - y * y - z * z;
  // Must come before the squaring, which would turn a negative value positive and let distant
  // corners contribute.
  if (t <= 0.0) return 0.0;
  t *= t;
  const auto& g = Noise::grad3[gradientIndex];
  return t * t * (g[0] * x + g[1] * y + g[2] * z);
}

}  // namespace

// Defined after `p` because it is filled from `p`, and this file's objects are initialised in
// order of definition.
const std::array<int, 512> Noise::perm = DoublePermutation();

float Noise::GetNoise(float pX, float pY, float pZ) {
  const double xin = pX, yin = pY, zin = pZ;

  // Skew the input space to find the simplex cell (i, j, k) holding the point.
  const double s = (xin + yin + zin) * kSkew;
  // floor, because a plain cast rounds toward zero: -0.25 must fall in cell -1, not 0.
  const int i = static_cast<int>(std::floor(xin + s));
  const int j = static_cast<int>(std::floor(yin + s));
  const int k = static_cast<int>(std::floor(zin + s));
  // Unskews the cell's origin back to input space, so x0, y0 and z0 are the point's offsets from
  // the first corner.
  const double t = (i + j + k) * kUnskew;
  const double x0 = xin - (i - t);
  const double y0 = yin - (j - t);
  const double z0 = zin - (k - t);

  // Which of the six tetrahedra of the cell: offsets of the second and third corners.
  int i1, j1, k1, i2, j2, k2;
  // The path from first to last corner steps along the largest offset, then the middle, then the
  // smallest. Offsets (0.5, 0.2, 0.3) give (1, 0, 0), then (1, 0, 1).
  if (x0 >= y0) {
    if (y0 >= z0) {
      i1 = 1; j1 = 0; k1 = 0; i2 = 1; j2 = 1; k2 = 0;
    } else if (x0 >= z0) {
      i1 = 1; j1 = 0; k1 = 0; i2 = 1; j2 = 0; k2 = 1;
    } else {
      i1 = 0; j1 = 0; k1 = 1; i2 = 1; j2 = 0; k2 = 1;
    }
  } else {
    if (y0 < z0) {
      i1 = 0; j1 = 0; k1 = 1; i2 = 0; j2 = 1; k2 = 1;
    } else if (x0 < z0) {
      i1 = 0; j1 = 1; k1 = 0; i2 = 0; j2 = 1; k2 = 1;
    } else {
      i1 = 0; j1 = 1; k1 = 0; i2 = 1; j2 = 1; k2 = 0;
    }
  }

  // Each unit step in the skewed grid also shifts all three axes by -1/6 in input space, so one,
  // two or three steps add back 1/6, 2/6 or 3/6.
  const double x1 = x0 - i1 + kUnskew, y1 = y0 - j1 + kUnskew, z1 = z0 - k1 + kUnskew;
  const double x2 = x0 - i2 + 2.0 * kUnskew, y2 = y0 - j2 + 2.0 * kUnskew, z2 = z0 - k2 + 2.0 * kUnskew;
  const double x3 = x0 - 1.0 + 3.0 * kUnskew, y3 = y0 - 1.0 + 3.0 * kUnskew, z3 = z0 - 1.0 + 3.0 * kUnskew;

  // Wraps the cell to the table, for negative cells too (-1 becomes 255), so the pattern repeats
  // every 256 cells.
  const int ii = i & 255, jj = j & 255, kk = k & 255;
  const int gi0 = perm[ii + perm[jj + perm[kk]]] % 12;
  const int gi1 = perm[ii + i1 + perm[jj + j1 + perm[kk + k1]]] % 12;
  const int gi2 = perm[ii + i2 + perm[jj + j2 + perm[kk + k2]]] % 12;
  // The largest possible index is 255 + 1 + 255 = 511, the last entry of `perm`.
  const int gi3 = perm[ii + 1 + perm[jj + 1 + perm[kk + 1]]] % 12;

  const double n = Corner(gi0, x0, y0, z0) + Corner(gi1, x1, y1, z1) + Corner(gi2, x2, y2, z2) +
                   Corner(gi3, x3, y3, z3);
  // 32 scales the sum to about -1..1, and the rest maps it to 0..1. At (0, 0, 0) the first
  // corner's dot product is 0 and the others are out of reach, so the result is 0.5.
  return static_cast<float>((32.0 * n + 1.0) / 2.0);
}

}  // namespace orvan
