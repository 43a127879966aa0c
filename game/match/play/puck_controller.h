#pragma once
// PuckController: the food item the players lick. The master client spawns it and is its state
// authority: there it travels in straight lines at constant speed, reflects off the walls (a ray
// cast against the "Wall" layer) and is bounced by tongues through remote calls. The other peer
// predicts it and blends toward the position the master publishes every tick.
#include <vector>

#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/render/sprite_renderer.h"

namespace zorp {

class PuckController : public engine::net::NetworkBehaviour {
 public:
  // --- networked, in wire order ---
  engine::net::Networked<engine::Vector3> NetworkedPosition{this, engine::Vector3{}};
  engine::net::Networked<int32_t> NetworkedFoodItem{this, 0, &PuckController::OnFoodItemChanged};
  engine::net::Networked<engine::Vector3> Direction{this, engine::Vector3{}};
  engine::net::Networked<bool> beenLicked{this, false};
  engine::net::Networked<engine::net::PlayerRef> lastPlayerLickRef{this, engine::net::PlayerRef{}};

  // --- remote calls, in wire order ---
  engine::net::RemoteCall<engine::Vector3, float, engine::net::NetworkObjectRef> RpcRequestBounceFromPlayer{
      this, engine::net::kSourceStateAuthority, engine::net::CallTarget::StateAuthority,
      &PuckController::BounceFromPlayerBody};
  engine::net::RemoteCall<engine::Vector3, float, engine::net::NetworkObjectRef> RpcRequestBounceFromDeflector{
      this, engine::net::kSourceStateAuthority, engine::net::CallTarget::StateAuthority,
      &PuckController::BounceFromDeflectorBody};
  engine::net::RemoteCall<> RpcRequestLickEvent{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                                &PuckController::LickEventBody};

  // --- scene data ---
  engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::render::SpriteMask> mask;
  std::vector<engine::render::SpritePtr> foodSprites;
  engine::Event<> lickedEvent;
  // Raised on every peer when the item's travel direction changes (a wall, a tongue, a bumper),
  // for the bounce's sound and squash.
  engine::Event<> bouncedEvent;
  float speed = 5.0f;
  float deltaMultiplier = 1.0f;
  float lerpedPos = 0.5f;

  void SetDirection(engine::Vector3 direction);
  // The paddle bounce of tongues and deflectors alike.
  void BounceFromDeflector(engine::Vector3 paddlePosition, float paddleHeight);

 protected:
  void Spawned() override;
  void FixedUpdateNetwork() override;
  void Update() override;

 private:
  void Render() override;
  void OnFoodItemChanged();
  void Move();
  void Predict();
  void BounceFromPlayerBody(engine::Vector3 paddlePosition, float paddleHeight, engine::net::NetworkObjectRef player);
  void BounceFromDeflectorBody(engine::Vector3 paddlePosition, float paddleHeight, engine::net::NetworkObjectRef);
  void LickEventBody();

  engine::Vector3 lastShownDirection_;
};

}  // namespace zorp
