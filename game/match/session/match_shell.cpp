/*
 * Keeps a running count of departures and logs each one.
 */
#include "game/match/session/match_shell.h"

namespace zorp {

void MatchShell::RPC_PlayerLeft() {
  ++playersLeft_;
  engine::Log::Info("The other player left the session");
}

}  // namespace zorp
