#pragma once
// MatchShell: what stands in the game scene until the match controller is built there: it takes
// the players' objects in and hears of a player leaving.
#include "game/match/session/match_controller_link.h"
#include "platform/engine/core.h"

namespace zorp {

class MatchShell : public engine::Component, public IMatchController {
 public:
  void RPC_PlayerLeft() override;
  int playersLeft() const { return playersLeft_; }

 private:
  int playersLeft_ = 0;
};

}  // namespace zorp
