#pragma once
// HighestStreakReporter: submits the player's highest win streak to the cloud leaderboard when
// a win raises it, so the leaderboard screen has the player's best. It sits under the root and
// compares against the highest streak of the saved game data when the game became ready.
#include <string>

#include "platform/engine/core.h"

namespace zorp {

class HighestStreakReporter : public engine::Component {
 public:
  std::string leaderboardId = "Zorp_Leaderboard";  // from data/config/cloud.json

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void StreakChanged();
  engine::Routine TakeSavedHighest();

  engine::SubscriptionId subscription_ = 0;
  int reported_ = -1;  // the highest streak last seen; -1 until the game data is ready
};

}  // namespace zorp
