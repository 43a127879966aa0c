/*
 * Picks one of two exits, the match first, and does nothing when neither exists.
 */
#include "game/meta/widgets/leave_game_invoker.h"

#include "game/match/play/gameplay_manager.h"
#include "game/match/session/network_session_manager.h"
#include "platform/net/client/network_runner.h"

namespace zorp {

void LeaveGameInvoker::LeaveGame() {
  // With a match present, Shutdown is not called from here.
  if (GameplayManager* match = GameplayManager::Instance->Get())
    match->LeaveGame(true);
  else if (engine::net::NetworkRunner* runner = NetworkSessionManager::Runner->Get())
    runner->Shutdown();
}

}  // namespace zorp
