#pragma once
// TongueBehaviour: the player's tongue, the paddle of the game and the keeper of its score. A
// food item touching the player's contact collider is decided where the item's state authority
// runs (the master client): it bounces the item and asks the player's owner for a point; every
// peer plays the lick.
#include <set>

#include "platform/animation/animator.h"
#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/trigger_handler2d.h"

namespace zorp {

class PlayerNetworkBehaviour;

class TongueBehaviour : public engine::net::NetworkBehaviour, public engine::physics::ITriggerHandler2D {
 public:
  using ScoreCallback = engine::Event<int, int>;  // seat, score
  static engine::WorldLocal<ScoreCallback> onScoreChanged;

  engine::net::Networked<int32_t> Score{this, 0, &TongueBehaviour::OnScoreChanged};

  engine::net::RemoteCall<int32_t> RpcUpdateScore{this, engine::net::kSourceAny, engine::net::CallTarget::StateAuthority,
                                                  &TongueBehaviour::UpdateScoreBody};
  engine::net::RemoteCall<> RpcRequestLick{this, engine::net::kSourceAny, engine::net::CallTarget::All,
                                           &TongueBehaviour::RequestLickBody};

  // --- scene data ---
  engine::Ref<engine::animation::Animator> animator;
  engine::Ref<engine::physics::Collider2D> powerUpDoubleSizeCollider;
  engine::Event<> lickEvent;
  engine::Event<> inputAuthorityLickEvent;

  bool TongueOut() const { return tongueOut_; }
  void SetTongueOut(bool value);
  void ResetScore();
  // The tongue's side of the two tongue power-ups, on every peer.
  void ApplyPowerUpDoubleLick();
  void RemovePowerUpDoubleLick();
  void ApplyPowerUpIncreaseTongueSize();
  void RemovePowerUpIncreaseTongueSize();
  // On the master client: a lick of this tongue counts, two points under the double-lick power-up
  // as the master sees it. The master's own count of points is the round's result; the owner's
  // Score follows it through the point request, which carries the points.
  void AwardLick();
  int AwardedScore() const { return awardedScore_; }
  // Food items in contact now, as this peer sees them.
  size_t ContactCount() const { return pucksInCollision_.size(); }

  void OnTriggerStay2D(engine::physics::Collider2D& other) override;
  void OnTriggerExit2D(engine::physics::Collider2D& other) override;

 protected:
  void Start() override;
  void Spawned() override;
  void Despawned(engine::net::NetworkRunner& runner, bool hasState) override;

 private:
  void OnScoreChanged();
  void UpdateScoreBody(int32_t points, const engine::net::RpcInfo& info);
  void RequestLickBody(const engine::net::RpcInfo& info);
  void LickAction();
  engine::Routine SecondLick();
  PlayerNetworkBehaviour* Player() const;

  bool tongueOut_ = true;
  int awardedScore_ = 0;
  engine::Ref<engine::physics::Collider2D> playerCollider_;
  std::set<uint32_t> pucksInCollision_;  // network ids, one lick per contact
};

}  // namespace zorp
