#pragma once
// PlayerNetworkBehaviour: one player's networked character. The client that spawns it is its
// state and input authority; the other peer holds a proxy. It carries the seat the match
// controller gives it (and the teleport onto the seat's pad), the ready flag that puts the
// tongue out, the owner's vertical movement by pointer or keys within the play space's limits,
// the two blind states and the per-round calls of the match controller.
#include <string>
#include <vector>

#include <array>
#include <optional>

#include "game/match/items/crate_item.h"
#include "platform/animation/animator.h"
#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/net/client/runner_interfaces.h"
#include "platform/render/sprite_renderer.h"

namespace zorp {

class PlayerStats;
class TongueBehaviour;

class PlayerNetworkBehaviour : public engine::net::NetworkBehaviour, public engine::net::IPlayerLeft {
 public:
  static constexpr size_t kNameCapacity = 128;
  using Name = engine::net::NetworkString<kNameCapacity>;

  // --- networked, in wire order ---
  engine::net::Networked<int32_t> ScreenWidth{this, 0};
  engine::net::Networked<int32_t> ScreenHeight{this, 0};
  engine::net::Networked<int32_t> stunIndex{this, -1, &PlayerNetworkBehaviour::OnStunChanged};
  engine::net::Networked<Name> PlayerName{this, Name(""), &PlayerNetworkBehaviour::OnPlayerNameSet};
  engine::net::Networked<bool> IsMasterClient{this, false};
  engine::net::Networked<int32_t> StartingPointIndex{this, -1, &PlayerNetworkBehaviour::OnStartingPointChanged};
  engine::net::Networked<bool> Ready{this, false, &PlayerNetworkBehaviour::OnReadyChanged};
  engine::net::Networked<bool> isWexlo{this, false};

  // --- remote calls, in wire order ---
  engine::net::RemoteCall<int32_t> RPC_AssignStartingPointIndex{
      this, engine::net::kSourceAny, engine::net::CallTarget::StateAuthority, &PlayerNetworkBehaviour::AssignStartingPointBody};
  engine::net::RemoteCall<int32_t> RPC_RecieveSplat{this, engine::net::kSourceAny, engine::net::CallTarget::All,
                                                    &PlayerNetworkBehaviour::ReceiveSplatBody};
  engine::net::RemoteCall<> Rpc_PlayerReset{this, engine::net::kSourceAny, engine::net::CallTarget::All,
                                            &PlayerNetworkBehaviour::PlayerResetBody};
  engine::net::RemoteCall<> Rpc_PlayerGameStart{this, engine::net::kSourceAny, engine::net::CallTarget::All,
                                                &PlayerNetworkBehaviour::PlayerGameStartBody};
  engine::net::RemoteCall<int32_t, int32_t> RPC_SendScreenResolution{
      this, engine::net::kSourceInputAuthority, engine::net::CallTarget::StateAuthority,
      &PlayerNetworkBehaviour::ScreenResolutionBody};
  engine::net::RemoteCall<> RPC_SubmitScore{this, engine::net::kSourceAny, engine::net::CallTarget::All,
                                            &PlayerNetworkBehaviour::SubmitScoreBody};
  engine::net::RemoteCall<> RPC_GameEnded{this, engine::net::kSourceAny, engine::net::CallTarget::All,
                                          &PlayerNetworkBehaviour::GameEndedBody};

  // --- scene data ---
  engine::Ref<engine::animation::Animator> animator;
  std::vector<engine::Ref<engine::GameObject>> stunOverlays;
  engine::Ref<TongueBehaviour> tongueBehaviour;
  // The character's body and its look on each seat (warm on the left, cool on the right).
  engine::Ref<engine::render::SpriteRenderer> bodyRenderer;
  std::array<std::string, 2> seatSprites;
  float moveSpeed = 6.0f;

  // --- what others call ---
  void Setup();
  void ReadyPlayer();
  void UnreadyPlayer();
  bool IsPlayerReady() const { return Ready.Get(); }
  void SetPlayerReady(bool value);
  bool BlindedByKetchup() const { return blindedByKetchup_; }
  bool BlindedByMustard() const { return blindedByMustard_; }
  void SetBlindedByKetchup(bool value);
  void SetBlindedByMustard(bool value);
  bool Blinded() const { return blindedByKetchup_ || blindedByMustard_; }
  // Whether the player's networked power-up slot holds a power-up of this type.
  bool IsPowerUpActive_Networked(PowerUpType type) const;
  float PowerUpSpeedMultiplier() const { return powerUpSpeedMultiplier_; }
  void SetPowerUpSpeedMultiplier(float value) { powerUpSpeedMultiplier_ = value; }
  // Whether a squirt of this player that arrives now keeps the sauce cooldown as this peer sees
  // it; an accepted one starts the next cooldown.
  bool AcceptSquirtNow();
  TongueBehaviour* tongue() const { return tongueBehaviour.Get(); }
  // The seat board of this player's seat; none before it is seated.
  PlayerStats* SeatBoard() const;
  bool HasTeleported() const { return spawned_; }

  void PlayerLeft(engine::net::PlayerRef player) override;

 protected:
  void Spawned() override;
  void FixedUpdateNetwork() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnStunChanged();
  void OnPlayerNameSet();
  void OnStartingPointChanged();
  void OnReadyChanged();
  bool FromMasterClient(const engine::net::RpcInfo& info) const;

  void MovementControl();
  void PointerMovement();
  void KeyMovement();
  engine::Routine BlindRoutine(int sauce);

  void AssignStartingPointBody(int32_t index, const engine::net::RpcInfo& info);
  void ReceiveSplatBody(int32_t sauce, const engine::net::RpcInfo& info);
  void PlayerResetBody(const engine::net::RpcInfo& info);
  void PlayerGameStartBody(const engine::net::RpcInfo& info);
  void ScreenResolutionBody(int32_t width, int32_t height);
  void SubmitScoreBody(const engine::net::RpcInfo& info);
  void GameEndedBody(const engine::net::RpcInfo& info);
  // The games-service name as the networked name: plain text, cut to the capacity.
  void SetNetworkedName(const std::string& name);

  engine::SubscriptionId nameSubscription_ = 0;
  float currentVertical_ = 0.0f;
  bool usingMouse_ = true;
  std::optional<engine::Vector3> startingPointPosition_;
  bool spawned_ = false;
  bool blindedByKetchup_ = false;
  bool blindedByMustard_ = false;
  float powerUpSpeedMultiplier_ = 1.0f;
  std::optional<int32_t> lastSquirtTick_;  // this player's last accepted squirt
  std::optional<int32_t> lastSplatTick_;   // the last splat accepted on this player
};

}  // namespace zorp
