#pragma once
// LeaveGameInvoker: the in-game menu's way out. With a match controller it leaves the match
// from the menu (the other player is told); a session whose controller has already gone is
// still shut down, so the button never leaves a player stuck in a dead session.
#include "platform/engine/core.h"

namespace zorp {

class LeaveGameInvoker : public engine::Component {
 public:
  void LeaveGame();
};

}  // namespace zorp
