#pragma once
// The store's games service as the game sees it: activation, sign-in answered with a status,
// the player's display name, achievement progress and scores with completion callbacks, and the
// service's built-in leaderboard and achievement screens. Callbacks run on the main thread on a
// later frame than the call.
//
// The world's default is a LocalGamesService (local_games_service.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine::services {

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };
const char* SignInStatusName(SignInStatus status);

class IGamesService {
 public:
  virtual ~IGamesService() = default;
  virtual void Activate() = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void Authenticate(std::function<void(SignInStatus)> answer) = 0;
  virtual std::string DisplayName() const = 0;
  // Progress in percent, 0 to 100; the callback says whether the service took it.
  virtual void ReportProgress(const std::string& achievementId, double percent, std::function<void(bool)> done) = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool)> done) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;
};

IGamesService& GamesService();
void SetGamesService(std::shared_ptr<IGamesService> service);

}  // namespace engine::services
