/*
 * Queues each player's won power-ups and runs them down one at a time on the state authority.
 * GivePowerUp appends an entry; FixedUpdateNetwork ages the running one, removes it when spent and
 * later starts the next. A networked slot mirrors the running entry's crate index, so
 * IsPowerUpActive needs only the slot and the crate list, not the timers.
 */
#include "game/match/play/power_up_manager.h"

#include "game/match/items/zorp_item_manager.h"
#include "game/match/play/gameplay_manager.h"
#include "platform/net/client/network_runner.h"

namespace zorp {

engine::WorldLocal<engine::Ref<PowerUpManager>> PowerUpManager::Instance;

void PowerUpManager::Awake() { *Instance = engine::Ref<PowerUpManager>(this); }

// Clears the instance only while it is still this object, so a manager that has since replaced it
// stays registered.
void PowerUpManager::OnDestroy() {
  if (Instance->Get() == this) *Instance = engine::Ref<PowerUpManager>();
}

CrateItemGroupSO* PowerUpManager::Crates() {
  ZorpItemManager* items = ZorpItemManager::Instance->Get();
  return items ? items->crateItems.get() : nullptr;
}

void PowerUpManager::Spawned() {
  if (HasStateAuthority()) {
    ActivePowerUpsPlayer1 = -1;
    ActivePowerUpsPlayer2 = -1;
  }
}

// On false the output is 0, which is also a valid crate index, so callers must test the result
// first.
bool PowerUpManager::TryGetPlayerPowerUpArray(PlayerRef player, int& activePowerIndex) const {
  switch (player.playerId) {
    case 1: activePowerIndex = ActivePowerUpsPlayer1.Get(); return true;
    case 2: activePowerIndex = ActivePowerUpsPlayer2.Get(); return true;
    default: activePowerIndex = 0; return false;
  }
}

void PowerUpManager::SetPlayerPowerUpArray(PlayerRef player, int index) {
  if (player.playerId == 1) ActivePowerUpsPlayer1 = index;
  if (player.playerId == 2) ActivePowerUpsPlayer2 = index;
}

bool PowerUpManager::IsPowerUpActive(PlayerRef player, PowerUpType type) const {
  int index = -1;
  if (!TryGetPlayerPowerUpArray(player, index) || index < 0) return false;
  const CrateItemSO* item = Crates() ? Crates()->GetCrateItem(index) : nullptr;
  return item && item->cratePowerUp == type;
}

void PowerUpManager::GivePowerUp(PlayerRef player, int crateIndex) {
  if (!HasStateAuthority()) {
    engine::Log::Warning("GivePowerUp should only be called by the host!");
    return;
  }
  const CrateItemSO* item = Crates() ? Crates()->GetCrateItem(crateIndex) : nullptr;
  if (!item) return;
  auto& queue = serverTimers_[player.playerId];
  int slot = -1;
  bool startsNow = true;  // a player without a slot runs it unseen
  if (TryGetPlayerPowerUpArray(player, slot)) {
    // A free slot is filled at once; otherwise the entry waits in the queue, inactive, until the
    // slot empties.
    startsNow = slot < 0;
    if (startsNow) SetPlayerPowerUpArray(player, crateIndex);
  }
  queue.push_back({item->cratePowerUp, crateIndex, item->duration, startsNow, idIncrement_});
  ++idIncrement_;
}

void PowerUpManager::FixedUpdateNetwork() {
  if (!HasStateAuthority()) return;
  GameplayManager* controller = GameplayManager::Instance->Get();
  // Power-up time runs only during a round.
  if (!controller || controller->State() != GameState::Game) return;
  const float tick = Runner()->DeltaTime();
  for (auto& [playerId, queue] : serverTimers_) {
    const PlayerRef player{playerId};
    int v = -1;
    if (!TryGetPlayerPowerUpArray(player, v)) continue;
    for (auto entry = queue.begin(); entry != queue.end();) {
      if (!entry->isActive) {
        // The slot is taken, so waiting entries are passed over until the running one is reached.
        if (v >= 0) {
          ++entry;
          continue;
        }
        entry->isActive = true;
        v = entry->crateIndex;
      }
      entry->remainingTime -= tick;
      // With 0.03 s left and ticks of 0.02 s, the entry survives one tick and is removed on the
      // second.
      if (entry->remainingTime <= 0.0f) {
        queue.erase(entry);
        v = -1;
      }
      // One entry is aged per tick. Leaving here also avoids using the iterator that erase has
      // invalidated, and the next entry starts on the following tick.
      break;
    }
    SetPlayerPowerUpArray(player, v);
  }
}

void PowerUpManager::GameEnded() {
  if (!HasStateAuthority()) return;
  // Queues and slots are cleared together, or a waiting entry would start in the next round.
  serverTimers_.clear();
  ActivePowerUpsPlayer1 = -1;
  ActivePowerUpsPlayer2 = -1;
}

}  // namespace zorp
