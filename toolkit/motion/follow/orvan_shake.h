#pragma once
// OrvanShake: jiggles a transform's local x and y about its rest with noise for a while, then
// puts it back.
// CameraShake: the scene's shaker, reachable from anywhere through statics (per world).
//
// A shake started while another runs replaces it but keeps the first shake's rest position, so
// a chain of shakes always ends where the target rested before the chain began. Switching the
// shaker off mid-shake puts the target back there too.
#include "platform/engine/component.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/engine/transform.h"
#include "platform/engine/world_local.h"

namespace orvan {

class OrvanShake : public engine::Component {
 public:
  struct ShakeConfig {
    float duration = 0.0f;   // seconds of game time
    float speed = 0.0f;      // how fast the noise is walked
    float magnitude = 0.0f;  // largest offset, world units
  };

  void PlayShake(float duration, float speed, float magnitude);
  void PlayShake(const ShakeConfig& config) { PlayShake(config.duration, config.speed, config.magnitude); }
  void PlayShake() { PlayShake(shakeConfig); }
  bool isShaking() const { return routine_.IsRunning(); }

  // Authored.
  ShakeConfig shakeConfig;
  engine::Ref<engine::Transform> target;

  // The noise walk starts at a uniform draw in -kStartRange..kStartRange.
  static constexpr float kStartRange = 1000.0f;

 protected:
  void OnDisable() override;

 private:
  engine::Routine Shake(ShakeConfig config, engine::Vector3 rest);

  engine::RoutineHandle routine_;
  engine::Vector3 rest_;  // where the running chain of shakes ends
  bool resting_ = true;   // false from a shake's start until the target is back at rest_
};

class CameraShake : public engine::Component {
 public:
  // The shaker that woke last in this world; null when none is alive.
  static CameraShake* Instance() { return instance_->Get(); }

  // Through Instance; without one (or without its OrvanShake) they do nothing.
  static void PlayShake(float duration, float speed, float magnitude);
  static void PlayShake(const OrvanShake::ShakeConfig& config);
  static void PlayShake();

  OrvanShake* shaker() const { return orvanShake_.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::WorldLocal<engine::Ref<CameraShake>> instance_;
  engine::Ref<OrvanShake> orvanShake_;
};

// For editor-bound events: plays its own config on the scene's CameraShake.
class CameraShakeCall : public engine::Component {
 public:
  OrvanShake::ShakeConfig shakeConfig;
  void PlayShake() { CameraShake::PlayShake(shakeConfig); }
};

}  // namespace orvan
