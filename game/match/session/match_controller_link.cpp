/*
 * Looks the controller up by its interface, so callers need not know the concrete type.
 */
#include "game/match/session/match_controller_link.h"

namespace zorp {

IMatchController* IMatchController::Find(engine::World& world) {
  const auto found = world.FindObjectsByType<IMatchController>(false);
  return found.empty() ? nullptr : found.front();
}

}  // namespace zorp
