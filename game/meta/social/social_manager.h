#pragma once
// SocialManager: the game's side of the store's games service. Its start step activates the
// service and reports an existing sign-in at once, or starts a sign-in without waiting for it.
// It keeps the local player's display name ("You" until a sign-in succeeds; every outcome sets it
// and raises onNameUpdated), reports completed achievements that the games service knows and the
// lick score of each round, opens the service's built-in screens, and is the lick source of the
// lick achievements (notified signed in or not).
//
// After a sign-in every achievement already completed is reported once, so one completed while
// signed out is not lost. A score report the service refuses logs a warning.
//
// The service's leaderboard ids come from data/config/games_service.json (LoadConfig); a missing
// one gives one warning and its scores go nowhere.
#include <map>
#include <string>
#include <vector>

#include "game/meta/achievements/achievement_sources.h"
#include "platform/engine/core.h"
#include "platform/services/games_service.h"
#include "toolkit/foundation/managers/base_manager.h"

namespace orvan {
class AchievementProgress;
}

namespace zorp {

class SocialManager : public orvan::BaseManager, public achievements::ILicks_Observable {
 public:
  enum class Leaderboards : int32_t { DoroDudevu = 0 };
  static constexpr const char* kSignedOutName = "You";

  static engine::WorldLocal<engine::Ref<SocialManager>> Instance;
  static engine::WorldLocal<engine::Event<const std::string&>> onNameUpdated;
  static engine::WorldLocal<engine::Event<>> onAuthenticated;

  bool authenticated = false;
  std::string displayName = kSignedOutName;
  std::map<Leaderboards, std::string> leaderboards;

  void LoadConfig(const std::string& dataFolder);

  void AwakeInit() override;
  engine::Routine StartInit() override;

  void SetLeaderboardScore(Leaderboards leaderboard, int score);
  void ShowLeaderboard();
  void ShowAchievements();
  void SetName(const std::string& dName);
  void SignInStatus(engine::services::SignInStatus status);

  ILicks_Observable* LicksObservable() override { return this; }
  std::vector<achievements::ILicks_Observer*>& ILicksObservers() override { return licksObservers_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SignedIn();
  void AchievementManagerOnonAchievementComplete(orvan::AchievementProgress& progress);
  void ReportAchievement(const orvan::AchievementProgress& progress);
  void ReportCompletedAchievements();

  std::vector<achievements::ILicks_Observer*> licksObservers_;
  engine::SubscriptionId completeSubscription_ = 0;
};

}  // namespace zorp
