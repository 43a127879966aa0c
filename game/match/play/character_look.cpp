/*
 * Redraws the visual parts each frame in LateUpdate, from the character's position and the
 * player's state. A lick event only starts a timer, which LateUpdate then plays out. Parts that
 * are unset are skipped, so a character may lack pupils, badge or ghosts.
 */
#include "game/match/play/character_look.h"

#include <cmath>

#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/puck_controller.h"
#include "game/match/play/tongue_behaviour.h"
#include "platform/engine/world.h"

namespace zorp {

namespace {
constexpr float kPi = 3.14159265f;
}  // namespace

bool CharacterLook::TrailShown() const {
  for (const auto& ghost : trail)
    if (ghost && ghost->gameObject().activeSelf()) return true;
  return false;
}

void CharacterLook::Start() {
  if (auto* player = GetComponent<PlayerNetworkBehaviour>())
    if (TongueBehaviour* tongue = player->tongue()) lickSubscription_ = tongue->lickEvent.Subscribe(this, [this] { Pop(); });
}

void CharacterLook::OnDestroy() {
  if (auto* player = GetComponent<PlayerNetworkBehaviour>())
    if (TongueBehaviour* tongue = player->tongue()) tongue->lickEvent.Unsubscribe(lickSubscription_);
}

void CharacterLook::LateUpdate() {
  KeepFaceUpright();
  FollowFood();
  const float dt = world().time().deltaTime();
  if (body) {
    float scale = 1.0f;
    if (popLeft_ > 0.0f) {
      popLeft_ = std::max(0.0f, popLeft_ - dt);
      // Half a sine wave: no extra size at the start or end, the most in the middle. With
      // popSeconds at 0.2 and 0.1 left, the sine is 1, and a popScale of 0.18 gives a scale of
      // 1.18.
      scale += popScale * std::sin(kPi * (1.0f - popLeft_ / popSeconds));
    }
    body->SetLocalScale({scale, scale, 1.0f});
  }
  if (auto* player = GetComponent<PlayerNetworkBehaviour>()) {
    ShowReady(*player);
    Trail(*player);
  }
}

// The right seat's pad turns the character half a turn so its tongue points into the arena; the
// face turns back so it never stands on its head.
void CharacterLook::KeepFaceUpright() {
  if (face) face->SetRotation(engine::Quaternion::Identity());
}

void CharacterLook::FollowFood() {
  if (!pupils[0] || !pupils[1]) return;
  // Rest positions are taken once, before the first look is applied. Reading them again later
  // would make the offsets add up frame by frame.
  if (!restKnown_) {
    for (size_t i = 0; i < 2; ++i) pupilRest_[i] = pupils[i]->localPosition();
    restKnown_ = true;
  }
  const engine::Vector3 from = transform().position();
  const PuckController* nearest = nullptr;
  float best = 0.0f;
  for (PuckController* food : world().FindObjectsByType<PuckController>(false)) {
    const engine::Vector3 d = food->transform().position() - from;
    const float distance = d.x * d.x + d.y * d.y;
    if (!nearest || distance < best) {
      nearest = food;
      best = distance;
    }
  }
  engine::Vector3 look{};
  // Food right on top of the character gives no direction, and the division below needs a length
  // above zero, so the pupils go to rest.
  if (nearest && best > 1e-6f) {
    const engine::Vector3 d = nearest->transform().position() - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // For an offset of (3, 4) the length is 5, so a reach of 0.05 moves the pupils by (0.03,
    // 0.04), however far the food is.
    look = {d.x / length * pupilReach, d.y / length * pupilReach, 0.0f};
  }
  // The pupils sit under the upright face: the look is already in world directions.
  for (size_t i = 0; i < 2; ++i) pupils[i]->SetLocalPosition(pupilRest_[i] + look);
}

void CharacterLook::ShowReady(PlayerNetworkBehaviour& player) {
  if (!readyBadge) return;
  GameplayManager* controller = GameplayManager::Instance->Get();
  const bool beforeTheMatch = controller && controller->IsSpawned() &&
                              (controller->State() == GameState::GameCreation || controller->State() == GameState::WaitingForPlayers);
  const bool show = player.IsSpawned() && player.IsPlayerReady() && beforeTheMatch;
  if (readyBadge->activeSelf() != show) readyBadge->SetActive(show);
}

void CharacterLook::Trail(PlayerNetworkBehaviour& player) {
  const bool emitting = player.PowerUpSpeedMultiplier() > 1.0f;
  // With three ghosts and a spacing of 3, ten positions are kept and the ghosts use those from 3,
  // 6 and 9 frames ago. The max keeps a spacing of 0 from putting every ghost on the character
  // itself.
  const size_t keep = trail.size() * static_cast<size_t>(std::max(1, trailSpacingFrames)) + 1;
  // Recorded even when no speed-up runs, so the ghosts have a path to follow the moment one
  // starts.
  history_.push_front(transform().position());
  while (history_.size() > keep) history_.pop_back();
  for (size_t i = 0; i < trail.size(); ++i) {
    engine::render::SpriteRenderer* ghost = trail[i].Get();
    if (!ghost) continue;
    const size_t at = (i + 1) * static_cast<size_t>(std::max(1, trailSpacingFrames));
    const bool show = emitting && at < history_.size();
    if (ghost->gameObject().activeSelf() != show) ghost->gameObject().SetActive(show);
    if (!show) continue;
    ghost->transform().SetPosition(history_[at]);
    // Copied each frame, so a ghost changes sprite along with the body.
    if (player.bodyRenderer) ghost->sprite = player.bodyRenderer->sprite;
  }
}

}  // namespace zorp
