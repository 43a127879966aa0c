/*
 * Gives each match state a fixed name as text.
 */
#include "game/match/play/match_state.h"

namespace zorp {

const char* GameStateName(GameState state) {
  switch (state) {
    case GameState::Waiting: return "Waiting";
    case GameState::Game: return "Game";
    case GameState::EndGame: return "EndGame";
    case GameState::CalculatingResults: return "CalculatingResults";
    case GameState::WaitingForPlayers: return "WaitingForPlayers";
    case GameState::ShowingResults: return "ShowingResults";
    case GameState::GameCreation: return "GameCreation";
  }
  // Reached only by a number outside the enum, such as 7; a newly added state needs its own case
  // above.
  return "Unknown";
}

}  // namespace zorp
