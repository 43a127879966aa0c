#pragma once
// PlayerPowerUps: turns the player's networked power-up slot into its effect, on every peer, in
// the render step of a round. A change straight from one power-up to another removes the old
// effect and applies the new one.
#include "game/match/items/crate_item.h"
#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"

namespace zorp {

class PlayerNetworkBehaviour;

class PlayerPowerUps : public engine::net::NetworkBehaviour {
 public:
  struct LocalActivePowerUp {
    bool active = false;
    int crateIndex = 0;
  };

  // Raised on every peer when this player's power-up effect starts and when it ends.
  engine::Event<> effectStarted, effectEnded;

  const LocalActivePowerUp& Applied() const { return localActivePowerups_; }
  // Takes back the applied effect (a new round, the end of the match); a power-up still running
  // is applied again at the next render step of a round.
  void RemoveApplied();

 protected:
  void Render() override;

 private:
  PlayerNetworkBehaviour* Player();
  void Apply(int crateIndex);
  void Remove(int crateIndex);

  LocalActivePowerUp localActivePowerups_;
};

}  // namespace zorp
