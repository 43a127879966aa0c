/*
 * Spends a player's sauce and keeps the squirt relay in step with it. A press reaches
 * RequestSquirt, which checks the match state and picks a sauce; Squirt then starts the cooldown,
 * raises the networked count and makes two remote calls, one to the match controller and one that
 * raises the bottle events. SquirtBacked and SquirtRelayed compare that count with a tally private
 * to each peer. Render draws the bottles from the counts alone.
 */
#include "game/match/play/player_sauce.h"

#include <algorithm>

#include "game/match/play/gameplay_manager.h"
#include "game/match/play/play_space.h"
#include "game/match/play/player_input_behaviour.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/spine/game.h"
#include "platform/net/client/network_runner.h"
#include "platform/render/render_world.h"

namespace zorp {

PlayerSauce* PlayerSauce::Local() {
  for (PlayerSauce* sauce : engine::World::Current().FindObjectsByType<PlayerSauce>())
    if (sauce->IsSpawned() && sauce->HasInputAuthority()) return sauce;
  return nullptr;
}

PlayerNetworkBehaviour* PlayerSauce::Player() { return GetComponent<PlayerNetworkBehaviour>(); }

// The id is zero while unsubscribed, so spawning again does not add a second handler.
void PlayerSauce::Spawned() {
  // Only the local player's sauce listens to the squirt button.
  if (HasInputAuthority() && interactSubscription_ == 0)
    interactSubscription_ = PlayerInputBehaviour::onInteract->Subscribe(this, [this](float) { RequestSquirt(); });
}

void PlayerSauce::Despawned(engine::net::NetworkRunner&, bool) { Unsubscribe(); }

void PlayerSauce::OnDestroy() { Unsubscribe(); }

// Reached from both despawn and destruction, because the handler holds this object; the id set to
// zero makes the second call do nothing.
void PlayerSauce::Unsubscribe() {
  if (interactSubscription_ == 0) return;
  PlayerInputBehaviour::onInteract->Unsubscribe(interactSubscription_);
  interactSubscription_ = 0;
}

// The counts hold squirts used, not squirts left, and ketchup goes first: counts 0 and 0 give
// ketchup, 1 and 0 give mustard, 1 and 1 give 0.
int32_t PlayerSauce::NextSauce() const {
  if (ketchupSquirtCount.Get() < maxKetchupSquirtCount) return kKetchup;
  if (mustardSquirtCount.Get() < maxMustardSquirtCount) return kMustard;
  return 0;
}

void PlayerSauce::RequestSquirt() {
  if (!IsSpawned() || !HasInputAuthority() || sauceCoolingDown_) return;
  if (*Game::CurrentStateType != Game::GameStateType::Game) return;
  GameplayManager* controller = GameplayManager::Instance->Get();
  if (!controller || controller->State() != GameState::Game) return;
  if (const int32_t sauce = NextSauce()) Squirt(sauce);
}

void PlayerSauce::Squirt(int32_t sauce) {
  sauceCoolingDown_ = true;
  Invoke("SauceCooldown", sauceCooldown, [this] { sauceCoolingDown_ = false; });
  // A running refill makes its sauce free.
  PlayerNetworkBehaviour* player = Player();
  // A free ketchup squirt fails this test and also the mustard one below, so neither count moves.
  if (sauce == kKetchup && !(player && player->IsPowerUpActive_Networked(PowerUpType::KetchupSauceRefill)))
    ketchupSquirtCount = ketchupSquirtCount.Get() + 1;
  else if (sauce == kMustard && !(player && player->IsPowerUpActive_Networked(PowerUpType::MustardSauceRefill)))
    mustardSquirtCount = mustardSquirtCount.Get() + 1;
  // Uses the total after this squirt: a first used bottle gives 1 and passes true, the second
  // gives 2 and passes false.
  PlaySpace::CompleteTutorial(ketchupSquirtCount.Get() + mustardSquirtCount.Get() < 2);
  if (player)
    if (GameplayManager* controller = GameplayManager::Instance->Get()) controller->RPC_StartSquirt(player->Id(), sauce);
  RPC_ApplySquirt(sauce);
}

bool PlayerSauce::SquirtBacked(int32_t sauce) const {
  const PowerUpType refill = sauce == kKetchup ? PowerUpType::KetchupSauceRefill : PowerUpType::MustardSauceRefill;
  const int used = sauce == kKetchup ? ketchupSquirtCount.Get() : mustardSquirtCount.Get();
  int& relayed = sauce == kKetchup ? relayedKetchup_ : relayedMustard_;
  // With used 1 and relayed 0 the squirt is backed; once SquirtRelayed has raised the tally to 1,
  // another is not. Lowering the tally to the count keeps it from exceeding what was used.
  relayed = std::min(relayed, used);  // refilled since
  PlayerNetworkBehaviour* player = GetComponent<PlayerNetworkBehaviour>();
  return (player && player->IsPowerUpActive_Networked(refill)) || relayed < used;
}

void PlayerSauce::SquirtRelayed(int32_t sauce) {
  int& relayed = sauce == kKetchup ? relayedKetchup_ : relayedMustard_;
  const int used = sauce == kKetchup ? ketchupSquirtCount.Get() : mustardSquirtCount.Get();
  // The cap keeps a free squirt off the tally: with used 0, the smaller of 1 and 0 leaves it at 0.
  relayed = std::min(relayed + 1, used);
}

// Writes a networked count without checking authority; PlayerPowerUps calls it on the state
// authority only.
void PlayerSauce::FillKetchup() { ketchupSquirtCount = 0; }

void PlayerSauce::FillMustard() { mustardSquirtCount = 0; }

void PlayerSauce::ResetPlayer() {
  FillKetchup();
  FillMustard();
}

void PlayerSauce::ApplySquirtBody(int32_t sauce, const engine::net::RpcInfo&) {
  if (sauce == kMustard)
    OnSquirtSauceLeft.Invoke();
  else if (sauce == kKetchup)
    OnSquirtSauceRight.Invoke();
}

void PlayerSauce::Render() {
  ShowBottle(bottleRightRenderer.Get(), ketchupFullSprite, ketchupSquirtCount.Get() >= maxKetchupSquirtCount);
  ShowBottle(bottleLeftRenderer.Get(), mustardFullSprite, mustardSquirtCount.Get() >= maxMustardSquirtCount);
}

void PlayerSauce::ShowBottle(engine::render::SpriteRenderer* bottle, const std::string& fullSprite, bool empty) {
  if (!bottle) return;
  // A sprite name that is not found leaves the bottle's current picture in place.
  if (auto sprite = engine::render::RenderWorld::Current().sprites.Find(empty ? emptyBottleSprite : fullSprite))
    bottle->sprite = sprite;
}

}  // namespace zorp
