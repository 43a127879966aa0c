#pragma once
// The match's display: the round timer panel with its last seconds and "time's up", the ready-up
// countdown with the round number, one rolling score label per seat, the HUD menu that holds
// them and the waiting-for-opponent panel. They hold no networked state: every peer updates its
// own copy from the match controller.
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/core.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/audio/orvan_audio_behaviour.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/orvan_ui_base.h"

namespace zorp {

class GameTimerUI : public orvan::OrvanUIPanel {
 public:
  engine::Ref<engine::ui::Text> timerText;
  engine::Ref<engine::animation::Animator> animator;
  int timerEndingThreshold = 10;
  engine::Ref<orvan::Play2DSFX> timerSFX;
  engine::Ref<orvan::Play2DSFX> timerCompleteSFX;

  void SetTimer(int minute, int seconds, const std::string& time);
  void SetTimer(const std::string& time);
  void TimesUp();
  bool TimerEnding() const { return timerEnding_; }
  void SetTimerEnding(bool value);
  std::string text() const { return timerText ? timerText->text() : std::string(); }

 protected:
  void OnDisable() override;

 private:
  bool timerEnding_ = false;
  bool playingSFX_ = false;
};

class ReadyUpTimerUI : public engine::Component {
 public:
  engine::Ref<engine::animation::Animator> animator;
  engine::Ref<engine::ui::Text> round_info;

  void StartTimer(int withRoundInfo);
  bool ShowTimer() const { return showTimer_; }
  void SetShowTimer(bool value);

 private:
  bool showTimer_ = false;
};

class ScoreUI : public engine::Component {
 public:
  int playerNumber = 0;
  engine::Ref<engine::ui::Text> scoreText;
  engine::Event<int> onScoreChangedInspector;

  int displayedScore() const { return displayedScore_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnScoreChanged(int player, int score);
  void ShowScore(int value);

  int displayedScore_ = 0;
  engine::RoutineHandle animateScoreRoutine_;
  engine::SubscriptionId subscription_ = 0;
};

class HUDMenu : public orvan::MenuBase {};
class WaitingForPlayerUI : public orvan::OrvanUIPanel {};

}  // namespace zorp
