#include "platform/services/cloud_leaderboards.h"

#include "platform/engine/world_local.h"
#include "platform/services/http_cloud_leaderboards.h"

namespace engine::services {

namespace {
WorldLocal<std::shared_ptr<ICloudLeaderboards>> gLeaderboards;
}

ICloudLeaderboards& CloudLeaderboards() {
  auto& l = *gLeaderboards;
  if (!l) l = std::make_shared<HttpCloudLeaderboards>();
  return *l;
}

bool IsCloudRequestFailure(const TaskFailure& f) {
  return f.kind == kCloudUnreachable || f.kind == kCloudTimeout || f.kind == kCloudRefused || f.kind == kCloudBadAnswer;
}

void SetCloudLeaderboards(std::shared_ptr<ICloudLeaderboards> leaderboards) { gLeaderboards = std::move(leaderboards); }

}  // namespace engine::services
