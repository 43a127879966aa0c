/*
 * Tests the achievement manager from its start step through saving to destruction, with scripted
 * dialogue notifications as the source of progress. A test may seed a record file, then builds a
 * manager over authored achievements, calls RunStart and steps the driver, because the write waits
 * for the end of the frame. Notifications change the records in memory and mark the manager for
 * saving, and the next step turns all pending changes into one write. Many checks compare the
 * file's whole text, which pins record order, flags and counts together.
 */
#include "toolkit/foundation/achievements/achievement_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "tests/toolkit/foundation/achievements/achievement_test_support.h"

namespace orvan::testing {
namespace {

using engine::CaptureSink;
using engine::LogLevel;

class AchievementManagerTest : public AchievementFixture {
 protected:
  void SetUp() override {
    AchievementFixture::SetUp();
    // One start completes intro. Chat needs two starts and one end, so it can stand half done: {2,
    // 0} means both starts seen and the end still missing. The saved ids carry a "0_" prefix.
    intro_ = MakeDialogueAchievement("intro", {{Callback::StartDialogue, "intro", 1}});
    chat_ = MakeDialogueAchievement("chat", {{Callback::StartDialogue, "chat", 2}, {Callback::EndDialogue, "chat", 1}});
  }
  std::shared_ptr<Dialogue_Achievement> intro_;
  std::shared_ptr<Dialogue_Achievement> chat_;
};

TEST_F(AchievementManagerTest, FirstStartCreatesEveryRecordAndWritesOnceAtTheEndOfTheFrame) {
  auto* manager = MakeManager({intro_, chat_});
  EXPECT_FALSE(*AchievementManager::loadedAchievements);
  RunStart(manager);
  EXPECT_TRUE(*AchievementManager::loadedAchievements);
  EXPECT_TRUE(manager->initialLoad());
  EXPECT_TRUE(manager->addedObservers());
  // The start step only marks the save; neither the count nor the file changes until the frame
  // ends.
  EXPECT_EQ(manager->writes, 0);
  EXPECT_FALSE(std::filesystem::exists(RecordFile()));

  driver_.Step();
  EXPECT_EQ(manager->writes, 1);
  // Each record holds one count per requirement, hence one zero for intro and two for chat.
  EXPECT_EQ(RecordText(), kBom + SaveText({DialogueEntry("0_intro", false, {0}), DialogueEntry("0_chat", false, {0, 0})}));
  driver_.StepFrames(3);
  EXPECT_EQ(manager->writes, 1) << "a frame without a change writes nothing";

  ASSERT_EQ(manager->achievementsProgressDictionary.size(), 2u);
  // Compares pointers: the achievement and the dictionary have to share one record, or progress
  // made through one would not show in the other.
  EXPECT_EQ(intro_->achievementProgress(), manager->achievementsProgressDictionary.at("0_intro"));
  EXPECT_EQ(source_.observers.size(), 2u);
}

TEST_F(AchievementManagerTest, ReconcilesTheSavedListWithTheAuthoredOne) {
  // The saved list has an id nobody authors any more, lacks intro, and holds chat with one of its
  // two starts.
  WriteRecord(SaveText({DialogueEntry("0_removed", false, {4}), DialogueEntry("0_chat", false, {1, 0})}));
  auto* manager = MakeManager({intro_, chat_});
  RunStart(manager);
  driver_.Step();
  // Saved order kept, new achievement appended, unknown id gone from the map and the file.
  EXPECT_EQ(RecordText(), kBom + SaveText({DialogueEntry("0_chat", false, {1, 0}), DialogueEntry("0_intro", false, {0})}));
  EXPECT_FALSE(manager->achievementsProgressDictionary.count("0_removed"));
  EXPECT_EQ(chat_->achievementProgress()->RetrieveProgress(0), 1);
  // Compares addresses, so the loaded record has to point at the authored requirement itself, not
  // at an equal copy.
  EXPECT_EQ(chat_->achievementProgress()->RetrieveRequirement(1), &chat_->dialogueRequirements[1]);
}

TEST_F(AchievementManagerTest, CompletionSetsTheFlagThenRaisesTheStaticEventThenTheAchievementsEvent) {
  auto* manager = MakeManager({intro_});
  RunStart(manager);
  driver_.Step();
  // Both handlers write to one list, so it shows their order as well as the state each of them
  // saw.
  std::vector<std::string> trace;
  AchievementManager::onAchievementComplete().Subscribe([&](AchievementProgress& record) {
    trace.push_back("static:" + record.achievementID + (record.completed ? ":done" : ":open"));
  });
  intro_->AddOnComplete([&] { trace.push_back(std::string("asset:") + (intro_->IsComplete() ? "done" : "open")); });

  source_.NotifyStartDialogue("intro");
  // The static handler already reads "done", which proves the flag was set before either event was
  // raised.
  EXPECT_EQ(trace, (std::vector<std::string>{"static:0_intro:done", "asset:done"}));
  EXPECT_TRUE(AchievementManager::IsAchievementComplete("0_intro"));
  EXPECT_FALSE(AchievementManager::IsAchievementComplete("0_unknown"));
  // No frame has ended since the notification, so the save is still pending.
  EXPECT_TRUE(manager->saveAchievementsOnThisFrame());
}

TEST_F(AchievementManagerTest, SeveralChangesInOneFrameGiveOneWriteHoldingThemAll) {
  auto* manager = MakeManager({intro_, chat_});
  RunStart(manager);
  driver_.Step();
  // The start step's own write is the baseline for the counts below.
  ASSERT_EQ(manager->writes, 1);

  int completions = 0;
  AchievementManager::onAchievementComplete().Subscribe([&](AchievementProgress&) { ++completions; });
  // Two starts before one step: the file goes straight to {2, 0} with a single further write.
  source_.NotifyStartDialogue("chat");
  source_.NotifyStartDialogue("chat");
  driver_.Step();
  EXPECT_EQ(manager->writes, 2);
  EXPECT_EQ(RecordText(), kBom + SaveText({DialogueEntry("0_intro", false, {0}), DialogueEntry("0_chat", false, {2, 0})}));

  source_.NotifyStartDialogue("intro");  // completes intro
  source_.NotifyEndDialogue("chat");     // completes chat
  // Chat stands at {2, 1} by now. Counting this start would save {3, 1} and might raise a third
  // completion.
  source_.NotifyStartDialogue("chat");   // ignored: complete
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(manager->writes, 2);
  driver_.Step();
  EXPECT_EQ(manager->writes, 3);
  EXPECT_EQ(RecordText(), kBom + SaveText({DialogueEntry("0_intro", true, {1}), DialogueEntry("0_chat", true, {2, 1})}));
}

TEST_F(AchievementManagerTest, UpdatesToACompletedRecordChangeNothing) {
  WriteRecord(SaveText({DialogueEntry("0_intro", true, {1})}));
  auto* manager = MakeManager({intro_});
  RunStart(manager);
  driver_.Step();
  EXPECT_TRUE(source_.observers.empty()) << "completed records are not bound";

  // The source has no observers here, so a notification would not reach the record; the test calls
  // it directly instead.
  auto record = std::dynamic_pointer_cast<Dialogue_AchievementProgress>(intro_->achievementProgress());
  int completions = 0;
  AchievementManager::onAchievementComplete().Subscribe([&](AchievementProgress&) { ++completions; });
  record->DialogueStarted("intro");
  // The count stays at 1 instead of rising to 2, so a finished record ignores progress even when
  // called directly.
  EXPECT_EQ(record->dialogueProgress[0].completed, 1);
  EXPECT_FALSE(manager->saveAchievementsOnThisFrame());
  EXPECT_EQ(completions, 0);
}

TEST_F(AchievementManagerTest, DisablingUnbindsAndEnablingBindsOnce) {
  auto* manager = MakeManager({intro_, chat_});
  manager->SetEnabled(false);  // before the start step: nothing to unbind
  manager->SetEnabled(true);
  // Enabling before the start step binds nothing, as the first binding belongs to the start step.
  EXPECT_EQ(manager->addObserversCalls, 0);
  RunStart(manager);
  EXPECT_EQ(source_.observers.size(), 2u);

  manager->SetEnabled(false);
  EXPECT_TRUE(source_.observers.empty());
  EXPECT_FALSE(manager->addedObservers());
  manager->SetEnabled(true);
  // The second call finds the manager already enabled and must not register the observers twice.
  manager->SetEnabled(true);
  EXPECT_EQ(source_.observers.size(), 2u);
  // One call from the start step and one from enabling again; the repeated enable adds none.
  EXPECT_EQ(manager->addObserversCalls, 2);
}

TEST_F(AchievementManagerTest, SecondStartStepDoesNothing) {
  auto* manager = MakeManager({intro_});
  RunStart(manager);
  RunStart(manager);
  // A second pass would bind again and could append a second intro record, so both counts have to
  // stay at 1.
  EXPECT_EQ(manager->addObserversCalls, 1);
  EXPECT_EQ(manager->achievementSave.achievementProgresses.size(), 1u);
}

TEST_F(AchievementManagerTest, AchievementCannotBeUncompleted) {
  auto* manager = MakeManager({intro_});
  RunStart(manager);
  source_.NotifyStartDialogue("intro");
  // Opened only now, so the exact comparison below covers just what UnComplete() logs.
  CaptureSink log;
  intro_->UnComplete();
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Achievement can't be Uncompleted"});
  EXPECT_TRUE(intro_->IsComplete());
}

TEST_F(AchievementManagerTest, UnreadableFileIsKeptBesideTheFreshOneWithAWarning) {
  // Valid JSON up to the point where it breaks off: neither the array nor the object is closed.
  const std::string damaged = "{\"achievementProgresses\":[";
  WriteRecord(damaged);
  CaptureSink log;
  auto* manager = MakeManager({intro_});
  RunStart(manager);
  const auto warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(RecordFile().string()), std::string::npos) << warnings[0];
  const auto kept = std::filesystem::path(RecordFile().string() + ".unreadable");
  // Read before the frame ends, so the damaged text is already set aside, unchanged, when the
  // fresh file is written.
  EXPECT_EQ(engine::FileSystem::ReadAllText(kept), kBom + damaged);
  driver_.Step();
  EXPECT_EQ(RecordText(), kBom + SaveText({DialogueEntry("0_intro", false, {0})}));
}

TEST_F(AchievementManagerTest, MissingFileStartsFreshWithoutAWarning) {
  CaptureSink log;
  RunStart(MakeManager({intro_}));
  // Checks every level, not only warnings: a first run without a file is normal and logs nothing.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AchievementManagerTest, DuplicateIdsKeepTheFirstRecord) {
  // The two entries differ in completion, so the open state checked below shows that the first one
  // won.
  WriteRecord(SaveText({DialogueEntry("0_intro", false, {0}), DialogueEntry("0_intro", true, {1})}));
  CaptureSink log;
  auto* manager = MakeManager({intro_});
  RunStart(manager);
  EXPECT_TRUE(manager->initialLoad());
  EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"Dropped duplicate achievement record \"0_intro\""});
  EXPECT_FALSE(intro_->IsComplete());
  // The duplicate also leaves the file, since the next write holds only the records that were
  // kept.
  driver_.Step();
  EXPECT_EQ(RecordText(), kBom + SaveText({DialogueEntry("0_intro", false, {0})}));
}

TEST_F(AchievementManagerTest, EntriesOfAnUnknownClassAreDroppedNotNulled) {
  // The unknown entry comes first and carries the same id as the good one, so it must neither take
  // the place of the real record nor make it look like a duplicate.
  WriteRecord(R"({"achievementProgresses":[{"type":"zorp.Gone_AchievementProgress","data":{"achievementID":"0_intro"}},)" +
              DialogueEntry("0_intro", false, {1}) + "]}");
  CaptureSink log;
  auto* manager = MakeManager({intro_});
  RunStart(manager);
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            std::vector<std::string>{"Dropped saved achievement record of unknown type \"zorp.Gone_AchievementProgress\""});
  // A size of 1 rules out an empty slot left where the dropped entry was.
  ASSERT_EQ(manager->achievementSave.achievementProgresses.size(), 1u);
  // A fresh record would start at 0, so the 1 can only come from the saved entry.
  EXPECT_EQ(intro_->achievementProgress()->RetrieveProgress(0), 1);
}

TEST_F(AchievementManagerTest, OnlyTheRecordedManagersDestructionClearsTheLoadedFlag) {
  auto* manager = MakeManager({intro_});
  RunStart(manager);
  engine::GameObject* other = engine::GameObject::Create("Other");
  // This second manager never runs its start step and is not the recorded instance, so destroying
  // it must leave the first one's flag and instance alone.
  other->AddComponent<TestAchievementManager>();
  engine::Object::DestroyImmediate(other);
  EXPECT_TRUE(*AchievementManager::loadedAchievements);
  EXPECT_EQ(AchievementManager::instance->Get(), manager);

  engine::Object::DestroyImmediate(&manager->gameObject());
  EXPECT_FALSE(*AchievementManager::loadedAchievements);
  EXPECT_FALSE(*AchievementManager::instance);
  std::shared_ptr<AchievementProgress> record;
  // With no recorded manager the lookup reports failure through its result.
  EXPECT_FALSE(AchievementManager::TryGetAchievementProgress("0_intro", record));
  driver_.Step();  // the end-of-frame hook of a destroyed manager is gone
}

TEST_F(AchievementManagerTest, TwoWorldsKeepTheirOwnStatics) {
  RunStart(MakeManager({intro_}));
  {
    // The new driver brings its own world, so the same statics read as unset inside this block.
    // Once it is gone, the first world's flag is still true.
    engine::TestDriver other;
    EXPECT_FALSE(*AchievementManager::loadedAchievements);
    EXPECT_FALSE(*AchievementManager::instance);
  }
  EXPECT_TRUE(*AchievementManager::loadedAchievements);
}

}  // namespace
}  // namespace orvan::testing
