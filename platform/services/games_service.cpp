#include "platform/services/games_service.h"

#include "platform/engine/world_local.h"
#include "platform/services/local_games_service.h"

namespace engine::services {

namespace {
WorldLocal<std::shared_ptr<IGamesService>> gGamesService;
}

const char* SignInStatusName(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
  }
  return "InternalError";
}

IGamesService& GamesService() {
  auto& g = *gGamesService;
  if (!g) g = std::make_shared<LocalGamesService>();
  return *g;
}

void SetGamesService(std::shared_ptr<IGamesService> service) { gGamesService = std::move(service); }

}  // namespace engine::services
