/*
 * Drives dialogue records directly, without a manager, and checks how notices turn into counters,
 * save requests and a single completion. A requirement counts a notice only if both the kind of
 * notice and the dialogue ID match, and the record completes once all its counters are full.
 * Further tests cover attaching a saved record to its achievement again and the order in which an
 * observable serves its observers.
 */
#include "toolkit/foundation/achievements/dialogue_achievement.h"

#include <gtest/gtest.h>

#include "tests/toolkit/foundation/achievements/achievement_test_support.h"

namespace orvan::testing {
namespace {

// A record outside any manager, counting its save requests and completions.
struct Probe {
  int saves = 0;
  int completions = 0;
  // The callbacks capture this probe by address, so the probe must stay in place for as long as
  // the record can be notified.
  std::shared_ptr<Dialogue_AchievementProgress> Make(const std::shared_ptr<Dialogue_Achievement>& achievement) {
    return std::make_shared<Dialogue_AchievementProgress>(
        achievement->ID(), achievement, [this] { ++saves; }, [this](AchievementProgress&) { ++completions; });
  }
};

TEST(DialogueAchievement, CountsMatchingStartsAndEnds) {
  auto achievement = MakeDialogueAchievement(
      "talk", {{Callback::StartDialogue, "a", 2}, {Callback::EndDialogue, "a", 1}, {Callback::StartDialogue, "b", 1}});
  EXPECT_EQ(achievement->ID(), "0_talk");
  Probe probe;
  auto record = probe.Make(achievement);
  ASSERT_EQ(record->dialogueProgress.size(), 3u);

  struct Step {
    bool start;
    std::string id;
    std::vector<int> counters;
    bool completed;
  };
  // With requirements start a twice, end a once and start b once, the second step changes nothing
  // because b ended rather than started. The fifth step fills the last counter and completes the
  // record; the sixth finds it complete and leaves the counters alone.
  const std::vector<Step> steps = {
      {true, "a", {1, 0, 0}, false},  {false, "b", {1, 0, 0}, false}, {true, "a", {2, 0, 0}, false},
      {false, "a", {2, 1, 0}, false}, {true, "b", {2, 1, 1}, true},   {true, "a", {2, 1, 1}, true},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    steps[i].start ? record->DialogueStarted(steps[i].id) : record->DialogueEnded(steps[i].id);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(record->RetrieveProgress(static_cast<int>(k)), steps[i].counters[k]) << i;
    EXPECT_EQ(record->completed, steps[i].completed) << i;
  }
  // Every update before completion asks for a write, even one that changed no counter.
  EXPECT_EQ(probe.saves, 5);
  // Completion is reported at the fifth step only; the sixth step neither reports it again nor
  // adds a sixth save.
  EXPECT_EQ(probe.completions, 1);
}

TEST(DialogueAchievement, WithoutRequirementsCompletesAtTheFirstNotice) {
  Probe probe;
  auto record = probe.Make(MakeDialogueAchievement("empty", {}));
  // The ID matches nothing, yet the notice still triggers the completion check, which an empty
  // list of requirements passes.
  record->DialogueEnded("anything");
  EXPECT_TRUE(record->completed);
  EXPECT_EQ(probe.completions, 1);
}

TEST(DialogueAchievement, ReattachingLinksCountersByPositionAndFitsTheirNumber) {
  auto achievement = MakeDialogueAchievement("x", {{Callback::StartDialogue, "a", 5}, {Callback::StartDialogue, "b", 5}});
  // One counter too few, the right number, and one too many. {3} becomes 3 and 0, while {3, 4, 9}
  // loses its 9.
  for (const std::vector<int>& saved : std::vector<std::vector<int>>{{3}, {3, 4}, {3, 4, 9}}) {
    Dialogue_AchievementProgress record;
    for (int count : saved) {
      Dialogue_AchievementProgress::DialogueProgress counter;
      counter.completed = count;
      record.dialogueProgress.push_back(counter);
    }
    // Empty callbacks will do here because no notice is sent to this record.
    record.LoadAchievementProgress(achievement, nullptr, nullptr);
    ASSERT_EQ(record.dialogueProgress.size(), 2u);
    EXPECT_EQ(record.RetrieveProgress(0), 3);
    EXPECT_EQ(record.RetrieveProgress(1), saved.size() > 1 ? 4 : 0);
    // Compares addresses: the counter refers to the element inside the achievement's own vector,
    // so changing that vector's size would move what the record points at.
    EXPECT_EQ(record.RetrieveRequirement(1), &achievement->dialogueRequirements[1]);
    EXPECT_EQ(record.RetrieveRequirement(1)->CompletionRequirement(), 5);
  }
}

TEST(DialogueAchievement, ObservableAddsRemovesAndNotifiesInOrder) {
  Probe probe;
  auto first = probe.Make(MakeDialogueAchievement("1", {{Callback::StartDialogue, "a", 3}}));
  auto second = probe.Make(MakeDialogueAchievement("2", {{Callback::StartDialogue, "a", 3}}));
  TestDialogueSource source;
  source.AddObserver(first);
  source.AddObserver(second);
  source.AddObserver(first);  // twice
  source.NotifyStartDialogue("a");
  // Listed twice, the first record hears one notice twice and reaches 2, still short of its 3.
  EXPECT_EQ(first->RetrieveProgress(0), 2);
  EXPECT_EQ(second->RetrieveProgress(0), 1);
  source.RemoveObserver(first);  // first occurrence only
  ASSERT_EQ(source.observers.size(), 2u);
  // Taking out the front entry leaves second, first, so the later copy of the first record keeps
  // listening.
  EXPECT_EQ(source.observers[0], std::shared_ptr<IDialogue_Observer>(second));
  source.NotifyStartDialogue("a");
  EXPECT_EQ(first->RetrieveProgress(0), 3);
}

}  // namespace
}  // namespace orvan::testing
