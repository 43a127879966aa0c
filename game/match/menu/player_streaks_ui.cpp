/*
 * Copies the streak numbers from GameManager to two labels. Enabling shows them at once if the
 * manager is ready, which catches changes missed while disabled; otherwise the routine from Start
 * waits for readiness. Extra calls just rewrite the labels.
 */
#include "game/match/menu/player_streaks_ui.h"

#include "game/match/spine/game_manager.h"

namespace zorp {

void PlayerStreaksUI::OnEnable() {
  if (GameManager::Ready()) ShowStreaks();
  subscription_ = GameManager::onStreakChange->Subscribe(this, [this] { ShowStreaks(); });
}

void PlayerStreaksUI::OnDisable() { GameManager::onStreakChange->Unsubscribe(subscription_); }

void PlayerStreaksUI::Start() { StartRoutine(WaitForReady()); }

engine::Routine PlayerStreaksUI::WaitForReady() {
  co_await engine::WaitUntil([] { return GameManager::Ready(); });
  ShowStreaks();
}

void PlayerStreaksUI::ShowStreaks() {
  if (currentStreakText) currentStreakText->SetText(std::to_string(GameManager::CurrentStreak()));
  if (highestStreakText) highestStreakText->SetText(std::to_string(GameManager::HighestStreak()));
}

}  // namespace zorp
