/*
 * Drives the round timer, the ready-up countdown and the score labels by setting texts, animator
 * parameters and sounds. The two timers are told what to show by their callers, while a score
 * label subscribes to the tongue's score event from enable to disable and rolls its number towards
 * each new score. Texts, animators and sounds are tested before use, so a panel with some of them
 * unset still runs the rest.
 */
#include "game/match/play/match_hud.h"

#include "game/match/play/score_count_up.h"
#include "game/match/play/tongue_behaviour.h"

namespace zorp {

// --- round timer ----------------------------------------------------------------------------------

void GameTimerUI::SetTimerEnding(bool value) {
  timerEnding_ = value;
  if (animator) animator->SetBool("timerEnding", value);
}

void GameTimerUI::SetTimer(const std::string& time) {
  if (timerText) timerText->SetText(time);
}

void GameTimerUI::SetTimer(int minute, int seconds, const std::string& time) {
  SetTimer(time);
  // With the default threshold of 10, 0:11 returns here and 0:10 goes on; 1:05 returns because of
  // its minute.
  if (minute > 0 || seconds > timerEndingThreshold) return;
  SetTimerEnding(true);
  // Triggered on each call within the last seconds, whereas playingSFX_ lets the ticking sound
  // start once per round.
  if (animator) animator->SetTrigger("Countdown");
  if (!playingSFX_) {
    playingSFX_ = true;
    if (timerSFX) timerSFX->PlayAudio();
  }
}

void GameTimerUI::TimesUp() {
  if (timerSFX) timerSFX->StopAudio();
  SetTimer("Out Of Zorp!");
  SetTimerEnding(false);
  playingSFX_ = false;  // the ticking plays again next round
  if (timerCompleteSFX) timerCompleteSFX->PlayAudio();
}

void GameTimerUI::OnDisable() {
  if (timerSFX) timerSFX->StopAudio();
  if (timerCompleteSFX) timerCompleteSFX->StopAudio();
  OrvanUIPanel::OnDisable();
}

// --- ready-up countdown ---------------------------------------------------------------------------

void ReadyUpTimerUI::SetShowTimer(bool value) {
  showTimer_ = value;
  if (animator) animator->SetBool("showTimer", value);
}

void ReadyUpTimerUI::StartTimer(int withRoundInfo) {
  // A negative round number means a countdown without the round label.
  if (withRoundInfo >= 0) {
    if (round_info) round_info->SetText("Round\n" + std::to_string(withRoundInfo));
    if (animator) animator->SetBool("showTimerInfo", true);
  } else if (animator) {
    animator->SetBool("showTimerInfo", false);
  }
  SetShowTimer(true);
  if (animator) animator->SetTrigger("StartTimer");
}

// --- score labels ---------------------------------------------------------------------------------

void ScoreUI::OnEnable() {
  subscription_ = TongueBehaviour::onScoreChanged->Subscribe(this, [this](int player, int score) { OnScoreChanged(player, score); });
}

void ScoreUI::OnDisable() { TongueBehaviour::onScoreChanged->Unsubscribe(subscription_); }

void ScoreUI::OnScoreChanged(int player, int score) {
  engine::Log::Info("Player: " + std::to_string(player) + " | Score: " + std::to_string(score));
  if (player != playerNumber) return;
  // A score that arrives during a roll replaces it. The new roll starts from displayedScore_, the
  // value now on the label: if 4 is showing on the way to 10 and 12 arrives, it runs from 4 to 12
  // without a jump.
  if (animateScoreRoutine_.IsRunning()) StopRoutine(animateScoreRoutine_);
  animateScoreRoutine_ = StartRoutine(ScoreCountUp(displayedScore_, score, [this](int value) { ShowScore(value); }));
  onScoreChangedInspector.Invoke(score);
}

void ScoreUI::ShowScore(int value) {
  displayedScore_ = value;
  if (scoreText) scoreText->SetText(std::to_string(value));
}

}  // namespace zorp
