#pragma once
// Achievement: an authored goal of one kind, and a task (complete when its progress record is).
//
// A game adds kinds by deriving from Achievement (each with its kind number) and from
// AchievementProgress. The manager links each achievement to its record at start
// (LoadProgress); the link is weak, so an achievement whose manager is gone reads as not
// complete.
#include <memory>
#include <string>
#include "platform/engine/data/json.h"
#include "toolkit/foundation/tasks/itask.h"

namespace orvan {

class AchievementProgress;

class Achievement : public ITask {
 public:
  std::string id;
  std::string achievementName;
  std::string description;
  bool isSteamAchievement = false;
  std::string steamAchievementID;
  bool isAppleAppstoreAchievement = false;
  std::string appleAppstoreAchievementID;
  bool isGooglePlayAchievement = false;
  std::string googlePlayAchievementID;

  // The kind number in decimal, "_", then id: kind 101 with id abc is "101_abc". The key of the
  // achievement in the manager and of its saved record.
  std::string ID() const { return std::to_string(achievementType()) + "_" + id; }
  const std::string& AchievementName() const { return achievementName; }
  const std::string& Description() const { return description; }
  const std::string& SteamAchievementID() const { return steamAchievementID; }
  const std::string& AppleAppstoreAchievementID() const { return appleAppstoreAchievementID; }
  const std::string& GooglePlayAchievementID() const { return googlePlayAchievementID; }

  // Raises OnComplete; the record is the one that completes, not the achievement.
  void Complete() override;
  // An achievement stays complete: logs "Achievement can't be Uncompleted" and changes nothing.
  void UnComplete() override;
  // The linked record's completed flag; false while no record is linked.
  bool IsComplete() override;

  virtual int achievementType() const = 0;

  void LoadProgress(const std::shared_ptr<AchievementProgress>& achievementProgress);
  std::shared_ptr<AchievementProgress> achievementProgress() const { return achievementProgress_.lock(); }

  // The authored members, for achievement lists kept as data (all_achievements.h).
  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("id", &Achievement::id),
                           engine::Field("achievementName", &Achievement::achievementName),
                           engine::Field("description", &Achievement::description),
                           engine::Field("isSteamAchievement", &Achievement::isSteamAchievement),
                           engine::Field("steamAchievementID", &Achievement::steamAchievementID),
                           engine::Field("isAppleAppstoreAchievement", &Achievement::isAppleAppstoreAchievement),
                           engine::Field("appleAppstoreAchievementID", &Achievement::appleAppstoreAchievementID),
                           engine::Field("isGooglePlayAchievement", &Achievement::isGooglePlayAchievement),
                           engine::Field("googlePlayAchievementID", &Achievement::googlePlayAchievementID));
  }

 private:
  std::weak_ptr<AchievementProgress> achievementProgress_;
};

}  // namespace orvan
