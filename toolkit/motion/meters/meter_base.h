#pragma once
// MeterBase: a level made of an external part (the concrete meter's), a base value and points,
// clamped to minLevel .. maxLevel (or maxLevel * clampMultiplier without clampToMax). Every
// frame it samples its change every skipFrames frames to tell the display of rises and falls,
// and feeds the display its level. BasicFillTimer is a meter that fills (or empties) over a
// given time.
//
// Points never carry the level past its ends: an increase adds at most what is left up to
// maxLevel (nothing when the level is already there), a decrease removes at most what is left
// down to minLevel, and the level follows each change at once, so two changes in one frame
// cannot both take the same room. The reaction sound plays only for a sampled change.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "toolkit/interface/audio/orvan_audio_behaviour.h"
#include "toolkit/motion/meters/meter_type.h"
#include "toolkit/motion/meters/meter_ui.h"

namespace orvan {

class MeterBehaviourBase;

class MeterBase : public engine::Component {
 public:
  virtual void InitiatePointsLevel(float points);
  virtual float GetExternalInfluence() const = 0;
  virtual void IncreasePointsValue(float p) { IncreasePoints(p); }
  virtual void DecreasePointsValue(float p) { DecreasePoints(p); }
  void IncreasePoints(float p);
  // p is negative.
  void DecreasePoints(float p);
  void ShowTextIncrease(float v);
  void ShowTextDecrease(float v);
  void ResetPosition();
  void SetCurrentLevel();
  void AddInfluence(MeterBehaviourBase* behaviour) { meterInfluences.push_back(behaviour); }
  void RemoveInfluence(MeterBehaviourBase* behaviour);
  // Every behaviour of this meter's type in the loaded scenes, inactive ones included.
  void FindInfluences();

  float targetAngle() const { return targetAngle_; }
  float scaledVal() const { return scaledVal_; }
  float minPosition() const { return meterUI ? meterUI->indicatorMinPosition : 0.0f; }
  float maxPosition() const { return meterUI ? meterUI->indicatorMaxPosition : 0.0f; }

  engine::Ref<MeterUIBase> meterUI;  // required
  MeterType meterType = MeterType::None;
  bool isPieChart = false;
  bool clampToMax = true;
  float clampMultiplier = 2.0f;
  float baseLevel = 1.0f;
  float minLevel = 1.0f;
  float maxLevel = 10.0f;
  int skipFrames = 3;
  float diffMaxTrigger = 0.02f;
  engine::Ref<OrvanAudioBehaviour> reactionSFX;
  float timeToWaitForSFX = 0.0f;
  float normalValueReactionCondition = 0.0f;

  int frames = 0;
  float deltaLevel = 0.0f;
  float currentLevel = 0.0f;
  bool canPlayReactionSFX = true;
  float pointsLevel = 0.0f;
  std::vector<MeterBehaviourBase*> meterInfluences;

 protected:
  void Start() override;
  void Update() override { MeterStep(); }
  // One frame of the meter.
  void MeterStep();

 private:
  float UpperClamp() const { return clampToMax ? maxLevel : maxLevel * clampMultiplier; }

  float targetAngle_ = 0.0f;
  float scaledVal_ = 0.0f;
};

class BasicFillTimer : public MeterBase {
 public:
  using TimerCompleteEvent = engine::Event<>;

  float GetExternalInfluence() const override { return fillValue; }
  void StartTimer(float duration);
  void StartTimer();
  void StopTimer() { updateTimer = false; }
  virtual void TimerComplete();

  float fillValue = 0.0f;
  float timerDuration = 0.0f;
  bool updateTimer = false;
  TimerCompleteEvent onTimerComplete;
  engine::Event<> onTimerCompleteEvent;
  bool reverseDirection = false;
  int direction = 1;

 protected:
  void Update() override;
};

}  // namespace orvan
