/*
 * Signs the player in to the games service and reports scores and completed achievements to it.
 * Both ways of being signed in, already authenticated or a successful answer, meet in SignedIn,
 * which sets the flag, publishes the name, raises the event and then catches up on achievements.
 * The authenticated flag decides whether scores and newly completed achievements are sent.
 * LoadConfig supplies the leaderboard id, and without it scores reach only the local observers.
 */
#include "game/meta/social/social_manager.h"

#include "platform/services/local_games_service.h"
#include "platform/services/stand_in_script.h"
#include "toolkit/foundation/achievements/achievement_manager.h"

namespace zorp {

engine::WorldLocal<engine::Ref<SocialManager>> SocialManager::Instance;
engine::WorldLocal<engine::Event<const std::string&>> SocialManager::onNameUpdated;
engine::WorldLocal<engine::Event<>> SocialManager::onAuthenticated;

namespace {
using engine::services::GamesService;
}  // namespace

void SocialManager::LoadConfig(const std::string& dataFolder) {
  // Read from the file itself: the stand-in's own reading falls back to a built-in id.
  const engine::json::Json object =
      engine::services::StandInReader::LoadObject(dataFolder, engine::services::GamesServiceConfig::kFile);
  // The id stays empty when the section or entry is absent or has the wrong type, so all those
  // cases end in the one warning below.
  std::string id;
  if (const auto boards = object.find("leaderboards"); boards != object.end() && boards->is_object())
    if (const auto it = boards->find("DoroDudevu"); it != boards->end() && it->is_string()) id = it->get<std::string>();
  if (id.empty()) {
    engine::Log::Warning("config/games_service.json has no leaderboard id for DoroDudevu; round scores are not reported");
    // Removing the entry drops an id from an earlier load, and SetLeaderboardScore then stops at
    // its failed lookup.
    leaderboards.erase(Leaderboards::DoroDudevu);
    return;
  }
  leaderboards[Leaderboards::DoroDudevu] = id;
}

void SocialManager::AwakeInit() { Instance = engine::Ref<SocialManager>(this); }

engine::Routine SocialManager::StartInit() {
  GamesService().Activate();
  // An existing session needs no sign-in request, so SignedIn is called directly instead of from
  // the answer.
  if (GamesService().IsAuthenticated()) {
    engine::Log::Info("Already Signed in");
    SignedIn();
    co_return;
  }
  // The answer may come after this manager is gone (the delete-save restart): then it is dropped.
  GamesService().Authenticate([self = engine::Ref<SocialManager>(this)](engine::services::SignInStatus status) {
    if (SocialManager* manager = self.Get()) manager->SignInStatus(status);
  });
  co_return;
}

void SocialManager::SignInStatus(engine::services::SignInStatus status) {
  if (status != engine::services::SignInStatus::Success) {
    // A failed sign-in also goes through SetName, so name listeners are told of it, but
    // onAuthenticated is not raised.
    SetName(kSignedOutName);
    return;
  }
  engine::Log::Info("Sign In Success");
  SignedIn();
}

void SocialManager::SignedIn() {
  // The flag is set before the events, so a listener that reports a score from its handler is not
  // turned away.
  authenticated = true;
  SetName(GamesService().DisplayName());
  onAuthenticated->Invoke();
  ReportCompletedAchievements();
}

void SocialManager::SetName(const std::string& dName) {
  // The name is stored before the event, so a listener that reads displayName sees the new one.
  displayName = dName;
  onNameUpdated->Invoke(dName);
}

void SocialManager::SetLeaderboardScore(Leaderboards leaderboard, int score) {
  // Observers hear each score first, even when the player is signed out or the board has no id.
  NotifyObservers(score);
  if (!authenticated) return;
  const auto it = leaderboards.find(leaderboard);
  if (it == leaderboards.end()) return;
  // The callback holds its own copy of the id, so it does not depend on the map entry when the
  // answer arrives.
  GamesService().ReportScore(score, it->second, [id = it->second](bool success) {
    if (!success) engine::Log::Warning("Leaderboard score report failed: " + id);
  });
}

void SocialManager::ShowLeaderboard() { GamesService().ShowLeaderboardUI(); }

void SocialManager::ShowAchievements() { GamesService().ShowAchievementsUI(); }

void SocialManager::OnEnable() {
  // The subscription is kept so that OnDisable can remove exactly this handler.
  completeSubscription_ = orvan::AchievementManager::onAchievementComplete().Subscribe(
      this, [this](orvan::AchievementProgress& progress) { AchievementManagerOnonAchievementComplete(progress); });
}

void SocialManager::OnDisable() { orvan::AchievementManager::onAchievementComplete().Unsubscribe(completeSubscription_); }

void SocialManager::AchievementManagerOnonAchievementComplete(orvan::AchievementProgress& progress) {
  // Achievements completed while signed out are not sent here; ReportCompletedAchievements picks
  // them up at sign-in.
  if (authenticated) ReportAchievement(progress);
}

void SocialManager::ReportAchievement(const orvan::AchievementProgress& progress) {
  // Progress without an achievement, or one not marked for the games service, is skipped.
  if (!progress.achievement || !progress.achievement->isGooglePlayAchievement) return;
  const std::string id = progress.achievement->googlePlayAchievementID;
  GamesService().ReportProgress(id, 100.0, [id](bool success) {
    engine::Log::Info("Achievement Logged: " + id);
    engine::Log::Info(std::string("Achievement Logged success: ") + (success ? "True" : "False"));
  });
}

// Goes through the whole progress dictionary at each sign-in and reports every completed entry,
// including those reported before. With no achievement manager there is nothing to go through, and
// empty entries are passed over.
void SocialManager::ReportCompletedAchievements() {
  orvan::AchievementManager* manager = orvan::AchievementManager::instance->Get();
  if (!manager) return;
  for (const auto& [id, progress] : manager->achievementsProgressDictionary)
    if (progress && progress->completed) ReportAchievement(*progress);
}

}  // namespace zorp
