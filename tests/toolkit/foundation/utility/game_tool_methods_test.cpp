/*
 * Checks the list and range helpers, above all Shuffle, whose randomness is made repeatable by
 * installing a byte source. Lists of up to 254 elements draw their swaps straight from those
 * bytes, while longer ones use them only to seed a generator. The source counts what it hands out,
 * which tells the two paths apart, and chi-square limits check that the results are spread evenly.
 * The source stays installed until it is replaced, so the fixture takes it out after each test.
 */
#include "toolkit/foundation/utility/game_tool_methods.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <numeric>
#include <sstream>

namespace orvan {
namespace {

// Cryptographic bytes for tests: a script first, then a seeded generator; counts every byte.
class ScriptedBytes final : public engine::RandomByteSource {
 public:
  // Without a script, the bytes depend on the seed alone, so equal seeds give equal shuffles.
  explicit ScriptedBytes(std::uint64_t seed, std::deque<std::uint8_t> script = {})
      : script_(std::move(script)), random_(seed) {}
  void Fill(std::span<std::uint8_t> out) override {
    for (auto& b : out) {
      if (!script_.empty()) {
        b = script_.front();
        script_.pop_front();
      } else {
        b = static_cast<std::uint8_t>(random_.NextUInt() >> 24);
      }
      ++drawn;
    }
  }
  size_t drawn = 0;
  bool ScriptUsedUp() const { return script_.empty(); }

 private:
  std::deque<std::uint8_t> script_;
  engine::Random random_;
};

class ShuffleTest : public ::testing::Test {
 protected:
  // Hands back the installed source so that a test can read its counters after the shuffle.
  // Installing again starts from a new source with a count of 0.
  std::shared_ptr<ScriptedBytes> Install(std::uint64_t seed, std::deque<std::uint8_t> script = {}) {
    auto source = std::make_shared<ScriptedBytes>(seed, std::move(script));
    engine::CryptoRandom::SetSource(source);
    return source;
  }
  void TearDown() override { engine::CryptoRandom::SetSource(nullptr); }

  static std::vector<int> Iota(int n) {
    std::vector<int> list(static_cast<size_t>(n));
    std::iota(list.begin(), list.end(), 0);
    return list;
  }
};

// Pearson's statistic of observed counts against an even spread.
double ChiSquare(const std::vector<int>& counts) {
  const double total = std::accumulate(counts.begin(), counts.end(), 0.0);
  const double expected = total / static_cast<double>(counts.size());
  double sum = 0.0;
  for (int c : counts) sum += (c - expected) * (c - expected) / expected;
  return sum;
}

TEST_F(ShuffleTest, SmallListsUseCryptographicBytesAndLargeOnesASeededGenerator) {
  struct Case {
    int size;
    bool cryptographic;
  };
  // 254 and 255 stand on the two sides of the switch between the paths.
  for (const Case c : {Case{2, true}, Case{254, true}, Case{255, false}, Case{600, false}}) {
    auto source = Install(7);
    auto list = Iota(c.size);
    GameToolMethods::Shuffle(list);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), Iota(c.size).begin())) << c.size;
    if (c.cryptographic) {
      // Only a lower bound holds, because a rejected byte is drawn again and adds to the count.
      EXPECT_GE(source->drawn, static_cast<size_t>(c.size - 1)) << c.size;  // one byte per swap at least
    } else {
      EXPECT_EQ(source->drawn, 8u) << c.size;  // only the generator's seed
    }
  }
}

TEST_F(ShuffleTest, EmptyAndSingleListsDrawNothingAndStayUnchanged) {
  for (int size : {0, 1}) {
    auto source = Install(1);
    auto list = Iota(size);
    GameToolMethods::Shuffle(list);
    EXPECT_EQ(list, Iota(size));
    EXPECT_EQ(source->drawn, 0u);
  }
}

TEST_F(ShuffleTest, BytesAboveTheLastFullMultipleAreRejected) {
  // For two elements the accepted bytes are 0..253 (2 x 127); 254 and 255 are drawn again.
  auto source = Install(1, {255, 254, 0});
  std::vector<int> list{10, 20};
  GameToolMethods::Shuffle(list);
  EXPECT_TRUE(source->ScriptUsedUp());
  // Two rejected bytes and one accepted byte for the single swap that two elements need.
  EXPECT_EQ(source->drawn, 3u);
  EXPECT_EQ(list, (std::vector<int>{20, 10}));  // k = 0 swaps the two

  // The highest byte that is still accepted. Taking 0 to 253 gives each remainder exactly 127
  // bytes, so neither order is favoured.
  source = Install(1, {253});  // 253 mod 2 = 1: the last element stays
  list = {10, 20};
  GameToolMethods::Shuffle(list);
  EXPECT_EQ(list, (std::vector<int>{10, 20}));
}

TEST_F(ShuffleTest, CryptographicPathMakesEveryPermutationEquallyLikely) {
  // The fixed seed makes the outcome the same on each run, so the statistical limit can't fail by
  // chance now and then.
  Install(12345);
  std::map<std::vector<int>, int> seen;
  constexpr int kRuns = 60000;
  for (int i = 0; i < kRuns; ++i) {
    auto list = Iota(3);
    GameToolMethods::Shuffle(list);
    ++seen[list];
  }
  // Three elements have 3! = 6 orders, and each is expected about 10000 times.
  ASSERT_EQ(seen.size(), 6u);
  std::vector<int> counts;
  for (const auto& [order, count] : seen) counts.push_back(count);
  EXPECT_LT(ChiSquare(counts), 20.5);  // 5 degrees of freedom, p = 0.001
}

TEST_F(ShuffleTest, GeneratorPathSpreadsEveryElementEvenly) {
  Install(99);
  // The shortest list that takes the generator path; it also divides evenly into five buckets, so
  // position 50 falls in bucket 0 and 254 in bucket 4.
  constexpr int kSize = 255;
  constexpr int kBuckets = 5;  // 51 positions each
  std::vector<int> firstElement(kBuckets, 0), lastElement(kBuckets, 0);
  // One source serves all runs, so each shuffle draws new seed bytes. About 1000 of the 5000 runs
  // should fall in each bucket.
  for (int run = 0; run < 5000; ++run) {
    auto list = Iota(kSize);
    GameToolMethods::Shuffle(list);
    const auto where = [&](int value) {
      return static_cast<int>(std::find(list.begin(), list.end(), value) - list.begin()) / (kSize / kBuckets);
    };
    ++firstElement[where(0)];
    ++lastElement[where(kSize - 1)];
  }
  EXPECT_LT(ChiSquare(firstElement), 18.5);  // 4 degrees of freedom, p = 0.001
  EXPECT_LT(ChiSquare(lastElement), 18.5);
}

TEST_F(ShuffleTest, GeneratorIsSeededFreshOnEveryCall) {
  Install(5);
  auto first = Iota(300);
  auto second = Iota(300);
  GameToolMethods::Shuffle(first);
  GameToolMethods::Shuffle(second);
  EXPECT_NE(first, second);  // a constant seed would repeat the order

  // Installing the same seed again starts the byte stream from the beginning, so this call sees
  // the bytes that the first shuffle saw.
  Install(5);
  auto replay = Iota(300);
  GameToolMethods::Shuffle(replay);
  EXPECT_EQ(replay, first);  // the same bytes give the same order
}

TEST(GameToolMethodsTest, MoveFirstToBack) {
  std::vector<int> list{1, 2, 3};
  GameToolMethods::MoveFirstToBack(list);
  EXPECT_EQ(list, (std::vector<int>{2, 3, 1}));
  // An empty list has no first element to move and must come back empty.
  std::vector<int> empty;
  GameToolMethods::MoveFirstToBack(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(GameToolMethodsTest, DisplayListWritesEachElementAndABlank) {
  std::ostringstream out;
  GameToolMethods::DisplayList(std::vector<int>{4, 5}, out);
  // The blank follows the last element too, before the line end.
  EXPECT_EQ(out.str(), "4 5 \n");
}

TEST(GameToolMethodsTest, RangeHelpers) {
  struct Case {
    engine::Vector2 range;
    float value;
    bool inside;
  };
  // Both ends belong to the range: 2 and 5 are inside, while 1.99 and 5.01 are not.
  for (const Case c : {Case{{2, 5}, 5.0f, true}, Case{{2, 5}, 5.01f, false}, Case{{2, 5}, 2.0f, true},
                       Case{{2, 5}, 1.99f, false}}) {
    EXPECT_EQ(GameToolMethods::InRange(c.range, c.value), c.inside) << c.value;
  }
  EXPECT_FLOAT_EQ(GameToolMethods::Difference({5, 2}), 3.0f);
  // The order of the ends does not matter; the distance comes out positive either way.
  EXPECT_FLOAT_EQ(GameToolMethods::Difference({2, 5}), 3.0f);
}

}  // namespace
}  // namespace orvan
