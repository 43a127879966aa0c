#pragma once
// AchievementSave: the saved record of every achievement's progress, "Achievements/AchievementSave".
//
// The list is saved by reference, each entry tagged with its record class (see
// platform/engine/data/type_registry.h for the text form):
//   {"achievementProgresses":[{"type":"orvan.Dialogue_AchievementProgress",
//     "data":{"achievementID":"0_intro","completed":false,"dialogueProgress":[{"completed":1}]}}]}
// Tags are "<namespace>.<class>" and must never change once shipped.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/data/type_registry.h"
#include "toolkit/foundation/achievements/achievement_progress.h"

namespace orvan {

struct AchievementSave {
  std::vector<std::shared_ptr<AchievementProgress>> achievementProgresses;

  // Linear searches for the first entry with that id.
  bool HasAchievementProgress(const std::string& achievementID) const;
  bool TryGetAchievementProgress(const std::string& achievementID,
                                 std::shared_ptr<AchievementProgress>& achievementProgress) const;

  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("achievementProgresses", &AchievementSave::achievementProgresses));
  }
};

// Binds a record class to its tag; every class must be registered before the record is read.
template <class TProgress>
void RegisterAchievementProgress(const std::string& tag) {
  engine::json::TypeRegistry<AchievementProgress>::Shared().Register<TProgress>(tag);
}

}  // namespace orvan
