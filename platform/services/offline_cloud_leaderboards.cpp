/*
 * Answers every cloud leaderboard request with the same failure, whatever its arguments, through
 * one shared template.
 */
#include "platform/services/offline_cloud_leaderboards.h"

namespace engine::services {
namespace {

template <class T>
Future<T> Unreachable() {
  // The failure is set before the future is handed out, so callers receive one that has already
  // failed and never wait on it.
  Promise<T> promise;
  promise.SetFailure(TaskFailure{kCloudUnreachable, 0, "the web build has no cloud leaderboard client yet"});
  return promise.GetFuture();
}

}  // namespace

Future<void> OfflineCloudLeaderboards::SignInAnonymously() { return Unreachable<void>(); }

Future<void> OfflineCloudLeaderboards::SignInWithRefreshToken(const std::string&) { return Unreachable<void>(); }

Future<std::vector<LeaderboardEntry>> OfflineCloudLeaderboards::GetScores(const std::string&, int, int) {
  return Unreachable<std::vector<LeaderboardEntry>>();
}

Future<LeaderboardEntry> OfflineCloudLeaderboards::AddPlayerScore(const std::string&, double) {
  return Unreachable<LeaderboardEntry>();
}

}  // namespace engine::services
