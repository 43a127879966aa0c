/*
 * Moves the item on its state authority and approximates it on the other peer. Each tick Move
 * casts ahead and then turns or advances the item, and FixedUpdateNetwork publishes the result;
 * elsewhere Predict extrapolates along Direction and blends toward that position. Wall hits and
 * paddle bounces go through SetDirection, which keeps Direction at unit length so that speed alone
 * sets the pace. Render compares Direction with the last one it saw to raise the bounce event.
 */
#include "game/match/play/puck_controller.h"

#include <algorithm>
#include <cmath>

#include "game/match/play/gameplay_manager.h"
#include "game/match/play/tongue_behaviour.h"
#include "platform/engine/data/random.h"
#include "platform/net/client/network_runner.h"
#include "platform/physics2d/physics2d.h"

namespace zorp {

void PuckController::Spawned() {
  if (HasStateAuthority()) {
    // A pooled item must not carry the last round's licker into a crate's award.
    beenLicked = false;
    lastPlayerLickRef = engine::net::PlayerRef::None();
    auto& random = engine::Random::Shared();
    float x = random.Range(-0.8f, 0.8f);
    const float y = random.Range(-0.6f, 0.6f);
    // Always leave toward one of the players.
    if (std::abs(x) < 0.4f) x = x < 0.0f ? -0.4f : 0.4f;
    // With x held at 0.4 or more in size, the slope stays within 0.6 / 0.4 = 1.5. For example
    // (0.1, 0.6) becomes (0.4, 0.6) and then about (0.55, 0.83).
    Direction = engine::Vector3{x, y, 0.0f}.Normalized();
    NetworkedFoodItem = foodSprites.empty() ? 0 : random.Range(0, static_cast<int>(foodSprites.size()));
    NetworkedPosition = transform().position();
  }
  OnFoodItemChanged();
  // Remembering the starting direction keeps the first Render from reporting it as a bounce.
  lastShownDirection_ = Direction.Get();
}

// Polls once a frame, so several direction changes between two frames raise a single event.
void PuckController::Render() {
  const engine::Vector3 direction = Direction.Get();
  if (direction == lastShownDirection_) return;
  lastShownDirection_ = direction;
  bouncedEvent.Invoke();
}

void PuckController::OnFoodItemChanged() {
  const int index = NetworkedFoodItem.Get();
  // The index arrives from the network: one outside the list shows nothing new.
  if (index < 0 || index >= static_cast<int>(foodSprites.size())) return;
  if (spriteRenderer) spriteRenderer->sprite = foodSprites[static_cast<size_t>(index)];
  if (mask) mask->sprite = foodSprites[static_cast<size_t>(index)];
}

void PuckController::SetDirection(engine::Vector3 v) {
  // A vector this short has no usable direction to normalize, so a random, mostly sideways one
  // replaces it. The limit is on the squared length: 1e-10 means a length of 1e-5.
  if (v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f) {
    auto& random = engine::Random::Shared();
    v = {random.Value() < 0.5f ? -1.0f : 1.0f, random.Range(-0.5f, 0.5f), 0.0f};
  }
  Direction = v.Normalized();
}

void PuckController::FixedUpdateNetwork() {
  if (HasStateAuthority()) {
    Move();
    // Published after Move, so peers receive this tick's position and not the previous one.
    NetworkedPosition = transform().position();
  } else {
    Predict();
  }
}

void PuckController::Update() {
  if (IsSpawned() && !HasStateAuthority()) Predict();
}

void PuckController::Move() {
  const engine::Vector3 p = transform().position();
  const engine::Vector3 direction = Direction.Get();
  const float tick = Runner()->DeltaTime();
  const engine::Vector2 step{direction.x * speed * tick, direction.y * speed * tick};
  const float d = step.Magnitude();
  const engine::Vector2 cast = step.Normalized();
  auto& physics = engine::physics::Physics2D::Current();
  const engine::physics::LayerMask walls = physics.layers().GetMask({"Wall"});
  // The ray covers exactly this tick's travel, so a thin wall cannot be skipped. At speed 5 and a
  // tick of 0.02 s it is 0.1 long.
  if (const auto hit = physics.Raycast({p.x, p.y}, cast, d, walls)) {
    const engine::Vector2 n = hit->normal;
    // Moving along (0.6, 0.8) into a wall with normal (0, -1) gives (0.6, -0.8).
    const engine::Vector2 r = engine::Vector2::Reflect({direction.x, direction.y}, n).Normalized();
    SetDirection({r.x, r.y, direction.z});
    // The rest of the step is not travelled: the item stops just in front of the wall.
    transform().SetPosition({hit->point.x + 0.01f * n.x, hit->point.y + 0.01f * n.y, p.z});
    return;
  }
  transform().SetPosition({p.x + direction.x * speed * tick, p.y + direction.y * speed * tick, p.z});
}

void PuckController::Predict() {
  const engine::Vector3 here = transform().position();
  const engine::Vector3 direction = Direction.Get();
  const float step = speed * Runner()->DeltaTime() * deltaMultiplier;
  const engine::Vector3 predicted = here + direction * step;
  // From x = 2 heading right with a step of 0.1, the prediction is 2.1; if the published x is 2.3
  // and lerpedPos is 0.5, the item is placed at 2.2.
  transform().SetPosition(engine::Vector3::Lerp(predicted, NetworkedPosition.Get(), lerpedPos));
}

void PuckController::BounceFromDeflector(engine::Vector3 paddlePosition, float paddleHeight) {
  const float half = paddleHeight * 0.5f;
  // Where the paddle is struck sets the new slope: -1 at its lower end, 0 at its centre, 1 at its
  // upper end. A height of 2 and a hit 0.5 above the centre give 0.5. A paddle without height
  // counts as a centre hit.
  const float rel = half > 0.0f ? std::clamp((transform().position().y - paddlePosition.y) / half, -1.0f, 1.0f) : 0.0f;
  const float dx = Direction.Get().x;
  // Near-vertical travel striking the centre leaves almost nothing to normalize, so the item is
  // sent firmly back sideways with a random slope.
  if (engine::Vector2{dx, rel}.Magnitude() < 0.1f) {
    SetDirection({dx >= 0.0f ? -1.0f : 1.0f, engine::Random::Shared().Range(-0.5f, 0.5f), 0.0f});
  } else {
    SetDirection({-dx, rel, 0.0f});
  }
}

void PuckController::BounceFromPlayerBody(engine::Vector3 paddlePosition, float paddleHeight,
                                          engine::net::NetworkObjectRef player) {
  // The bounce and the lick event happen even if the player's object cannot be found; only the
  // credit below depends on it.
  BounceFromDeflector(paddlePosition, paddleHeight);
  RpcRequestLickEvent();
  engine::net::NetworkObject* object = Runner()->FindObject(player.id);
  if (!object) return;
  // Licked and by whom go together: a crate this item opens always has someone to award.
  beenLicked = true;
  lastPlayerLickRef = object->InputAuthority();
  GameplayManager* manager = GameplayManager::Instance->Get();
  if (auto* tongue = object->GetComponent<TongueBehaviour>(); tongue && manager && manager->State() == GameState::Game)
    tongue->AwardLick();
}

void PuckController::BounceFromDeflectorBody(engine::Vector3 paddlePosition, float paddleHeight,
                                             engine::net::NetworkObjectRef) {
  // The player reference is ignored, so an earlier licker keeps the credit after a deflector
  // bounce.
  BounceFromDeflector(paddlePosition, paddleHeight);
}

void PuckController::LickEventBody() { lickedEvent.Invoke(); }

}  // namespace zorp
