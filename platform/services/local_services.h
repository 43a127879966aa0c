#pragma once
// Installs the current world's services from the data folder's config files: the ad-mediation,
// games-service and review stand-ins with their scripts (config/ads.json, games_service.json,
// review.json) and the cloud leaderboard client (config/cloud.json). Missing files keep the
// built-in defaults.
#include <filesystem>

namespace engine::services {

void InstallLocalServices(const std::filesystem::path& dataFolder);

}  // namespace engine::services
