#pragma once
// LocalGamesService: an honest local stand-in for the store's games service. It knows only the
// leaderboard and achievement ids of its configuration; reports of other ids, and progress that
// is NaN or outside 0 to 100, answer false. What it took is kept in
// "stand_ins/games_service.json" in the persistent data folder, and its built-in screens (stand-in
// screens titled "... (games service stand-in)") list it.
//
// data/config/games_service.json:
//   {"leaderboards": {"DoroDudevu": "zorp_licks"}, "achievements": ["id", ...],
//    "standIn": {"signedIn": false, "signIn": STEP, "signInFailure": "internalError" | "canceled",
//                "displayName": "Local player (stand-in)", "reports": STEP, "screenSeconds": 3}}
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "platform/services/games_service.h"
#include "platform/services/stand_in_journal.h"
#include "platform/services/stand_in_script.h"

namespace engine::services {

struct GamesServiceScript {
  bool signedIn = false;  // already signed in when the game starts
  StandInStep signIn;     // succeed: Success; fail: signInFailure; silent: no answer
  SignInStatus signInFailure = SignInStatus::Canceled;
  std::string displayName = "Local player (stand-in)";
  StandInStep reports;  // succeed: true; fail: false; silent: no answer
  double screenSeconds = 3.0;
};

struct GamesServiceConfig {
  // The game's leaderboard names to the service's leaderboard ids.
  std::map<std::string, std::string> leaderboards = {{"DoroDudevu", "zorp_licks"}};
  std::vector<std::string> achievements;
  GamesServiceScript standIn;

  static constexpr const char* kFile = "config/games_service.json";  // below the data folder
  static GamesServiceConfig Load(const std::filesystem::path& dataFolder);
  static GamesServiceConfig FromJson(const json::Json& object);
};

class LocalGamesService final : public IGamesService {
 public:
  static constexpr const char* kLeaderboardTitle = "Leaderboards (games service stand-in)";
  static constexpr const char* kAchievementsTitle = "Achievements (games service stand-in)";
  static constexpr const char* kRecordFile = "stand_ins/games_service.json";  // in the persistent folder

  // `persistentFolder`: where the record lives (the current persistent data folder by default).
  explicit LocalGamesService(GamesServiceConfig config = {}, std::filesystem::path persistentFolder = {});
  ~LocalGamesService() override;

  GamesServiceScript& script();
  const StandInJournal& journal() const;
  // What was taken: achievement id -> percent, leaderboard id -> best score.
  const std::map<std::string, double>& achievementProgress() const;
  const std::map<std::string, int64_t>& bestScores() const;

  void Activate() override;
  bool IsAuthenticated() const override;
  void Authenticate(std::function<void(SignInStatus)> answer) override;
  std::string DisplayName() const override;
  void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) override;
  void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;

  struct State;

 private:
  std::shared_ptr<State> state_;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine::services
