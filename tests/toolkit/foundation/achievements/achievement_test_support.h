/*
 * Gives achievement tests a real manager whose observed dialogue source, record kind and call
 * counts the test controls. The fixture builds the manager with its list and source already set.
 * AddMissingAchievements then pairs each listed achievement with a saved or new record, and the
 * observer hooks bind those records to the source. Notices sent through the source reach the
 * records, which ask for writes through the callbacks the manager handed them. The text builders
 * at the end produce the save JSON that tests write before start-up or compare with the file
 * afterwards.
 */
#pragma once
// A concrete achievement manager over the sample dialogue kind, a dialogue source, and a fixture
// with a world and a temporary data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/test_driver.h"
#include "tests/toolkit/foundation/save/save_test_support.h"
#include "toolkit/foundation/achievements/achievement_manager.h"
#include "toolkit/foundation/achievements/dialogue_achievement.h"

namespace orvan::testing {

// Holds the observer list in the open, so a test can check its size and order directly.
class TestDialogueSource : public IDialogue_Observable {
 public:
  std::vector<std::shared_ptr<IDialogue_Observer>>& IObservers() override { return observers; }
  std::vector<std::shared_ptr<IDialogue_Observer>> observers;
};

class TestAchievementManager : public AchievementManager {
 public:
  using AchievementManager::AddObservers;
  using AchievementManager::RemoveObservers;

  // Not owned. While it is null the observer hooks still count their calls but bind nothing.
  TestDialogueSource* source = nullptr;
  int addObserversCalls = 0;
  int removeObserversCalls = 0;
  // Mutable because Save is const and still has to count.
  mutable int writes = 0;

  // Walks every list and leaves each achievement with exactly one linked record. Running it again
  // finds the records pushed earlier by ID, so it adds no duplicates.
  void AddMissingAchievements() override {
    for (const auto& list : allAchievements) {
      for (const auto& achievement : list->allAchievements) {
        std::shared_ptr<AchievementProgress> record;
        if (achievementSave.TryGetAchievementProgress(achievement->ID(), record)) {
          // A record found in the save is attached to its achievement again and gets this
          // manager's callbacks, keeping its counters.
          record->LoadAchievementProgress(achievement, RecordSaveCallback(), RecordCompleteCallback());
        } else {
          record = std::make_shared<Dialogue_AchievementProgress>(achievement->ID(), achievement, RecordSaveCallback(),
                                                                  RecordCompleteCallback());
          // The save shares ownership of the new record, so the next lookup by this ID finds it.
          achievementSave.achievementProgresses.push_back(record);
        }
        // Both branches end here, so the achievement points at the same record object that the
        // save holds.
        achievement->LoadProgress(record);
      }
    }
  }
  void AddObservers() override {
    ++addObserversCalls;
    // The template overload is reachable only through the using declaration above, since this
    // override would otherwise hide the base's name.
    if (source) AddObservers<Dialogue_AchievementProgress>(static_cast<int>(AchievementType::Dialogue), *source);
  }
  void RemoveObservers() override {
    ++removeObserversCalls;
    if (source) RemoveObservers<Dialogue_AchievementProgress>(static_cast<int>(AchievementType::Dialogue), *source);
  }
  void Save() const override {
    // Counted before the base writes, so the number tells how often a write was asked for,
    // whatever its result.
    ++writes;
    AchievementManager::Save();
  }
};

// The id is stored as given, while ID() puts a prefix before it: "talk" is looked up and saved as
// "0_talk".
inline std::shared_ptr<Dialogue_Achievement> MakeDialogueAchievement(
    const std::string& id, std::vector<DialogueRequirement> requirements) {
  auto achievement = std::make_shared<Dialogue_Achievement>();
  achievement->id = id;
  achievement->achievementName = id;
  achievement->dialogueRequirements = std::move(requirements);
  return achievement;
}

using Callback = DialogueRequirement::DialogueCallbackType;

class AchievementFixture : public SaveFixture {
 protected:
  // The manager under its own object, woken and given its immediate step, not yet started.
  TestAchievementManager* MakeManager(std::vector<std::shared_ptr<Achievement>> achievements) {
    auto list = std::make_shared<AllAchievements>();
    list->allAchievements = std::move(achievements);
    engine::GameObject* object = engine::GameObject::Create("Achievements");
    // Kept inactive while the component is added, so the list and the source are in place before
    // the object is switched on.
    object->SetActive(false);
    auto* manager = object->AddComponent<TestAchievementManager>();
    manager->allAchievements = {list};
    manager->source = &source_;
    object->SetActive(true);
    manager->AwakeInit();
    return manager;
  }
  static void RunStart(TestAchievementManager* manager) { manager->StartRoutine(manager->StartInit()); }

  std::filesystem::path RecordFile() const { return Root() / "Achievements" / "AchievementSave.json"; }
  // A missing file yields a marker text, so a comparison fails with a readable message.
  std::string RecordText() const { return engine::FileSystem::ReadAllText(RecordFile()).value_or("<missing>"); }
  void WriteRecord(const std::string& json) const {
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(RecordFile().parent_path()));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(RecordFile(), kBom + json));
  }

  // Members are destroyed in reverse order, so this must stay declared before driver_.
  TestDialogueSource source_;  // outlives the world, whose teardown unbinds the records
  engine::TestDriver driver_;
};

// The saved text of one dialogue record.
inline std::string DialogueEntry(const std::string& achievementID, bool completed, const std::vector<int>& counters) {
  // For "0_a", false and {2, 1} the data part reads
  // {"achievementID":"0_a","completed":false,"dialogueProgress":[{"completed":2},{"completed":1}]}.
  // The outer "completed" is a flag, the inner ones are counts. The ID goes in unescaped, so it
  // must hold no quotes or backslashes.
  std::string text = R"({"type":"orvan.Dialogue_AchievementProgress","data":{"achievementID":")" + achievementID +
                     R"(","completed":)" + (completed ? "true" : "false") + R"(,"dialogueProgress":[)";
  for (size_t i = 0; i < counters.size(); ++i)
    text += (i ? "," : "") + std::string(R"({"completed":)") + std::to_string(counters[i]) + "}";
  return text + "]}}";
}

// Joins finished entries with commas and no spaces; an empty vector gives
// {"achievementProgresses":[]}.
inline std::string SaveText(const std::vector<std::string>& entries) {
  std::string text = R"({"achievementProgresses":[)";
  for (size_t i = 0; i < entries.size(); ++i) text += (i ? "," : "") + entries[i];
  return text + "]}";
}

}  // namespace orvan::testing
