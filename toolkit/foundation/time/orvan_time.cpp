/*
 * Feeds the wishes of one mixer into the engine's time scale. Awake records the component per
 * world, the static operations reach its mixer through that record, and Update writes the mix out
 * each frame. A wish added or reset therefore changes the game speed only at the next Update.
 */
#include "toolkit/foundation/time/orvan_time.h"

#include <stdexcept>

#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"

namespace orvan {

engine::WorldLocal<engine::Ref<OrvanTime>> OrvanTime::instance_;

OrvanTime* OrvanTime::instance() { return instance_->Get(); }

// Turns a missing instance into an exception, so the static operations can use the result without
// a null check.
OrvanTime& OrvanTime::Recorded() {
  OrvanTime* mixer = instance();
  if (!mixer) throw std::logic_error("no OrvanTime is awake in this world");
  return *mixer;
}

double OrvanTime::Now() const { return world().time().unscaledTime(); }

std::string OrvanTime::AddTimeBehaviour(float newTimeScale, float transitionDuration, float transitionDurationBack,
                                        float timeSpan) {
  return AddTimeBehaviour(TimeBehaviourConfig{newTimeScale, transitionDuration, transitionDurationBack, timeSpan});
}

std::string OrvanTime::AddTimeBehaviour(const TimeBehaviourConfig& config) {
  OrvanTime& mixer = Recorded();
  return mixer.mixer_.AddTimeBehaviour(config, mixer.Now());
}

std::string OrvanTime::AddMenuTimeBehaviour(float newTimeScale, float transitionDuration,
                                            float transitionDurationBack, float timeSpan) {
  return AddMenuTimeBehaviour(TimeBehaviourConfig{newTimeScale, transitionDuration, transitionDurationBack, timeSpan});
}

std::string OrvanTime::AddMenuTimeBehaviour(const TimeBehaviourConfig& config) {
  OrvanTime& mixer = Recorded();
  return mixer.mixer_.AddMenuTimeBehaviour(config, mixer.Now());
}

void OrvanTime::ResetTime(const std::string& id) {
  OrvanTime& mixer = Recorded();
  mixer.mixer_.ResetTime(id, mixer.Now());
}

void OrvanTime::ResetAll() {
  OrvanTime& mixer = Recorded();
  mixer.mixer_.ResetAll(mixer.Now());
}

float OrvanTime::TimeScale() { return Recorded().mixer_.TimeScale(); }

// A later Awake replaces the record, so wishes added from then on go to the newer mixer, while the
// older one keeps those it has.
void OrvanTime::Awake() { *instance_ = this; }

void OrvanTime::OnEnable() {
  // The handler captures this, so the subscription has to end in OnDisable; while the component is
  // disabled, a scene load resets nothing.
  sceneLoadedSubscription_ = world().scenes().sceneLoaded.Subscribe(this, [this](engine::Scene*, engine::LoadSceneMode) {
    if (resetTimeScaleOnSceneLoad) mixer_.ResetAll(Now());
  });
}

void OrvanTime::Update() { world().time().SetTimeScale(mixer_.Mix(Now())); }

void OrvanTime::OnDisable() { world().scenes().sceneLoaded.Unsubscribe(sceneLoadedSubscription_); }

void OrvanTime::OnDestroy() {
  // Nothing else writes the time scale back: leaving with a wish in force would freeze or
  // rush the next scene. A mixer that is not the recorded one does not own the time scale.
  if (instance() == this) world().time().SetTimeScale(1.0f);
}

}  // namespace orvan
