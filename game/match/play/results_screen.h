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

  // The first results screen in the loaded scenes, or null.
  static IResultsScreen* Find(engine::World& world);
};

}  // namespace zorp
