#pragma once
// 3D simplex noise, mapped to about 0..1.
//
// Computed in double precision over the 12 edge gradients of a cube and the classic
// 256-entry permutation, so the same point always gives the same value on every machine.
#include <array>

namespace orvan {

class Noise {
 public:
  // About 0..1; exactly 0.5 at every point with integer coordinates.
  static float GetNoise(float pX, float pY, float pZ);

  // The 12 gradient directions: (±1, ±1, 0), (±1, 0, ±1), (0, ±1, ±1).
  static const std::array<std::array<int, 3>, 12> grad3;
  // The reference permutation of 0..255.
  static const std::array<int, 256> p;
  // `p` twice, so lookups of i + p[j] need no wrap: perm[i] = p[i & 255].
  static const std::array<int, 512> perm;
};

}  // namespace orvan
