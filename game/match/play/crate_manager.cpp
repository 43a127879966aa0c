/*
 * Carries a crate from the button press to the power-up. A press is checked and paid for on the
 * presser's own peer, then sent to the state authority, which checks it again, picks the landing
 * place and spawns the shadow and then the crate. The crate gets a callback that brings its
 * opening back to AwardCrate. Two counts run side by side: availableCrates_ for the local button,
 * and dropsThisMatch_ per player on the authority. GameEnded renews both, the second only on the
 * authority.
 */
#include "game/match/play/crate_manager.h"

#include <algorithm>

#include "game/match/play/crate.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_input_behaviour.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/spine/game_manager.h"
#include "platform/net/client/network_object.h"
#include "platform/net/client/network_runner.h"
#include "platform/net/client/network_settings.h"
#include "platform/ui/button.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

engine::WorldLocal<engine::Ref<CrateManager>> CrateManager::Instance;

namespace {

int SavedStock() {
  GameManager* game = GameManager::Instance->Get();
  return game ? game->NumberOfCrates() : 0;
}

bool InRound() {
  GameplayManager* controller = GameplayManager::Instance->Get();
  return controller && controller->State() == GameState::Game;
}

}  // namespace

void CrateManager::Awake() { *Instance = engine::Ref<CrateManager>(this); }

void CrateManager::OnDestroy() {
  // Cleared only while it still points here, so another manager that has already registered itself
  // stays in place.
  if (Instance->Get() == this) *Instance = engine::Ref<CrateManager>();
  if (crateKey_) PlayerInputBehaviour::onCrate->Unsubscribe(crateKey_);
  crateKey_ = 0;
}

void CrateManager::Spawned() {
  ResetCrateQuota();
  if (engine::ui::Button* button = crateBtn ? crateBtn->Btn() : nullptr) {
    // Should Spawned run again, the earlier handler goes first, so that one press cannot spend two
    // crates.
    button->onClick.Unsubscribe(crateClick_);
    crateClick_ = button->onClick.Subscribe(this, [this] { CrateButtonClicked(); });
  }
  if (!crateKey_) crateKey_ = PlayerInputBehaviour::onCrate->Subscribe(this, [this](float) { CrateButtonClicked(); });
}

void CrateManager::Despawned(engine::net::NetworkRunner&, bool) {
  if (crateKey_) PlayerInputBehaviour::onCrate->Unsubscribe(crateKey_);
  // Zero means no subscription: OnDestroy then skips its own unsubscribe, and a later Spawned
  // subscribes again.
  crateKey_ = 0;
}

void CrateManager::ResetCrateQuota() {
  // With a limit of 3, a stock of 5 gives 3 and a stock of 2 gives 2; without a game manager the
  // stock reads 0.
  availableCrates_ = std::clamp(SavedStock(), 0, maxCratesPerGame);
  ShowCount();
}

void CrateManager::ShowCount() {
  if (crateCounterTxt) crateCounterTxt->SetText("x" + std::to_string(availableCrates_));
  // The crate key does not pass through the button, so CrateButtonClicked tests the count again
  // itself.
  if (engine::ui::Button* button = crateBtn ? crateBtn->Btn() : nullptr) button->SetInteractable(availableCrates_ > 0);
}

void CrateManager::CrateButtonClicked() {
  // Crates are spent only during a round, never on the way to the results.
  if (availableCrates_ <= 0 || !IsSpawned() || !InRound()) return;
  GameManager* game = GameManager::Instance->Get();
  // The spend comes before the count and the remote call, so a refused spend changes neither the
  // label nor the arena.
  if (!game || !game->TrySpendCrate()) return;
  --availableCrates_;
  ShowCount();
  RPC_SpawnCrate();
}

void CrateManager::SpawnCrateBody(const engine::net::RpcInfo& info) {
  if (!Runner()->IsMasterClient() || !InRound()) return;
  // The request must come from a player of this match, within its quota.
  GameplayManager* controller = GameplayManager::Instance->Get();
  bool seated = false;
  for (int slot = 0; controller && slot < 2; ++slot)
    if (PlayerNetworkBehaviour* player = controller->PlayerInSlot(slot))
      seated |= player->Object().InputAuthority() == info.source;
  int& drops = dropsThisMatch_[info.source.playerId];
  // drops holds the requests accepted so far: with a limit of 3, the fourth request finds 3 and is
  // refused.
  if (!seated || drops >= maxCratesPerGame) {
    engine::Log::Warning("Crate request refused for player " + std::to_string(info.source.playerId));
    return;
  }
  ++drops;
  const engine::Vector3 landing = SpawnPositionManager::PlaceWithin(xRange, yRange, playSpaceZ);
  engine::net::NetworkObject* shadowObject =
      Runner()->Spawn(engine::net::NetworkTemplateTable::IdOfName(shadowTemplate),
                      {landing.x, landing.y + shadowOffset, landing.z}, engine::Quaternion::Identity());
  Shadow* shadow = shadowObject ? shadowObject->GetComponent<Shadow>() : nullptr;
  if (shadow) shadow->SetShow(true);
  // For a landing place at y 1 and the default offsets, the crate starts at y 21 and its shadow
  // lies at y 0.55.
  const engine::Vector3 start{landing.x, landing.y + dropHeight, landing.z};
  engine::net::NetworkObject* crateObject = Runner()->Spawn(engine::net::NetworkTemplateTable::IdOfName(crateTemplate), start,
                                                            engine::Quaternion::Identity(), Runner()->LocalPlayer());
  Crate* crate = crateObject ? crateObject->GetComponent<Crate>() : nullptr;
  if (!crate) return;
  cratesSpawned_.push_back(engine::Ref<Crate>(crate));
  crate->Initialize(start, landing, [this](Crate& opened, PlayerRef player) { AwardCrate(opened, player); }, shadow);
}

void CrateManager::AwardCrate(Crate& crate, PlayerRef player) {
  // Drops the opened crate and any empty refs in one pass. It runs before the early returns below,
  // so the crate leaves the list even when no power-up can be given.
  cratesSpawned_.erase(std::remove_if(cratesSpawned_.begin(), cratesSpawned_.end(),
                                      [&](const engine::Ref<Crate>& c) { return !c || c.Get() == &crate; }),
                       cratesSpawned_.end());
  GameplayManager* controller = GameplayManager::Instance->Get();
  PowerUpManager* powerUps = PowerUpManager::Instance->Get();
  if (!controller || !powerUps) return;
  // Only a player still in the match wins it.
  for (int slot = 0; slot < 2; ++slot)
    if (PlayerNetworkBehaviour* held = controller->PlayerInSlot(slot); held && held->Object().InputAuthority() == player) {
      powerUps->GivePowerUp(player, crate.chosenItem.Get());
      return;
    }
}

void CrateManager::GameEnded() {
  if (HasStateAuthority()) {
    // The list is the way to reach the crates still in the arena, so the removal calls go out
    // before it is cleared.
    for (const auto& crate : cratesSpawned_)
      if (crate) crate->RPC_RemoveCrate();
    cratesSpawned_.clear();
    dropsThisMatch_.clear();
  }
  ResetCrateQuota();
}

}  // namespace zorp
