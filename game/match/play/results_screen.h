#pragma once
// What the match controller asks of the results screen of a results scene: the outcome, which
// records the game result, and the two names. The screen itself lives with the results scenes.
#include <cstdint>
#include <string>

#include "platform/engine/core.h"

namespace zorp {

class IResultsScreen {
 public:
  virtual ~IResultsScreen() = default;
  virtual void Winner(bool canRejoin) = 0;
  virtual void Lose(bool canRejoin) = 0;
  // Hats are one-byte outfit indices, 0 for none.
  virtual void Tie(uint8_t currentPlayerHat, uint8_t otherPlayerHatID, bool canRejoin) = 0;
  virtual void SetPlayerName(bool isLocalPlayer, const std::string& name) = 0;
  virtual void SetOtherPlayerName(bool isLocalPlayer, const std::string& name) = 0;
  // How the match ended for both players: each in its seat's colour with its last round's
  // licks and, in a match of several rounds, the rounds it won. A screen may show none of it.
  struct Standing {
    int seat = 0;
    int licks = 0;
    int roundsWon = 0;
  };
  virtual void SetStandings(const Standing& local, const Standing& opponent, int rounds) {
    (void)local, (void)opponent, (void)rounds;
  }

  // The first results screen in the loaded scenes, or null.
  static IResultsScreen* Find(engine::World& world);
};

}  // namespace zorp
