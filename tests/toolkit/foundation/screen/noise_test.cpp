#include "toolkit/foundation/screen/noise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace orvan {
namespace {

TEST(NoiseTest, PermutationTablesAreWellFormed) {
  const std::set<int> values(Noise::p.begin(), Noise::p.end());
  EXPECT_EQ(values.size(), 256u);
  EXPECT_EQ(*values.begin(), 0);
  EXPECT_EQ(*values.rbegin(), 255);
  EXPECT_EQ((std::vector<int>(Noise::p.begin(), Noise::p.begin() + 8)),
            (std::vector<int>{151, 160, 137, 91, 90, 15, 131, 13}));
  for (int i = 0; i < 512; ++i) ASSERT_EQ(Noise::perm[i], Noise::p[i & 255]);
}

// Integer points whose coordinates sum to a multiple of 3 are corners of the skewed lattice,
// where every corner's contribution vanishes. Other integer points lie inside a simplex and do
// not give one half: "one half at every integer point" would contradict the skewed-simplex
// algorithm, and the algorithm is what this noise keeps.
TEST(NoiseTest, LatticeCornersGiveOneHalf) {
  for (int x = -3; x <= 3; ++x)
    for (int y = -2; y <= 2; ++y)
      for (int z : {-300, 0, 1, 257}) {
        const int shifted = z - ((x + y + z) % 3);  // move z so that x + y + z is a multiple of 3
        EXPECT_FLOAT_EQ(Noise::GetNoise(x, y, shifted), 0.5f) << x << "," << y << "," << shifted;
      }
  EXPECT_NEAR(Noise::GetNoise(1, 0, 0), 0.12f, 1e-4f);
  EXPECT_NEAR(Noise::GetNoise(0, 1, 0), 0.88f, 1e-4f);
}

TEST(NoiseTest, ValuesStayInRangeVaryAndAreSmooth) {
  float low = 1.0f, high = 0.0f;
  double sum = 0.0;
  int count = 0;
  float largestJump = 0.0f;
  for (int i = 0; i < 40; ++i) {
    for (int j = 0; j < 40; ++j) {
      const float x = i * 0.173f, y = j * 0.219f, z = 0.37f;
      const float value = Noise::GetNoise(x, y, z);
      low = std::min(low, value);
      high = std::max(high, value);
      sum += value;
      ++count;
      largestJump = std::max(largestJump, std::fabs(Noise::GetNoise(x + 0.001f, y, z) - value));
    }
  }
  EXPECT_GE(low, 0.0f);
  EXPECT_LE(high, 1.0f);
  EXPECT_GT(high - low, 0.5f);                 // real variation, not a constant
  EXPECT_NEAR(sum / count, 0.5, 0.05);         // centred on one half
  EXPECT_LT(largestJump, 0.02f);               // continuous: a tiny move changes little
  EXPECT_EQ(Noise::GetNoise(1.3f, -2.7f, 0.4f), Noise::GetNoise(1.3f, -2.7f, 0.4f));
}

}  // namespace
}  // namespace orvan
