#pragma once
// CharacterLook: what a player's character shows of itself, on every peer. The face stays
// upright on either seat and its pupils follow the nearest food item; the body pops at each lick;
// a "Ready!" badge floats above it while the player is ready before a round; ghost copies trail
// it while the speed power-up runs. Blinds and the stun show through the character's animator
// and stun overlays, which PlayerNetworkBehaviour drives.
#include <array>
#include <deque>
#include <vector>

#include "platform/engine/core.h"
#include "platform/engine/math/vector.h"
#include "platform/render/sprite_renderer.h"

namespace zorp {

class PlayerNetworkBehaviour;

class CharacterLook : public engine::Component {
 public:
  engine::Ref<engine::Transform> face;
  std::array<engine::Ref<engine::Transform>, 2> pupils;
  engine::Ref<engine::Transform> body;
  engine::Ref<engine::GameObject> readyBadge;
  std::vector<engine::Ref<engine::render::SpriteRenderer>> trail;  // nearest first
  float pupilReach = 0.05f;   // world units a pupil moves off its eye's centre
  float popSeconds = 0.2f;
  float popScale = 0.18f;     // extra size at the height of a lick's pop
  int trailSpacingFrames = 3;

  bool ReadyShown() const { return readyBadge && readyBadge->activeSelf(); }
  bool TrailShown() const;
  // Seconds left of the running lick pop; 0 when none runs.
  float PopLeft() const { return popLeft_; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  void Pop() { popLeft_ = popSeconds; }
  void KeepFaceUpright();
  void FollowFood();
  void ShowReady(PlayerNetworkBehaviour& player);
  void Trail(PlayerNetworkBehaviour& player);

  std::array<engine::Vector3, 2> pupilRest_{};
  bool restKnown_ = false;
  float popLeft_ = 0.0f;
  std::deque<engine::Vector3> history_;
  engine::SubscriptionId lickSubscription_ = 0;
};

}  // namespace zorp
