#pragma once
// SessionPlayer: the stand-in player object every client spawns for itself when it joins a
// session: a round character on its side of the arena (the session's first player on the left
// in warm orange, the other on the right in teal), so both screens show that the two met.
#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_text.h"

namespace zorp {

class SessionPlayer : public engine::net::NetworkBehaviour {
 public:
  static constexpr const char* kTemplateName = "SessionPlayer";

  engine::Ref<engine::render::SpriteRenderer> body;
  // "You" over the player's own character, so each screen shows which one is its own.
  engine::Ref<engine::render::WorldText> ownTag;
  // 0 left (the session's master), 1 right; -1 before it is spawned.
  int Seat() const { return seat_; }

  void Spawned() override;
  void Render() override;

  // The networked template; every client registers it under the same name.
  static engine::Template MakeTemplate();

 private:
  void TakeSeat();
  int seat_ = -1;
};

}  // namespace zorp
