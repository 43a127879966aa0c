/*
 * Keeps one gyroscope per world and polls it from a hook in the input phase while it is enabled.
 */
#include "platform/input/gyroscope.h"

#include <cmath>

#include "platform/engine/world_local.h"

namespace engine::input {

namespace {

// Just after the input system's own step.
constexpr int kGyroscopeHookOrder = -999;

struct WorldGyroscopeState {
  std::shared_ptr<Gyroscope> gyroscope;
  bool hooked = false;
};

WorldLocal<WorldGyroscopeState> gGyroscope;

}  // namespace

void Gyroscope::SetEnabled(bool value) {
  // Repeated calls with the same value stop here, so OnEnabledChanged runs only on a real switch.
  if (enabled_ == value) return;
  enabled_ = value;
  OnEnabledChanged(value);
}

void Gyroscope::Report(Vector3 rate) {
  if (!std::isfinite(rate.x) || !std::isfinite(rate.y) || !std::isfinite(rate.z)) return;
  rate_ = rate;
}

Gyroscope* WorldGyroscope() { return gGyroscope.Get().gyroscope.get(); }

void InstallGyroscope(World& world, std::shared_ptr<Gyroscope> gyroscope) {
  World::Scope scope(world);
  WorldGyroscopeState& state = gGyroscope.Get();
  state.gyroscope = std::move(gyroscope);
  // The hook reads the state each time it runs, so replacing or removing the gyroscope needs no
  // second hook, which would poll twice a frame.
  if (state.hooked) return;
  state.hooked = true;
  world.AddFrameHook(FramePhase::Input, kGyroscopeHookOrder, [&state] {
    if (state.gyroscope && state.gyroscope->enabled()) state.gyroscope->Poll();
  });
}

}  // namespace engine::input
