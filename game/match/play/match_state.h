#pragma once
// The networked state of a match, written by the master client.
#include <cstdint>

namespace zorp {

enum class GameState : int32_t {
  Waiting = 0,             // both players seated; the ready-up countdown before a round
  Game = 1,                // a round is running
  EndGame = 2,             // abandoned because a player left
  CalculatingResults = 3,  // the round timer ran out; the round is scored
  WaitingForPlayers = 4,   // spawn default, before the options step
  ShowingResults = 5,      // the match is over
  GameCreation = 6,        // the options step
};

const char* GameStateName(GameState state);

}  // namespace zorp
