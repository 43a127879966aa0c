#pragma once
// Particle behaviours:
//   ParticleMoveToUI    a pooled particle that hops up, settles and flies to a UI element's
//                       screen place, on the plane at its starting depth in front of the
//                       camera; a target that goes away leaves its last place as goal
//   PlayParticles       a named table of particle systems, or pool tags to spawn from
//   StarParticleEffect  a pooled particle burst
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/render/particle_system.h"
#include "toolkit/foundation/pools/pooled_object.h"
#include "toolkit/foundation/pools/pooled_particle_effect_auto_return.h"

namespace orvan {

// Spawns a copy from the pool tagged `tag` at `position` (no rotation, no parent), moves it by
// `offset` and plays its particle effect.
void SpawnPooledParticle(const std::string& tag, engine::Vector3 position, engine::Vector3 offset);

class ParticleMoveToUI : public AutoReturnPooledObject {
 public:
  void MoveToUI(engine::Transform& newTarget);

  engine::Ref<engine::animation::Animator> animator;
  engine::Ref<engine::render::TrailRenderer> trail;
  engine::Ref<engine::Transform> target;

  static constexpr float kHopHeight = 1.65f;
  static constexpr float kHopSeconds = 0.35f;
  static constexpr float kSettleDrop = 1.15f;
  static constexpr float kSettleSeconds = 0.2f;
  static constexpr float kSmoothTime = 0.115f;
  static constexpr float kArrivalDistance = 0.7f;
  static constexpr float kMaxFlightSeconds = 4.0f;

 private:
  engine::Routine Flight();
  void SetShowVisual(bool on);
};

class PlayParticles : public engine::Component {
 public:
  struct Particles {
    std::string particleName;
    bool findInPooledParticles = false;
    engine::Vector3 pooledParticleSpawnOffset;
    engine::Ref<engine::render::ParticleSystem> particleSystem;
  };

  // The first record of that name, or an empty one.
  Particles GetParticles(const std::string& name) const;
  void PlayParticleSystem(const std::string& name);
  void StopParticleSystem(const std::string& name);

  std::vector<Particles> particleSystems;
};

class StarParticleEffect : public PooledParticleEffectAutoReturn {};

}  // namespace orvan
