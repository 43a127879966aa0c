/*
 * In each render step of a round, compares the crate index in this player's networked slot with
 * the effect last applied on this peer, and brings the effect into line. Render makes the decision
 * and Apply and Remove carry it out, both looking the crate item up by its index. The remembered
 * index in localActivePowerups_ links the two, so that what was applied is what gets taken back.
 * The stun index and the sauce refills are written on the state authority alone.
 */
#include "game/match/play/player_power_ups.h"

#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/player_sauce.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/tongue_behaviour.h"

namespace zorp {

PlayerNetworkBehaviour* PlayerPowerUps::Player() { return GetComponent<PlayerNetworkBehaviour>(); }

void PlayerPowerUps::Render() {
  GameplayManager* controller = GameplayManager::Instance->Get();
  PowerUpManager* manager = PowerUpManager::Instance->Get();
  // Outside a running round nothing is applied or removed here, so an effect still on when the
  // round stops stays until RemoveApplied is called.
  if (!controller || controller->State() != GameState::Game || !manager || !manager->IsSpawned()) return;
  int index = -1;
  if (!manager->TryGetPlayerPowerUpArray(Object().InputAuthority(), index)) {
    engine::Log::Warning("No array found for player " + std::to_string(Object().InputAuthority().playerId));
    return;
  }
  // Removal comes first so that a direct change fits in one render: going from crate 2 to crate 5,
  // this line takes back 2 and clears the flag, and the next test then applies 5. A negative index
  // is an empty slot and only removes.
  if (localActivePowerups_.active && (index < 0 || index != localActivePowerups_.crateIndex)) RemoveApplied();
  if (index >= 0 && !localActivePowerups_.active) {
    // Recorded before Apply, so an index without a crate item is not tried again at each render.
    localActivePowerups_ = {true, index};
    Apply(index);
  }
}

void PlayerPowerUps::RemoveApplied() {
  if (!localActivePowerups_.active) return;
  Remove(localActivePowerups_.crateIndex);
  localActivePowerups_.active = false;
}

void PlayerPowerUps::Apply(int crateIndex) {
  CrateItemGroupSO* crates = PowerUpManager::Crates();
  CrateItemSO* item = crates ? crates->GetCrateItem(crateIndex) : nullptr;
  PlayerNetworkBehaviour* player = Player();
  if (!item || !player) return;
  effectStarted.Invoke();
  if (HasInputAuthority()) item->ItemFound();
  switch (item->cratePowerUp) {
    case PowerUpType::IncreaseSpeed: player->SetPowerUpSpeedMultiplier(2.0f); break;
    case PowerUpType::IncreaseTongueSize:
      if (player->tongue()) player->tongue()->ApplyPowerUpIncreaseTongueSize();
      break;
    case PowerUpType::DoubleLicks:
      if (player->tongue()) player->tongue()->ApplyPowerUpDoubleLick();
      break;
    case PowerUpType::Stun:
      // The networked index is written by its authority alone, while the tongue is pulled in on
      // every peer.
      if (HasStateAuthority()) player->stunIndex = item->metaDataInt;
      if (player->tongue()) player->tongue()->SetTongueOut(false);
      break;
    case PowerUpType::KetchupSauceRefill:
      if (auto* sauce = GetComponent<PlayerSauce>(); sauce && HasStateAuthority()) sauce->FillKetchup();
      break;
    case PowerUpType::MustardSauceRefill:
      if (auto* sauce = GetComponent<PlayerSauce>(); sauce && HasStateAuthority()) sauce->FillMustard();
      break;
  }
}

void PlayerPowerUps::Remove(int crateIndex) {
  CrateItemGroupSO* crates = PowerUpManager::Crates();
  CrateItemSO* item = crates ? crates->GetCrateItem(crateIndex) : nullptr;
  PlayerNetworkBehaviour* player = Player();
  if (!item || !player) return;
  effectEnded.Invoke();
  // Removed whatever the slot holds now: the cleared slot and the call that removes may arrive in
  // either order. A slot that still holds a power-up applies it again at the next render.
  switch (item->cratePowerUp) {
    case PowerUpType::IncreaseSpeed: player->SetPowerUpSpeedMultiplier(1.0f); break;
    case PowerUpType::IncreaseTongueSize:
      if (player->tongue()) player->tongue()->RemovePowerUpIncreaseTongueSize();
      break;
    case PowerUpType::DoubleLicks:
      if (player->tongue()) player->tongue()->RemovePowerUpDoubleLick();
      break;
    case PowerUpType::Stun:
      if (HasStateAuthority()) player->stunIndex = -1;
      // The tongue goes back to what the ready flag says, so an unready player's stays in.
      if (player->tongue()) player->tongue()->SetTongueOut(player->IsPlayerReady());
      break;
    case PowerUpType::KetchupSauceRefill:
    case PowerUpType::MustardSauceRefill: break;
  }
}

}  // namespace zorp
