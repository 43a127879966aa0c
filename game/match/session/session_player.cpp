/*
 * Builds the player character in code and seats it on one side of the arena. MakeTemplate
 * assembles the sprites and name tag and stores references to the parts that change later. Spawned
 * sets the tag and takes the first seat, then Render repeats the seat check, so position and
 * colour follow the runner's current master.
 */
#include "game/match/session/session_player.h"

#include "platform/net/client/network_object.h"
#include "platform/net/client/network_runner.h"
#include "game/match/look/palette.h"
#include "platform/render/render_world.h"

namespace zorp {

namespace {

// Seats mirror each other around x = 0: seat 0 stands at -3.2 and seat 1 at 3.2, at the same
// height.
constexpr float kSeatX = 3.2f;
constexpr float kSeatY = -1.2f;

engine::render::SpritePtr SpriteOf(engine::World& world, const char* key) {
  return engine::render::RenderWorld::Of(world).sprites.Find(key);
}

// One sprite on its own child object, drawn above the body by `order`.
engine::render::SpriteRenderer* Part(engine::GameObject& parent, const char* name, const char* key,
                                     engine::Vector3 at, int order) {
  engine::GameObject* part = engine::GameObject::Create(name, &parent.transform());
  part->transform().SetLocalPosition(at);
  auto* renderer = part->AddComponent<engine::render::SpriteRenderer>();
  renderer->sprite = SpriteOf(parent.world(), key);
  renderer->sortingOrder = order;
  return renderer;
}

}  // namespace

engine::Template SessionPlayer::MakeTemplate() {
  return engine::Template{kTemplateName, [](engine::GameObject& root) {
                            root.AddComponent<engine::net::NetworkObject>();
                            auto* player = root.AddComponent<SessionPlayer>();
                            // Sorting orders stack the face: body 10, eyes and mouth 11, pupils
                            // 12.
                            player->body = Part(root, "Body", "session/player_body", {0, 0, 0}, 10);
                            // One pass per side puts an eye at x = -0.32, then at 0.32, each pupil
                            // 0.04 below its eye's centre.
                            for (float side : {-1.0f, 1.0f}) {
                              Part(root, "Eye", "session/player_eye", {side * 0.32f, 0.28f, 0}, 11);
                              Part(root, "Pupil", "session/player_pupil", {side * 0.32f, 0.24f, 0}, 12);
                            }
                            Part(root, "Mouth", "session/player_mouth", {0, -0.3f, 0}, 11);
                            engine::GameObject* tag = engine::GameObject::Create("Tag", &root.transform());
                            tag->transform().SetLocalPosition({0, 1.25f, 0});
                            auto* text = tag->AddComponent<engine::render::WorldText>();
                            text->fontSize = 0.5f;
                            text->color = palette::kTextOnBackground;
                            player->ownTag = engine::Ref<engine::render::WorldText>(text);
                          }};
}

void SessionPlayer::Spawned() {
  engine::Log::Info("Player object spawned for player " + std::to_string(Object().InputAuthority().playerId));
  // Only the peer with state authority over this object shows "You"; on the others the tag is
  // blank.
  if (ownTag) ownTag->SetText(HasStateAuthority() ? "You" : "");
  TakeSeat();
}

// The master can change when a player leaves; the seat follows on every peer.
void SessionPlayer::Render() { TakeSeat(); }

void SessionPlayer::TakeSeat() {
  engine::net::NetworkRunner* runner = Runner();
  if (!runner) return;
  // Each peer works the seat out from the master client, so no seat number is sent. Whoever is not
  // the master gets seat 1.
  const int seat = Object().InputAuthority() == runner->MasterClient() ? 0 : 1;
  // Keeps the repeated call from Render cheap. Because seat_ starts at -1, the first call always
  // places the body. If the player on seat 1 becomes master, the seat turns 0 and the character
  // moves from x = 3.2 to -3.2 and changes colour.
  if (seat == seat_) return;
  seat_ = seat;
  transform().SetPosition({seat == 0 ? -kSeatX : kSeatX, kSeatY, 0});
  if (body) body->color = seat == 0 ? palette::kPlayerOne : palette::kPlayerTwo;
}

}  // namespace zorp
