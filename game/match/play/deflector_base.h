#pragma once
// DeflectorBase: an obstacle that shows up in the arena for a few seconds during a round and
// bounces every food item it touches like a tongue, without a lick. The match controller's
// schedule activates it; the master client places it on a free spot and counts its time. A
// hidden deflector is out of the arena: nothing drawn and no collider. Showing it marks its
// collectable item (or the shown variant) found.
#include <memory>
#include <set>

#include "game/match/play/spawn_position_manager.h"
#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/trigger_handler2d.h"
#include "platform/render/sprite_renderer.h"

namespace zorp {

class ZorpItemSO;
class ZorpItemGroupSO;

class DeflectorBase : public engine::net::NetworkBehaviour, public ISpawnable, public engine::physics::ITriggerHandler2D {
 public:
  // --- remote calls, in wire order ---
  engine::net::RemoteCall<> RpcRequestDeflectorHit{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                                   &DeflectorBase::DeflectorHitBody};
  // The variant travels with the call, so a first pick equal to the default still shows.
  engine::net::RemoteCall<int32_t> Rpc_ActivateDeflector{this, engine::net::kSourceStateAuthority,
                                                         engine::net::CallTarget::All, &DeflectorBase::ActivateBody};
  engine::net::RemoteCall<> Rpc_DeactivateDeflector{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                                    &DeflectorBase::DeactivateBody};

  // --- scene data ---
  engine::Vector2 xRange{-4.0f, 4.0f}, yRange{-3.0f, 3.0f};
  float activeDuration = 8.0f;
  bool hasVariants = false;
  int itemIndex = 0;  // its item in the deflector group, used without variants
  engine::Ref<engine::render::SpriteRenderer> spriteRendererVariant;
  engine::Event<> OnDeflectorHit, OnDeflectorShow, OnDeflectorHide;

  bool ShowDeflector() const { return showDeflector_; }
  int CurrentVariant() const { return currentVariant_; }
  // The match controller's activation, on the state authority: picks the variant and tells all.
  void Activate();

  void OnSpawned(engine::Vector3 position) override;
  engine::Vector3 GetPosition() const override { return targetPosition_; }

  void OnTriggerStay2D(engine::physics::Collider2D& other) override;
  void OnTriggerExit2D(engine::physics::Collider2D& other) override;

 protected:
  void Start() override;
  void Spawned() override;
  void FixedUpdateNetwork() override;

 private:
  void SetShowDeflector(bool value);
  ZorpItemSO* Item() const;
  ZorpItemGroupSO* Variants() const;
  void DeflectorHitBody();
  void ActivateBody(int32_t variant, const engine::net::RpcInfo& info);
  void DeactivateBody(const engine::net::RpcInfo& info);

  bool showDeflector_ = false;
  int currentVariant_ = 0;
  engine::Vector3 targetPosition_{};
  float elapsedTime_ = 0.0f;
  engine::Ref<engine::physics::Collider2D> objCollider_;
  std::set<uint32_t> pucksInCollision_;
};

}  // namespace zorp
