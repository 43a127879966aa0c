#include "platform/services/cloud_leaderboards.h"

#include "platform/services/http_cloud_leaderboards.h"
#include "platform/services/world_service.h"

namespace engine::services {

namespace {
const WorldService<ICloudLeaderboards, HttpCloudLeaderboards> gLeaderboards;
}

ICloudLeaderboards& CloudLeaderboards() { return gLeaderboards.Get(); }

bool IsCloudRequestFailure(const TaskFailure& f) {
  return f.kind == kCloudUnreachable || f.kind == kCloudTimeout || f.kind == kCloudRefused || f.kind == kCloudBadAnswer;
}

void SetCloudLeaderboards(std::shared_ptr<ICloudLeaderboards> leaderboards) { gLeaderboards.Set(std::move(leaderboards)); }

}  // namespace engine::services
