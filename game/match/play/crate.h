#pragma once
// Crate: a crate dropped into the arena. The master client spawns it high above a free place; it
// falls under its parachute, lands, and a licked food item that touches it opens it: the roulette
// flicks through the crate items, stops on the networked choice, and the power-up goes to the
// food item's last licker. Shadow marks the landing place while the crate falls.
#include <functional>
#include <set>

#include "game/match/play/spawn_position_manager.h"
#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/physics2d/collider2d.h"
#include "platform/physics2d/trigger_handler2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace zorp {

class Shadow : public engine::net::NetworkBehaviour {
 public:
  engine::net::Networked<bool> showShadow{this, false, &Shadow::OnShowChanged};
  bool Show() const { return showShadow.Get(); }
  void SetShow(bool value) { showShadow = value; }

 protected:
  void Spawned() override { OnShowChanged(); }

 private:
  void OnShowChanged();
};

class Crate : public engine::net::NetworkBehaviour, public ISpawnable, public engine::physics::ITriggerHandler2D {
 public:
  using PlayerRef = engine::net::PlayerRef;
  using AwardCrateEvent = std::function<void(Crate& crate, PlayerRef player)>;
  static constexpr float kRouletteSeconds = 2.0f;
  static constexpr float kRouletteStep = 0.1f;

  // --- networked, in wire order ---
  engine::net::Networked<engine::Vector3> landingPosition{this, engine::Vector3{}};
  engine::net::Networked<bool> hasLanded{this, false, &Crate::LandedChanged};
  engine::net::Networked<int32_t> chosenItem{this, 0};
  engine::net::Networked<PlayerRef> awardedToPlayer{this, PlayerRef{}};

  // --- remote calls, in wire order ---
  engine::net::RemoteCall<> RPC_FlickThroughSprites{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                                    &Crate::FlickThroughSpritesBody};
  engine::net::RemoteCall<> RPC_Initialize{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                           &Crate::InitializeBody};
  engine::net::RemoteCall<> RPC_RemoveCrate{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                            &Crate::RemoveCrateBody};

  // --- scene data ---
  float floatSpeed = 2.0f;
  float moveSpeed = 2.0f;
  float smoothTime = 0.2f;
  engine::Ref<engine::render::SpriteRenderer> itemRenderer;
  engine::Ref<engine::render::WorldText> resultText;
  engine::Event<> onLanded, onOpened;

  // On the state authority, right after the spawn.
  void Initialize(engine::Vector3 start, engine::Vector3 landing, AwardCrateEvent crateEvent, Shadow* shadow);
  bool Collected() const { return collected_; }

  void OnSpawned(engine::Vector3 position) override;
  engine::Vector3 GetPosition() const override { return landingPosition.Get(); }
  void OnTriggerStay2D(engine::physics::Collider2D& other) override;
  void OnTriggerExit2D(engine::physics::Collider2D& other) override;

 protected:
  void Spawned() override;
  void FixedUpdateNetwork() override;

 private:
  void LandedChanged();
  void SetColliderEnabled(bool value);
  void ShowItem(int index);
  engine::Routine Roulette();
  void Remove();
  void FlickThroughSpritesBody();
  void InitializeBody();
  void RemoveCrateBody();

  AwardCrateEvent crateEvent_;
  engine::Ref<Shadow> shadow_;
  std::set<uint32_t> pucksInCollision_;
  bool collected_ = false;
  bool readyToMove_ = false;
  engine::Vector3 targetPosition_{}, currentVelocity_{};
};

}  // namespace zorp
