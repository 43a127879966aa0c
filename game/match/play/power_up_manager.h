#pragma once
// PowerUpManager: the queue of won power-ups of each player, one active at a time, counted down
// in network ticks while a round runs. Its state authority is the master client; each player's
// active power-up is published as one networked index into the crate item group (-1 for none),
// from which every peer's player object applies the effect.
#include <map>
#include <vector>

#include "game/match/items/crate_item.h"
#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"

namespace zorp {

class PowerUpManager : public engine::net::NetworkBehaviour {
 public:
  using PlayerRef = engine::net::PlayerRef;
  static engine::WorldLocal<engine::Ref<PowerUpManager>> Instance;

  struct ServerActivePowerUp {
    PowerUpType type = PowerUpType::IncreaseSpeed;
    int crateIndex = 0;
    float remainingTime = 0.0f;
    bool isActive = false;
    int id = 0;
  };

  // --- networked, in wire order: the slots of player ids 1 and 2 ---
  engine::net::Networked<int32_t> ActivePowerUpsPlayer1{this, -1};
  engine::net::Networked<int32_t> ActivePowerUpsPlayer2{this, -1};

  // The crate award on the state authority.
  void GivePowerUp(PlayerRef player, int crateIndex);
  // The player's slot; false for a player without one (an id other than 1 or 2).
  bool TryGetPlayerPowerUpArray(PlayerRef player, int& activePowerIndex) const;
  // Whether the player's slot holds a power-up of this type.
  bool IsPowerUpActive(PlayerRef player, PowerUpType type) const;
  // The match results: every queue and slot cleared.
  void GameEnded();
  // The crate items every index refers to.
  static CrateItemGroupSO* Crates();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Spawned() override;
  void FixedUpdateNetwork() override;

 private:
  void SetPlayerPowerUpArray(PlayerRef player, int index);

  std::map<int32_t, std::vector<ServerActivePowerUp>> serverTimers_;  // by player id
  int idIncrement_ = 0;
};

}  // namespace zorp
