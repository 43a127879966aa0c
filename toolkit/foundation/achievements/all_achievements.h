#pragma once
// AllAchievements: an authored list of achievements, kept as a data file.
//
// The file holds one object whose list is saved by reference, each entry tagged with its
// achievement class (see platform/engine/data/type_registry.h):
//   {"allAchievements":[{"type":"orvan.Dialogue_Achievement","data":{"id":"intro",...}}]}
// A game registers its achievement classes with RegisterAchievementKind before loading; the
// toolkit's own dialogue kind is always known.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/data/type_registry.h"
#include "toolkit/foundation/achievements/achievement.h"

namespace orvan {

struct AllAchievements {
  std::vector<std::shared_ptr<Achievement>> allAchievements;

  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("allAchievements", &AllAchievements::allAchievements));
  }
};

template <class TAchievement>
void RegisterAchievementKind(const std::string& tag) {
  engine::json::TypeRegistry<Achievement>::Shared().Register<TAchievement>(tag);
}

// The list in `file`. A missing or damaged file gives an empty list and an error log; entries of
// an unknown class are left out with a warning each.
std::shared_ptr<AllAchievements> LoadAllAchievements(const std::filesystem::path& file);

}  // namespace orvan
