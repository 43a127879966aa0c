/*
 * Checks the seeded generator, the replaceable source of random bytes and the GUID text built from
 * such bytes. Fixed seeds make the range tests draw the same numbers on every run, so their
 * sampled results do not vary. Scripted bytes take the place of system randomness where an exact
 * result is expected. Tests that replace a shared generator or source keep the previous one and
 * put it back at the end.
 */
#include "platform/engine/data/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/engine/data/guid.h"

namespace engine {
namespace {

// Hands out the given bytes in turn, starting over when they run out.
class ScriptedBytes final : public RandomByteSource {
 public:
  // The list must not be empty, since Fill takes the position modulo its size.
  explicit ScriptedBytes(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  void Fill(std::span<std::uint8_t> out) override {
    // The position carries over between calls: with {1, 2, 3}, a request for four bytes gives 1,
    // 2, 3, 1 and the next request starts at 2.
    for (auto& b : out) b = bytes_[next_++ % bytes_.size()];
  }

 private:
  std::vector<std::uint8_t> bytes_;
  size_t next_ = 0;
};

TEST(Random, SameSeedGivesSameSequence) {
  Random a(42), b(42), c(43);
  std::vector<std::uint32_t> fromA, fromB, fromC;
  for (int i = 0; i < 16; ++i) {
    fromA.push_back(a.NextUInt());
    fromB.push_back(b.NextUInt());
    fromC.push_back(c.NextUInt());
  }
  EXPECT_EQ(fromA, fromB);
  EXPECT_NE(fromA, fromC);
  // Seeding again restarts the sequence from its first number, whatever was drawn before.
  a.SetSeed(42);
  EXPECT_EQ(a.NextUInt(), fromA[0]);
}

TEST(Random, IntRangeIsExclusiveAtTheTopAndCoversEveryValue) {
  Random random(7);
  std::set<int> seen;
  // Seven values are possible, -3 to 3. With 2000 draws, missing one by chance is practically
  // ruled out.
  for (int i = 0; i < 2000; ++i) {
    const int v = random.Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 7u);
}

TEST(Random, ReversedIntRangeIsMirroredAndEqualEndsGiveThatValue) {
  Random random(1);
  EXPECT_EQ(random.Range(5, 5), 5);
  struct Case {
    int a, b, low, high;  // expected values: low .. high, both included
  } cases[] = {{5, 2, 3, 5}, {1, 0, 1, 1}, {0, -3, -2, 0}, {10, 4, 5, 10}};
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = random.Range(c.a, c.b);
      ASSERT_GE(v, c.low) << c.a << ", " << c.b;
      ASSERT_LE(v, c.high) << c.a << ", " << c.b;
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.high - c.low + 1)) << c.a << ", " << c.b;
  }
  // Uniform: each of the three values of R(5, 2) near a third of the draws.
  std::map<int, int> counts;
  for (int i = 0; i < 30000; ++i) ++counts[random.Range(5, 2)];
  // The standard deviation of each count is about 82, so 600 leaves room for chance but not for a
  // real bias.
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, 10000, 600) << value;
  for (int i = 0; i < 100; ++i) {
    // The distance between these ends is 4294967295, which does not fit in an int, so the range
    // has to be computed in a wider or unsigned type.
    const int v = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(v, std::numeric_limits<int>::max());
    const int reversed = random.Range(std::numeric_limits<int>::max(), std::numeric_limits<int>::min());
    EXPECT_GT(reversed, std::numeric_limits<int>::min());
  }
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
  Random random(3);
  for (int i = 0; i < 2000; ++i) {
    // Unlike the int form, the float form may return either end, so both bounds are checked as
    // inclusive.
    const float v = random.Range(0.1f, 0.3f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.3f);
    const float reversed = random.Range(2.0f, -1.0f);
    ASSERT_GE(reversed, -1.0f);
    ASSERT_LE(reversed, 2.0f);
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
  }
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, SharedGeneratorCanBeReplacedAndReseeded) {
  auto previous = Random::SetShared(std::make_shared<Random>(9));
  const std::uint32_t first = Random::Shared().NextUInt();
  // The replacement was created with seed 9, so seeding it with 9 again must repeat its first
  // number.
  Random::Shared().SetSeed(9);
  EXPECT_EQ(Random::Shared().NextUInt(), first);
  Random::SetShared(previous);
}

TEST(CryptoRandom, ReadsTheInstalledSource) {
  auto previous = CryptoRandom::SetSource(std::make_shared<ScriptedBytes>(std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(CryptoRandom::Bytes(4), (std::vector<std::uint8_t>{1, 2, 3, 1}));
  CryptoRandom::SetSource(previous);
}

TEST(CryptoRandom, SystemSourceFillsLargeRequests) {
  // Used directly, so the result does not depend on which source CryptoRandom has installed.
  SystemRandomByteSource source;
  std::vector<std::uint8_t> bytes(1 << 20);
  source.Fill(bytes);
  // A megabyte of kernel randomness is not all zero.
  EXPECT_TRUE(std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b != 0; }));
}

TEST(Guid, FormatsVersionFourInLowerCase) {
  // All-zero and all-one bytes show which bits are fixed: the high half of byte 6 is always 4 and
  // the top two bits of byte 8 are always 10, so 00 becomes 80 and FF becomes BF.
  ScriptedBytes zeros({0x00});
  EXPECT_EQ(Guid::NewGuid(zeros), "00000000-0000-4000-8000-000000000000");
  ScriptedBytes ones({0xFF});
  EXPECT_EQ(Guid::NewGuid(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
  // The eight bytes are used twice to fill sixteen, which shows the byte order. Byte 6 turns from
  // CD into 4D and byte 8 from 01 into 81; the others appear unchanged.
  ScriptedBytes counting({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
  EXPECT_EQ(Guid::NewGuid(counting), "01234567-89ab-4def-8123-456789abcdef");
}

TEST(Guid, SystemGuidsDiffer) {
  const std::string a = Guid::NewGuid();
  // 32 hexadecimal digits and four hyphens.
  EXPECT_EQ(a.size(), 36u);
  EXPECT_NE(a, Guid::NewGuid());
}

}  // namespace
}  // namespace engine
