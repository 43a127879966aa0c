/*
 * Writes a list of base-class pointers to JSON text and reads it back, with a string tag beside
 * each entry's data deciding which derived class is rebuilt. The structs supply the sample
 * classes, and their Fields() tuples name the members that are written and read. The fixture puts
 * two of them into the shared registry before a test body runs. The tests then cover the round
 * trip, entries that cannot be rebuilt, and conflicting or missing registrations.
 */
#include "platform/engine/data/type_registry.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Progress {
  virtual ~Progress() = default;
  std::string achievementID;
  bool completed = false;
  static constexpr auto Fields() {
    return std::make_tuple(Field("achievementID", &Progress::achievementID), Field("completed", &Progress::completed));
  }
};

struct Counter {
  int count = 0;
  static constexpr auto Fields() { return std::make_tuple(Field("count", &Counter::count)); }
};

// The inherited fields are concatenated first, so achievementID and completed precede counter in
// the JSON. The round-trip test compares exact text and fails if this order changes.
struct StreakProgress : Progress {
  Counter counter;
  static constexpr auto Fields() {
    return std::tuple_cat(Progress::Fields(), std::make_tuple(Field("counter", &StreakProgress::counter)));
  }
};

struct GamesProgress : Progress {
  Counter games;
  static constexpr auto Fields() {
    return std::tuple_cat(Progress::Fields(), std::make_tuple(Field("games", &GamesProgress::games)));
  }
};

struct ProgressSave {
  std::vector<std::shared_ptr<Progress>> progresses;
  static constexpr auto Fields() { return std::make_tuple(Field("progresses", &ProgressSave::progresses)); }
};

class TypeRegistryTest : public ::testing::Test {
 protected:
  // Runs before each test against the same shared registry, so the pairs are registered repeatedly
  // within one process. That works because repeating an identical pair does not throw.
  void SetUp() override {
    auto& registry = json::TypeRegistry<Progress>::Shared();
    registry.Register<StreakProgress>("StreakProgress");
    registry.Register<GamesProgress>("GamesProgress");
  }
};

TEST_F(TypeRegistryTest, RoundTripsEachEntryAsItsOwnClass) {
  ProgressSave save;
  auto streak = std::make_shared<StreakProgress>();
  streak->achievementID = "100_a";
  streak->counter.count = 3;
  auto games = std::make_shared<GamesProgress>();
  games->achievementID = "101_b";
  games->completed = true;
  games->games.count = 10;
  save.progresses = {streak, games};

  const std::string text = json::ToText(save);
  EXPECT_EQ(text,
            R"({"progresses":[{"type":"StreakProgress","data":{"achievementID":"100_a","completed":false,"counter":{"count":3}}},)"
            R"({"type":"GamesProgress","data":{"achievementID":"101_b","completed":true,"games":{"count":10}}}]})");

  const auto back = json::FromText<ProgressSave>(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->progresses.size(), 2u);
  // The list holds base pointers, so the cast proves which class was built. It compiles because
  // Progress has a virtual destructor.
  auto* backStreak = dynamic_cast<StreakProgress*>(back->progresses[0].get());
  auto* backGames = dynamic_cast<GamesProgress*>(back->progresses[1].get());
  ASSERT_TRUE(backStreak);
  ASSERT_TRUE(backGames);
  EXPECT_EQ(backStreak->counter.count, 3);
  EXPECT_TRUE(backGames->completed);
  EXPECT_EQ(backGames->games.count, 10);
}

TEST_F(TypeRegistryTest, DropsEntriesWithoutAKnownTagAndReportsThem) {
  // Of the six entries, "Removed" is an unknown tag, {"data":{}} has no tag and 7 is not an
  // object, so three are dropped. The two untagged ones are reported as empty strings.
  const std::string text =
      R"({"progresses":[{"type":"Removed","data":{"achievementID":"x"}},)"
      R"({"type":"GamesProgress","data":{"achievementID":"keep"}},)"
      R"({"data":{}},7,{"type":"StreakProgress"},{"type":"StreakProgress","data":[1]}]})";
  json::ReadReport report;
  const auto back = json::FromText<ProgressSave>(text, &report);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->progresses.size(), 3u);
  EXPECT_EQ(back->progresses[0]->achievementID, "keep");
  // Entries without data, or with data of the wrong shape, keep their defaults.
  EXPECT_TRUE(dynamic_cast<StreakProgress*>(back->progresses[1].get()));
  EXPECT_EQ(back->progresses[2]->achievementID, "");
  EXPECT_EQ(report.droppedTags, (std::vector<std::string>{"Removed", "", ""}));
}

TEST_F(TypeRegistryTest, RegistrationIsIdempotentButTagsStayUnique) {
  auto& registry = json::TypeRegistry<Progress>::Shared();
  EXPECT_NO_THROW(registry.Register<StreakProgress>("StreakProgress"));
  // The tag is already taken by another class here; on the next line the class already has another
  // tag.
  EXPECT_THROW(registry.Register<GamesProgress>("StreakProgress"), std::logic_error);
  EXPECT_THROW(registry.Register<GamesProgress>("OtherName"), std::logic_error);
}

TEST_F(TypeRegistryTest, WritingAnUnregisteredClassThrows) {
  // Inherits Progress::Fields(), so it compiles, and the missing registration shows up at run
  // time.
  struct Unregistered : Progress {};
  ProgressSave save;
  save.progresses = {std::make_shared<Unregistered>()};
  EXPECT_THROW(json::ToText(save), std::logic_error);
}

}  // namespace
}  // namespace engine
