#pragma once
// An auto-returning pooled copy that carries a particle effect to play while it is out.
#include "platform/engine/object.h"
#include "platform/render/particle_system.h"
#include "toolkit/foundation/pools/pooled_object.h"

namespace orvan {

class PooledParticleEffectAutoReturn : public AutoReturnPooledObject {
 public:
  // Plays the particle system on this object (looked up on first use and kept); nothing when
  // the object carries none.
  void PlayParticleSystem();

 private:
  engine::Ref<engine::render::ParticleSystem> _ps;
};

}  // namespace orvan
