/*
 * Takes the highest streak as a baseline once the game is ready, then submits a score whenever a
 * streak change carries the highest value past it.
 */
#include "game/meta/leaderboard/highest_streak_reporter.h"

#include "game/match/spine/game_manager.h"
#include "game/meta/leaderboard/leaderboards_manager.h"

namespace zorp {

void HighestStreakReporter::OnEnable() {
  subscription_ = GameManager::onStreakChange->Subscribe(this, [this] { StreakChanged(); });
}

void HighestStreakReporter::Start() { StartRoutine(TakeSavedHighest()); }

engine::Routine HighestStreakReporter::TakeSavedHighest() {
  co_await engine::WaitUntil([] { return GameManager::Ready(); });
  reported_ = GameManager::HighestStreak();
}

void HighestStreakReporter::OnDisable() { GameManager::onStreakChange->Unsubscribe(subscription_); }

void HighestStreakReporter::StreakChanged() {
  const int highest = GameManager::HighestStreak();
  // With 7 in reported_, a highest of 7 sends nothing and 8 is sent once, since it becomes the new
  // mark.
  if (reported_ < 0 || highest <= reported_) return;
  reported_ = highest;
  LeaderboardsManager::SubmitScore(highest, leaderboardId);
}

}  // namespace zorp
