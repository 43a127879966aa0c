/*
 * Keeps the current world's leaderboard client behind a getter and a setter, and tells cloud
 * request failures from other task failures by their kind. The build chooses the default client:
 * the offline one under Emscripten, the HTTP one elsewhere.
 */
#include "platform/services/cloud_leaderboards.h"

#include "platform/services/world_service.h"
#ifdef __EMSCRIPTEN__
#include "platform/services/offline_cloud_leaderboards.h"
#else
#include "platform/services/http_cloud_leaderboards.h"
#endif

namespace engine::services {

namespace {
#ifdef __EMSCRIPTEN__
const WorldService<ICloudLeaderboards, OfflineCloudLeaderboards> gLeaderboards;
#else
const WorldService<ICloudLeaderboards, HttpCloudLeaderboards> gLeaderboards;
#endif
}

ICloudLeaderboards& CloudLeaderboards() { return gLeaderboards.Get(); }

// A new failure kind has to be added here too, or callers will not recognise it.
bool IsCloudRequestFailure(const TaskFailure& f) {
  return f.kind == kCloudUnreachable || f.kind == kCloudTimeout || f.kind == kCloudRefused || f.kind == kCloudBadAnswer;
}

void SetCloudLeaderboards(std::shared_ptr<ICloudLeaderboards> leaderboards) { gLeaderboards.Set(std::move(leaderboards)); }

}  // namespace engine::services
