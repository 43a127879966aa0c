#include "platform/services/local_services.h"

#include "platform/services/http_cloud_leaderboards.h"
#include "platform/services/local_ad_mediation.h"
#include "platform/services/local_games_service.h"
#include "platform/services/local_review_flow.h"

namespace engine::services {

void InstallLocalServices(const std::filesystem::path& dataFolder) {
  SetAdMediation(std::make_shared<LocalAdMediation>(AdMediationConfig::Load(dataFolder).standIn));
  SetGamesService(std::make_shared<LocalGamesService>(GamesServiceConfig::Load(dataFolder)));
  SetReviewFlow(std::make_shared<LocalReviewFlow>(ReviewScript::Load(dataFolder)));
  SetCloudLeaderboards(std::make_shared<HttpCloudLeaderboards>(CloudConfig::Load(dataFolder)));
}

}  // namespace engine::services
