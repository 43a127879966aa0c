#pragma once
// PlayerSauce: the two sauce bottles a player carries, ketchup and mustard, one squirt each. The
// squirt button squirts the first full bottle at the opponent, who is blinded for a while; the
// relay to the opponent belongs to the match controller. The owner writes the counts; every peer
// shows the bottles from its copy of them, so the opponent's bottles are drawn as they are.
#include <string>

#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/render/sprite_renderer.h"

namespace zorp {

class PlayerNetworkBehaviour;

class PlayerSauce : public engine::net::NetworkBehaviour {
 public:
  // Sauce numbers on the wire.
  static constexpr int32_t kKetchup = 1;
  static constexpr int32_t kMustard = 2;
  static constexpr int maxKetchupSquirtCount = 1;
  static constexpr int maxMustardSquirtCount = 1;
  static constexpr float sauceCooldown = 0.5f;

  // --- networked, in wire order ---
  engine::net::Networked<int32_t> ketchupSquirtCount{this, 0};
  engine::net::Networked<int32_t> mustardSquirtCount{this, 0};

  // --- remote calls, in wire order ---
  engine::net::RemoteCall<int32_t> RPC_ApplySquirt{this, engine::net::kSourceInputAuthority, engine::net::CallTarget::All,
                                                   &PlayerSauce::ApplySquirtBody};

  // --- scene data: right is ketchup, left is mustard ---
  engine::Ref<engine::render::SpriteRenderer> bottleRightRenderer, bottleLeftRenderer;
  std::string ketchupFullSprite, mustardFullSprite, emptyBottleSprite;
  engine::Event<> OnSquirtSauceRight, OnSquirtSauceLeft;

  // --- what others call ---
  void FillKetchup();
  void FillMustard();
  void ResetPlayer();
  // The squirt button and key: squirts the first full sauce, when a squirt is allowed now.
  void RequestSquirt();
  bool SauceCoolingDown() const { return sauceCoolingDown_; }
  // The sauce a press would squirt now (ignoring the cooldown and the match state), 0 for none.
  int32_t NextSauce() const;
  // The local player's sauce in this world, for the HUD's squirt button.
  static PlayerSauce* Local();
  // The squirt relay on every peer: whether a squirt of `sauce` is backed by this player's
  // networked count (a bottle used and not yet relayed, or a running refill that makes it free).
  // The owner writes the count before it calls, and the count travels ahead of the call.
  bool SquirtBacked(int32_t sauce) const;
  // Counts a squirt the relay accepted against the used bottle.
  void SquirtRelayed(int32_t sauce);

 protected:
  void Spawned() override;
  void Despawned(engine::net::NetworkRunner& runner, bool hasState) override;
  void OnDestroy() override;
  void Render() override;

 private:
  PlayerNetworkBehaviour* Player();
  void Squirt(int32_t sauce);
  void ApplySquirtBody(int32_t sauce, const engine::net::RpcInfo& info);
  void ShowBottle(engine::render::SpriteRenderer* bottle, const std::string& fullSprite, bool empty);
  void Unsubscribe();

  bool sauceCoolingDown_ = false;
  // Squirts of each sauce the relay accepted since its bottle was last seen full.
  mutable int relayedKetchup_ = 0, relayedMustard_ = 0;
  engine::SubscriptionId interactSubscription_ = 0;
};

}  // namespace zorp
