/*
 * Plays particle effects by name or from a pool, and flies a pooled particle to a UI element in a
 * routine. The flight runs in two timed tweens, a hop and a settle, followed by a per-frame damped
 * chase of the target's place. Named effects use their own particle system if they have one and
 * otherwise may be spawned by tag.
 */
#include "toolkit/motion/effects/particle_effects.h"

#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"
#include "toolkit/foundation/pools/obj_pool_manager.h"
#include "toolkit/foundation/screen/game_tools.h"

namespace orvan {

using engine::Vector3;

void SpawnPooledParticle(const std::string& tag, Vector3 position, Vector3 offset) {
  IPooledObject* spawned = ObjPoolManager::SpawnFromPool(tag, position, engine::Quaternion::Identity(), nullptr, true);
  // The cast also yields null when the pool returned null, so this one check covers both cases.
  auto* component = dynamic_cast<engine::Component*>(spawned);
  if (!component) return;
  component->transform().SetPosition(position + offset);
  if (auto* effect = component->GetComponent<PooledParticleEffectAutoReturn>()) effect->PlayParticleSystem();
}

// ---- ParticleMoveToUI ----

void ParticleMoveToUI::MoveToUI(engine::Transform& newTarget) {
  target = &newTarget;
  StartRoutine(Flight());
}

void ParticleMoveToUI::SetShowVisual(bool on) {
  if (animator) animator->SetBool("showVisual", on);
}

engine::Routine ParticleMoveToUI::Flight() {
  Vector3 lastKnown = target ? target->position() : Vector3::Zero();
  SetShowVisual(true);
  Vector3 p = transform().position();
  p.y += kHopHeight;
  engine::tween::Move(transform(), p, kHopSeconds).SetEase(engine::tween::Ease::OutQuad);
  if (trail) trail->emitting = true;
  co_await engine::WaitForSeconds(kHopSeconds);
  // Works from the hop's goal, not from the place reached: 1.65 up and 1.15 down leave the
  // particle 0.5 above its start.
  p.y -= kSettleDrop;
  engine::tween::Move(transform(), p, kSettleSeconds).SetEase(engine::tween::Ease::OutQuad);
  co_await engine::WaitForSeconds(kSettleSeconds);

  // The depth is taken once: read again every frame it would move the goal along with the
  // particle's own approach and the flight would chase it for its whole time limit.
  const float depth = transform().position().z;
  auto goal = [&] {
    if (target) lastKnown = target->position();
    return GameTools::GetWorldPositiononPlaneViaCamera_ScreenPosition(lastKnown, depth);
  };
  Vector3 to = goal();
  Vector3 velocity;
  float elapsed = 0.0f;
  for (;;) {
    const float dt = engine::Time::deltaTime();
    transform().SetPosition(engine::SmoothDamp(transform().position(), to, velocity, kSmoothTime, engine::Infinity, dt));
    elapsed += dt;
    // Read again after the step, so arrival is measured against where the target is now.
    to = goal();
    // Decided before the wait but acted on after it, so the last step gets its own frame before
    // the trail stops. The time limit counts the chase alone, not the 0.55 seconds of hop and
    // settle.
    const bool done = Vector3::Distance(transform().position(), to) < kArrivalDistance || elapsed > kMaxFlightSeconds;
    co_await engine::NextFrame();
    if (done) break;
  }
  if (trail) trail->emitting = false;
  SetShowVisual(false);
}

// ---- PlayParticles ----

PlayParticles::Particles PlayParticles::GetParticles(const std::string& name) const {
  for (const Particles& p : particleSystems)
    if (p.particleName == name) return p;
  // The empty record has no particle system and no pool flag, so playing or stopping an unknown
  // name does nothing.
  return {};
}

void PlayParticles::PlayParticleSystem(const std::string& name) {
  const Particles record = GetParticles(name);
  if (record.particleSystem) {
    record.particleSystem->Play();
    return;
  }
  if (record.findInPooledParticles)
    SpawnPooledParticle(record.particleName, transform().position(), record.pooledParticleSpawnOffset);
}

// Reaches only a system assigned in the table; copies spawned from the pool are not tracked here.
void PlayParticles::StopParticleSystem(const std::string& name) {
  const Particles record = GetParticles(name);
  if (record.particleSystem) record.particleSystem->Stop();
}

}  // namespace orvan
