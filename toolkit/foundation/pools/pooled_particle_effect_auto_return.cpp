/*
 * Starts the copy's particle effect, repeating the component lookup for as long as the kept
 * reference is empty.
 */
#include "toolkit/foundation/pools/pooled_particle_effect_auto_return.h"

#include "platform/engine/game_object.h"

namespace orvan {

void PooledParticleEffectAutoReturn::PlayParticleSystem() {
  if (!_ps) _ps = GetComponent<engine::render::ParticleSystem>();
  if (engine::render::ParticleSystem* particles = _ps.Get()) particles->Play();
}

}  // namespace orvan
