#include "game/match/play/tongue_behaviour.h"

#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/player_stats.h"
#include "game/match/play/puck_controller.h"
#include "platform/net/client/network_runner.h"

namespace zorp {

engine::WorldLocal<TongueBehaviour::ScoreCallback> TongueBehaviour::onScoreChanged;

namespace {
constexpr const char* kPuckTag = "Puck";
constexpr float kSecondLickDelay = 0.2f;
}  // namespace

PlayerNetworkBehaviour* TongueBehaviour::Player() const { return GetComponent<PlayerNetworkBehaviour>(); }

void TongueBehaviour::Start() {
  // The first collider of the object is the normal contact collider: its height is the paddle's.
  playerCollider_ = engine::Ref<engine::physics::Collider2D>(GetComponent<engine::physics::Collider2D>());
}

void TongueBehaviour::Spawned() {
  if (powerUpDoubleSizeCollider) powerUpDoubleSizeCollider->SetEnabled(false);
  if (HasStateAuthority()) Score = 0;
  pucksInCollision_.clear();
}

void TongueBehaviour::Despawned(engine::net::NetworkRunner&, bool) { pucksInCollision_.clear(); }

void TongueBehaviour::SetTongueOut(bool value) {
  tongueOut_ = value;
  if (animator) animator->SetBool("tongueOut", value);
}

void TongueBehaviour::ApplyPowerUpDoubleLick() {
  if (animator) animator->SetBool("powerUpDoubleLick", true);
}

void TongueBehaviour::RemovePowerUpDoubleLick() {
  if (animator) animator->SetBool("powerUpDoubleLick", false);
}

void TongueBehaviour::ApplyPowerUpIncreaseTongueSize() {
  if (animator) animator->SetBool("powerUpDoubleSize", true);
  if (powerUpDoubleSizeCollider) powerUpDoubleSizeCollider->SetEnabled(true);
}

void TongueBehaviour::RemovePowerUpIncreaseTongueSize() {
  if (animator) animator->SetBool("powerUpDoubleSize", false);
  if (powerUpDoubleSizeCollider) powerUpDoubleSizeCollider->SetEnabled(false);
}

void TongueBehaviour::ResetScore() {
  awardedScore_ = 0;
  if (HasStateAuthority()) Score = 0;
}

void TongueBehaviour::AwardLick() {
  PlayerNetworkBehaviour* player = Player();
  const int32_t points = player && player->IsPowerUpActive_Networked(PowerUpType::DoubleLicks) ? 2 : 1;
  awardedScore_ += points;
  RpcUpdateScore(points);
}

void TongueBehaviour::OnTriggerStay2D(engine::physics::Collider2D& other) {
  if (!IsSpawned() || other.gameObject().tag() != kPuckTag) return;
  auto* item = other.GetComponentInParent<engine::net::NetworkObject>();
  if (!item || !item->IsSpawned()) return;
  if (!pucksInCollision_.insert(item->Id().raw).second) return;  // already counted for this contact
  if (!item->HasStateAuthority()) return;
  auto* puck = item->GetComponent<PuckController>();
  PlayerNetworkBehaviour* player = Player();
  if (!puck || !player || player->Blinded() || player->IsPowerUpActive_Networked(PowerUpType::Stun)) return;
  const float height = playerCollider_ ? playerCollider_->bounds().Size().y : 1.0f;
  puck->RpcRequestBounceFromPlayer(transform().position(), height, engine::net::NetworkObjectRef{Object().Id()});
  RpcRequestLick();
}

void TongueBehaviour::OnTriggerExit2D(engine::physics::Collider2D& other) {
  if (other.gameObject().tag() != kPuckTag) return;
  if (auto* item = other.GetComponentInParent<engine::net::NetworkObject>()) pucksInCollision_.erase(item->Id().raw);
}

void TongueBehaviour::UpdateScoreBody(int32_t points, const engine::net::RpcInfo& info) {
  // Points come only from the master client, which decides every lick, what it is worth and
  // awards it only during a round as it sees the round; the owner applies each one, so its score
  // ends equal to the master's count even for a lick at the buzzer or as a power-up runs out.
  if (info.source != Runner()->MasterClient() || points < 1 || points > 2) return;
  Score = Score.Get() + points;
}

void TongueBehaviour::RequestLickBody(const engine::net::RpcInfo& info) {
  if (info.source != Runner()->MasterClient()) return;
  if (animator) animator->SetTrigger("Lick");
  PlayerNetworkBehaviour* player = Player();
  const bool doubled = player && player->IsPowerUpActive_Networked(PowerUpType::DoubleLicks);
  LickAction();
  if (doubled) StartRoutine(SecondLick());
}

// A double lick is played as two licks, the second a moment after the first.
engine::Routine TongueBehaviour::SecondLick() {
  co_await engine::WaitForSeconds(kSecondLickDelay);
  LickAction();
}

void TongueBehaviour::LickAction() {
  lickEvent.Invoke();
  if (HasInputAuthority()) inputAuthorityLickEvent.Invoke();
}

void TongueBehaviour::OnScoreChanged() {
  PlayerNetworkBehaviour* player = Player();
  if (!player) return;
  PlayerStats* board = player->SeatBoard();
  if (!board) return;
  board->UpdateScore(Score.Get());
  if (onScoreChanged->HasSubscribers()) onScoreChanged->Invoke(player->StartingPointIndex.Get(), Score.Get());
}

}  // namespace zorp
