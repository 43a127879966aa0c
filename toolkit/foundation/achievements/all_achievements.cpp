/*
 * Reads the authored achievement list from its file and returns a list, never null, even when
 * reading or parsing fails.
 */
#include "toolkit/foundation/achievements/all_achievements.h"

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "toolkit/foundation/achievements/dialogue_achievement.h"

namespace orvan {

std::shared_ptr<AllAchievements> LoadAllAchievements(const std::filesystem::path& file) {
  // Must come before parsing, which finds the class of each entry by its tag.
  RegisterAchievementKind<Dialogue_Achievement>(Dialogue_Achievement::kTypeTag);
  engine::json::ReadReport report;
  const auto text = engine::FileSystem::ReadAllText(file);
  // Unreadable text skips parsing, so both kinds of failure end in the one error branch below.
  auto list = text ? engine::json::FromText<AllAchievements>(*text, &report) : std::nullopt;
  if (!list) {
    engine::Log::Error("Could not load achievements: \"" + file.string() + "\"");
    return std::make_shared<AllAchievements>();
  }
  for (const auto& tag : report.droppedTags)
    engine::Log::Warning("Dropped authored achievement of unknown kind \"" + tag + "\" in \"" + file.string() + "\"");
  return std::make_shared<AllAchievements>(std::move(*list));
}

}  // namespace orvan
