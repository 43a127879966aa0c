/*
 * Stores a countdown as an absolute target tick and compares it with the runner's tick on each
 * query, so nothing has to count down.
 */
#include "platform/net/client/network_types.h"

#include <cmath>

#include "platform/net/client/network_runner.h"

namespace engine::net {

TickTimer TickTimer::CreateFromSeconds(const NetworkRunner& runner, float seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  // Taking off 1e-4 stops a product just above a whole number from costing an extra tick; at 60
  // ticks a second, 0.51 s gives 30.6, so 31 ticks.
  return CreateFromTicks(runner, static_cast<int32_t>(std::ceil(seconds * static_cast<float>(runner.TickRate()) - 1e-4f)));
}

TickTimer TickTimer::CreateFromTicks(const NetworkRunner& runner, int32_t ticks) {
  TickTimer t;
  t.targetTick = runner.Tick() + (ticks < 0 ? 0 : ticks);
  // A zero-length timer made at tick 0 therefore expires at tick 1.
  if (t.targetTick == 0) t.targetTick = 1;  // 0 means "not running"
  return t;
}

bool TickTimer::Expired(const NetworkRunner& runner) const { return IsRunning() && runner.Tick() >= targetTick; }

std::optional<int32_t> TickTimer::RemainingTicks(const NetworkRunner& runner) const {
  if (!IsRunning()) return std::nullopt;
  const int32_t left = targetTick - runner.Tick();
  return left > 0 ? left : 0;
}

std::optional<float> TickTimer::RemainingTime(const NetworkRunner& runner) const {
  auto ticks = RemainingTicks(runner);
  if (!ticks) return std::nullopt;
  return static_cast<float>(*ticks) * runner.DeltaTime();
}

}  // namespace engine::net
