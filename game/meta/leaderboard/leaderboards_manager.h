#pragma once
// The leaderboard screen: the ten best highest win streaks of the game's cloud leaderboard.
//
// LeaderboardsManager, at its first frame, starts the cloud services when the manager start-up
// has not, signs in (CloudSignIn: the same player as in earlier runs), fetches the top entries
// and shows one row per entry, numbered from "1.". A fetch replaces the rows. An answer that
// arrives after the screen closed is dropped. A failed fetch logs "Failed to fetch leaderboard:
// ..." and leaves the screen usable; a failed start or sign-in logs an error.
//
// SubmitScore adds the player's highest streak (the service keeps the better of the stored and
// the new one); HighestStreakReporter calls it when a win raises the highest streak.
// SubmitTestScore, for the developer overlay, submits a random score and fetches again once the
// submit has answered.
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "platform/engine/task.h"
#include "platform/services/cloud_leaderboards.h"
#include "platform/ui/graphic.h"

namespace zorp {

class LeaderboardsItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> rankText;
  engine::Ref<engine::ui::Text> usernameText;
  engine::Ref<engine::ui::Text> highestStreakText;

  void Initialize(const engine::services::LeaderboardEntry& entry, const std::string& rankPrefix);
};

// A score as a decimal number in its shortest form: 12.0 is "12", 12.5 is "12.5".
std::string ShortestNumber(double score);

class LeaderboardsManager : public engine::Component {
 public:
  static constexpr const char* kDefaultLeaderboardId = "Zorp_Leaderboard";
  static constexpr int kTopEntries = 10;

  engine::Template leaderboardItemTemplate;  // its root carries a LeaderboardsItem
  engine::Ref<engine::Transform> leaderboardContentTransform;
  // A line over the list while it loads, when it is empty and when the board cannot be reached.
  engine::Ref<engine::ui::Text> statusText;
  std::string leaderboardId = kDefaultLeaderboardId;  // from data/config/cloud.json

  // Starts the cloud services and signs in, each only when needed.
  static engine::Future<void> InitializeServices();
  engine::Future<void> GetTopScores(int limit);
  void CreateLeaderboardItem(const engine::services::LeaderboardEntry& entry, const std::string& rankPrefix);
  static engine::FireAndForget SubmitScore(int highestStreak, std::string leaderboardId = kDefaultLeaderboardId);
  engine::FireAndForget SubmitTestScore();

  const std::vector<engine::Ref<LeaderboardsItem>>& rows() const { return rows_; }
  // Fetches that finished (either way), for tests and the overlay.
  int fetchesAnswered() const { return fetchesAnswered_; }

 protected:
  void Start() override;

 private:
  static engine::FireAndForget Open(engine::Ref<LeaderboardsManager> self);
  static engine::Future<engine::services::LeaderboardEntry> Submit(int score, std::string leaderboardId);
  void ClearRows();
  void SetStatus(const std::string& text);

  std::vector<engine::Ref<LeaderboardsItem>> rows_;
  int fetchesAnswered_ = 0;
};

}  // namespace zorp
