/*
 * Each accessor forwards to the time state of whichever world is current at the moment of the
 * call, so it throws std::logic_error when there is none.
 */
#include "platform/engine/time.h"

#include "platform/engine/world.h"

namespace engine {

float Time::deltaTime() {
  const TimeState& t = World::Current().time();
  // During a fixed step this yields the fixed length, so code called from both Update and
  // FixedUpdate can use one accessor.
  return t.inFixedStep() ? t.fixedDeltaTime() : t.deltaTime();
}
float Time::unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime(); }
double Time::time() { return World::Current().time().time(); }
double Time::unscaledTime() { return World::Current().time().unscaledTime(); }
double Time::realtimeSinceStartup() { return World::Current().time().realtimeSinceStartup(); }
float Time::timeScale() { return World::Current().time().timeScale(); }
void Time::SetTimeScale(float scale) { World::Current().time().SetTimeScale(scale); }
float Time::fixedDeltaTime() { return World::Current().time().fixedDeltaTime(); }
long Time::frameCount() { return World::Current().time().frameCount(); }
int Time::targetFrameRate() { return World::Current().time().targetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { World::Current().time().SetTargetFrameRate(fps); }

}  // namespace engine
