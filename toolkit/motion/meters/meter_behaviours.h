#pragma once
// MeterControl: the scene's meters by MeterType, reachable through statics (per world). The
// statics do nothing without a control or a meter of the type asked.
//
// The MeterBehaviourBase family feeds meters: MeterDistanceBehaviour's influence grows as the
// player comes closer, PointMeterTimer adds its influence as points every `timer` seconds, and
// PointUpdateMeter adds and removes points on demand.
#include <map>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world_local.h"
#include "toolkit/interface/audio/orvan_audio_behaviour.h"
#include "toolkit/motion/meters/meter_base.h"

namespace orvan {

class MeterControl : public engine::Component {
 public:
  static MeterControl* Instance() { return instance_->Get(); }
  static void AddInfluence(MeterType type, MeterBehaviourBase* behaviour);
  static void RemoveInfluence(MeterType type, MeterBehaviourBase* behaviour);
  static void ShowTextIncrease(MeterType type, float v);
  static void ShowTextDecrease(MeterType type, float v);
  static void IncreasePointsValue(MeterType type, float v);
  static void DecreasePointsValue(MeterType type, float v);
  static MeterBase* Meter(MeterType type);

  std::vector<engine::Ref<MeterBase>> meters;
  std::map<MeterType, engine::Ref<MeterBase>> meterDict;

 protected:
  // A type listed twice is a configuration error (std::invalid_argument).
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::WorldLocal<engine::Ref<MeterControl>> instance_;
};

class MeterBehaviourBase : public engine::Component {
 public:
  virtual void SetInfluenceValue() {}
  virtual void BehaviourActivated() = 0;
  virtual void BehaviourDeactivated() = 0;
  void AddInfluence();
  void RemoveInfluence();

  engine::Event<> onIncreasePoint;
  engine::Event<> onDecreasePoint;
  MeterType meterType = MeterType::None;
  float influenceValue = 0.0f;
  bool active = false;
  bool autoActivate = false;

 protected:
  void Start() override;
  void OnDestroy() override { RemoveInfluence(); }
};

class MeterDistanceBehaviour : public MeterBehaviourBase {
 public:
  void SetInfluenceValue() override;
  void BehaviourActivated() override;
  void BehaviourDeactivated() override;
  // (1 - (d - 1) / (range - 1)) * amount inside the range, 0 outside; a range of 1 has no
  // slope, so the whole amount applies inside it.
  float InfluenceAt(float distance) const;

  float influenceRange = 0.0f;
  float influenceAmount = 0.0f;
  engine::Ref<engine::Transform> player;
  engine::Event<> onBehaviourActivated;
  engine::Event<> onBehaviourDectivated;
  engine::Ref<OrvanAudioBehaviour> playambience;
  bool behaviourActivated = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  void TakePlayer();
};

class PointMeterTimer : public MeterBehaviourBase {
 public:
  void Increase() { Apply(); }
  void Decrease() { Apply(); }
  void BehaviourActivated() override {}
  void BehaviourDeactivated() override {}

  float timer = 0.0f;
  float currentTime = 0.0f;

 protected:
  void Update() override;

 private:
  void Apply();
};

class PointUpdateMeter : public MeterBehaviourBase {
 public:
  void Increase();
  void Decrease();
  void IncreasePoint(float v);
  void IncreasePoint(float v, engine::Vector3 location);
  void BehaviourActivated() override {}
  void BehaviourDeactivated() override {}

  float pointIncrease = 0.0f;
  float pointDecrease = 0.0f;
};

}  // namespace orvan
