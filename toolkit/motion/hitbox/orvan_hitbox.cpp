/*
 * Filters trigger contacts by tag and passes them on as events, which subclasses turn into
 * reactions. A contact first updates the list of colliders inside, then fires the matching event.
 * HitBoxEventBase subscribes to its own events while enabled, and Entered and Exited decide
 * whether a reaction may play.
 */
#include "toolkit/motion/hitbox/orvan_hitbox.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "toolkit/motion/effects/particle_effects.h"

namespace orvan {

// ---- OrvanHitbox ----

void OrvanHitbox::Awake() {
  // A 2D collider wins: when one is found, the 3D kind is not looked up. is2D then decides which
  // collider active and SetActive use.
  collider2D = GetComponent<engine::physics::Collider2D>();
  is2D = static_cast<bool>(collider2D);
  if (!is2D) collider = GetComponent<engine::physics::Collider3D>();
}

bool OrvanHitbox::active() const {
  if (is2D) return collider2D && collider2D->enabled();
  return collider && collider->enabled();
}

void OrvanHitbox::SetActive(bool value) {
  if (is2D && collider2D) collider2D->SetEnabled(value);
  if (!is2D && collider) collider->SetEnabled(value);
}

void OrvanHitbox::Contact(engine::Component& other, Phase phase) {
  // An empty tag matches nothing.
  if (!enabled() || tagToLookFor.empty() || !other.gameObject().CompareTag(tagToLookFor)) return;
  const auto it = std::find(inside_.begin(), inside_.end(), &other);
  if (phase == Phase::Exit) {
    if (it != inside_.end()) inside_.erase(it);
  } else if (it == inside_.end()) {
    // A stay adds its collider too, which refills the list after a disable. The search above keeps
    // a collider from being stored twice, so a single exit removes it.
    inside_.push_back(&other);
  }
  // The list is already up to date, so a handler of the last collider's exit sees isColliding as
  // false.
  HitBoxCollider2DCallback& event = phase == Phase::Enter ? onHBEnter : phase == Phase::Stay ? onHBStay : onHBExit;
  event.Invoke(transform(), other.transform(), hitBoxID);
}

// ---- HitBoxEventBase ----

void HitBoxEventBase::OnEnable() {
  if (triggerExit) exitSubscription_ = onHBExit.Subscribe([this](engine::Transform&, engine::Transform&, const std::string&) { Exited(); });
  if (triggerEnter) enterSubscription_ = onHBEnter.Subscribe([this](engine::Transform&, engine::Transform&, const std::string&) { Entered(); });
}

void HitBoxEventBase::OnDisable() {
  OrvanHitbox::OnDisable();
  if (exitSubscription_) onHBExit.Unsubscribe(exitSubscription_);
  exitSubscription_ = 0;
  // This exit skips the re-trigger block.
  if (triggerExit && hasEntered) {
    hasEntered = false;
    OrvanHBExit();  // switched off with something inside: the exit still plays
  }
  if (enterSubscription_) onHBEnter.Unsubscribe(enterSubscription_);
  enterSubscription_ = 0;
}

void HitBoxEventBase::Entered() {
  if (!enabled() || !triggerEnter || !canTriggerEnter) return;
  // With a delay of 2, an enter at 0 s plays, one at 1 s is dropped rather than queued, and one at
  // 3 s plays. A dropped enter leaves hasEntered as it was.
  if (delayBeforeNextTrigger > 0) {
    canTriggerEnter = false;
    Invoke("AllowTriggerEnter", static_cast<float>(delayBeforeNextTrigger), [this] { AllowTriggerEnter(); });
  }
  hasEntered = true;
  OrvanHBEnter();
}

void HitBoxEventBase::Exited() {
  if (!enabled() || !triggerExit || !canTriggerExit) return;
  if (delayBeforeNextTrigger > 0) {
    canTriggerExit = false;
    Invoke("AllowTriggerExit", static_cast<float>(delayBeforeNextTrigger), [this] { AllowTriggerExit(); });
  }
  hasEntered = false;
  OrvanHBExit();
}

// ---- reactions ----

void HitBoxAnimation::Start() {
  // An animator that is already assigned is kept.
  if (!anim) anim = GetComponent<engine::animation::Animator>();
}

void HitBoxAnimation::OrvanHBEnter() {
  if (anim) anim->SetTrigger(animationTrigger);
}

void HitBoxParticles::OrvanHBEnter() {
  if (particles) particles->Play();
}

void HitBoxPooledParticle::OrvanHBEnter() {
  SpawnPooledParticle(particleID, transform().position(), particleSpawnOffset);
}

}  // namespace orvan
