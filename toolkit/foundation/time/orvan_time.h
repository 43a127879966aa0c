#pragma once
// OrvanTime: the scene's time-scale mixer. Every frame it mixes the wishes of its
// TimeScaleMixer into the engine's time scale, on the unscaled clock so fades keep running
// while the game is slowed or paused.
//
// The static operations act on the mixer that woke last in the current world; calling them
// with none awake is a programming error (std::logic_error).
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/world_local.h"
#include "toolkit/foundation/time/time_behaviour_config.h"
#include "toolkit/foundation/time/time_scale_mixer.h"

namespace orvan {

class OrvanTime : public engine::Component {
 public:
  static std::string AddTimeBehaviour(float newTimeScale, float transitionDuration, float transitionDurationBack,
                                      float timeSpan);
  static std::string AddTimeBehaviour(const TimeBehaviourConfig& config);
  static std::string AddMenuTimeBehaviour(float newTimeScale, float transitionDuration, float transitionDurationBack,
                                          float timeSpan);
  static std::string AddMenuTimeBehaviour(const TimeBehaviourConfig& config);
  static void ResetTime(const std::string& id);
  static void ResetAll();
  // The mixed value of the last frame.
  static float TimeScale();

  static OrvanTime* instance();

  // Start the fade-out of every wish whenever a scene loads (single or additive).
  bool resetTimeScaleOnSceneLoad = false;

  const TimeScaleMixer& mixer() const { return mixer_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static OrvanTime& Recorded();
  double Now() const;

  TimeScaleMixer mixer_;
  engine::SubscriptionId sceneLoadedSubscription_ = 0;

  static engine::WorldLocal<engine::Ref<OrvanTime>> instance_;
};

}  // namespace orvan
