/*
 * Builds the four services from the config files of one data folder and registers each through its
 * setter. The cloud leaderboard is chosen at compile time: Emscripten builds get the offline one,
 * which takes no config, and others get the HTTP client.
 */
#include "platform/services/local_services.h"

#ifdef __EMSCRIPTEN__
#include "platform/services/offline_cloud_leaderboards.h"
#else
#include "platform/services/http_cloud_leaderboards.h"
#endif
#include "platform/services/local_ad_mediation.h"
#include "platform/services/local_games_service.h"
#include "platform/services/local_review_flow.h"

namespace engine::services {

void InstallLocalServices(const std::filesystem::path& dataFolder) {
  // Only the standIn part of the ad configuration is passed on.
  SetAdMediation(std::make_shared<LocalAdMediation>(AdMediationConfig::Load(dataFolder).standIn));
  SetGamesService(std::make_shared<LocalGamesService>(GamesServiceConfig::Load(dataFolder)));
  SetReviewFlow(std::make_shared<LocalReviewFlow>(ReviewScript::Load(dataFolder)));
#ifdef __EMSCRIPTEN__
  SetCloudLeaderboards(std::make_shared<OfflineCloudLeaderboards>());
#else
  SetCloudLeaderboards(std::make_shared<HttpCloudLeaderboards>(CloudConfig::Load(dataFolder)));
#endif
}

}  // namespace engine::services
