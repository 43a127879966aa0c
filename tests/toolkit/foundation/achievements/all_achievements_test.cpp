/*
 * Checks loading an achievement list from JSON, from the good sample file down to damaged and
 * absent ones. Every load must return a usable list object, and the log tells the outcomes apart:
 * silence for a good file, one warning for an entry of unknown kind, one error for a file that
 * cannot be used.
 */
#include "toolkit/foundation/achievements/all_achievements.h"

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "toolkit/foundation/achievements/dialogue_achievement.h"

namespace orvan {
namespace {

using engine::CaptureSink;
using engine::LogLevel;

TEST(AllAchievements, LoadsTheShippedSampleList) {
  CaptureSink log;
  const auto list = LoadAllAchievements(std::filesystem::path(ZORP_SOURCE_DIR) / "data/achievements/sample_dialogue.json");
  EXPECT_TRUE(log.Entries().empty());
  ASSERT_EQ(list->allAchievements.size(), 2u);
  // The entry is held as a base pointer, so the cast also proves that the type name in the JSON
  // chose the right class.
  auto* listener = dynamic_cast<Dialogue_Achievement*>(list->allAchievements[1].get());
  ASSERT_TRUE(listener);
  EXPECT_EQ(listener->ID(), "0_good_listener");
  EXPECT_EQ(listener->AchievementName(), "Good Listener");
  ASSERT_EQ(listener->dialogueRequirements.size(), 2u);
  EXPECT_EQ(listener->dialogueRequirements[1].callbackType, DialogueRequirement::DialogueCallbackType::EndDialogue);
  EXPECT_EQ(listener->dialogueRequirements[1].dialogueID, "story");
  EXPECT_EQ(listener->dialogueRequirements[1].CompletionRequirement(), 2);
}

TEST(AllAchievements, UnknownKindsAreLeftOutAndBadFilesGiveAnEmptyList) {
  engine::testing::TemporaryFolder folder;
  const auto file = folder.path() / "list.json";
  ASSERT_TRUE(engine::FileSystem::WriteAllText(
      file, R"({"allAchievements":[{"type":"zorp.Unknown","data":{}},{"type":"orvan.Dialogue_Achievement","data":{"id":"x"}}]})"));
  {
    // A new sink for each load keeps its count apart from earlier messages.
    CaptureSink log;
    const auto list = LoadAllAchievements(file);
    // The unknown entry comes first, so this also shows that loading goes on past it.
    ASSERT_EQ(list->allAchievements.size(), 1u);
    EXPECT_EQ(list->allAchievements[0]->ID(), "0_x");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  }
  // An empty file, an array where an object is expected, and text cut off in the middle.
  for (const std::string text : {"", "[]", "{\"allAchievements\":["}) {
    ASSERT_TRUE(engine::FileSystem::WriteAllText(file, text));
    CaptureSink log;
    EXPECT_TRUE(LoadAllAchievements(file)->allAchievements.empty()) << text;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << text;
  }
  CaptureSink log;
  EXPECT_TRUE(LoadAllAchievements(folder.path() / "missing.json")->allAchievements.empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace orvan
