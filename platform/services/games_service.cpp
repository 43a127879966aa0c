/*
 * Keeps the current world's games service behind a getter and a setter, with LocalGamesService as
 * the default, and names sign-in statuses.
 */
#include "platform/services/games_service.h"

#include "platform/services/local_games_service.h"
#include "platform/services/world_service.h"

namespace engine::services {

namespace {
const WorldService<IGamesService, LocalGamesService> gGamesService;
}

const char* SignInStatusName(SignInStatus status) {
  switch (status) {
    case SignInStatus::Success: return "Success";
    case SignInStatus::InternalError: return "InternalError";
    case SignInStatus::Canceled: return "Canceled";
  }
  // Reached only by a value outside the enumerators, which is reported as an internal error.
  return "InternalError";
}

IGamesService& GamesService() { return gGamesService.Get(); }

void SetGamesService(std::shared_ptr<IGamesService> service) { gGamesService.Set(std::move(service)); }

}  // namespace engine::services
