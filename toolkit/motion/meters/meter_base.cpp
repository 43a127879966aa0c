/*
 * Turns a level, the clamped sum of outside influence, base and points, into a position for the
 * meter's UI. SetCurrentLevel computes the level, its scaled value and the target angle, and the
 * methods that change points call it again afterwards. MeterStep samples changes, places the meter
 * and plays the reaction sound. BasicFillTimer runs that step from its Update until the scaled
 * value reaches the end it is heading for.
 */
#include "toolkit/motion/meters/meter_base.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/engine/world.h"
#include "platform/engine/game_object.h"
#include "toolkit/foundation/screen/game_tools.h"
#include "toolkit/motion/meters/meter_behaviours.h"

namespace orvan {

void MeterBase::Start() {
  // The first sample measures from the starting level: starting is not a rise.
  SetCurrentLevel();
  deltaLevel = currentLevel;
}

void MeterBase::SetCurrentLevel() {
  currentLevel = engine::Clamp(GetExternalInfluence() + baseLevel + pointsLevel, minLevel, UpperClamp());
  scaledVal_ = GameTools::NormaliseNumber(currentLevel, minLevel, maxLevel);
  // Maps the scaled value onto the position range: from -90 to 90, a value of 0.25 gives 180 *
  // 0.25 - 90 = -45.
  const float minPos = minPosition();
  targetAngle_ = (maxPosition() - minPos) * scaledVal_ + minPos;
}

void MeterBase::MeterStep() {
  SetCurrentLevel();
  float change = 0.0f;
  ++frames;
  // With skipFrames at 5, every fifth step compares the level with the one five steps earlier.
  // Below 1 no sample is taken, change stays 0, and neither the rise and fall calls nor the sound
  // occur.
  if (skipFrames >= 1 && frames % skipFrames == 0) {
    change = currentLevel - deltaLevel;
    if (meterUI) {
      if (change >= diffMaxTrigger)
        meterUI->Increased();
      else if (change <= -diffMaxTrigger)
        meterUI->Decreased();
    }
    frames = 0;
    deltaLevel = currentLevel;
  }
  const float span = maxLevel - minLevel;
  // An empty level range would divide by zero, so it gives 0.
  const float e = span != 0.0f ? engine::Clamp((currentLevel - minLevel) / span, 0.0f, clampToMax ? 1.0f : clampMultiplier)
                               : 0.0f;
  const bool unscaled = meterUI && meterUI->useUnscaledTime;
  // The clock reading, capped at 1, eases the meter out from its minimum: a quarter of the way at
  // 0.25 s, and fully on target from 1 s on.
  const float k = engine::Clamp01(static_cast<float>(unscaled ? engine::Time::unscaledTime() : engine::Time::time()));
  const float minPos = minPosition();
  float target;
  if (isPieChart) {
    // Takes the shorter way round: a difference of 270 becomes -90, and one of -270 becomes 90.
    float d = std::fmod(targetAngle_ - minPos, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    target = minPos + d * k;
  } else {
    target = minPos + (targetAngle_ - minPos) * k;
  }
  if (meterUI) meterUI->UpdateMeter(target, currentLevel, e, isPieChart);

  if (reactionSFX && canPlayReactionSFX && change != 0.0f &&
      GameTools::NormaliseNumber(change, minLevel, maxLevel) >= normalValueReactionCondition) {
    reactionSFX->PlayAudio();
    canPlayReactionSFX = false;
    // Blocks further sounds until the wait is over.
    Invoke("ReactionSFX", timeToWaitForSFX, [this] { canPlayReactionSFX = true; });
  }
}

void MeterBase::IncreasePoints(float p) {
  SetCurrentLevel();  // before the first frame the level is not computed yet
  float v = p;
  // Adds just what fits: at level 90 of 100, 25 points become 10. The text shows that reduced
  // amount.
  if (currentLevel + p > maxLevel) v = std::max(0.0f, maxLevel - currentLevel);
  pointsLevel += v;
  SetCurrentLevel();
  if (meterUI) meterUI->ShowTextIncrease(v);
}

// The amount is added, so a loss is passed as a negative number: at level 10 with a minimum of 0,
// -25 becomes -10.
void MeterBase::DecreasePoints(float p) {
  SetCurrentLevel();
  float v = p;
  if (currentLevel + p < minLevel) v = std::min(0.0f, minLevel - currentLevel);
  pointsLevel += v;
  SetCurrentLevel();
  if (meterUI) meterUI->ShowTextDecrease(v);
}

void MeterBase::ShowTextIncrease(float v) {
  if (meterUI) meterUI->ShowTextIncrease(v);
}

void MeterBase::ShowTextDecrease(float v) {
  if (meterUI) meterUI->ShowTextDecrease(v);
}

void MeterBase::InitiatePointsLevel(float points) {
  pointsLevel = points;
  // Holds the level from before the new points, so the next sample counts the jump as a change.
  deltaLevel = currentLevel;
  SetCurrentLevel();
  ResetPosition();
}

// Passes the full target angle, without the easing in MeterStep.
void MeterBase::ResetPosition() {
  SetCurrentLevel();
  if (!meterUI) return;
  if (isPieChart)
    meterUI->SetAngle(targetAngle_, scaledVal_);
  else
    meterUI->SetPosition(targetAngle_, scaledVal_);
}

void MeterBase::RemoveInfluence(MeterBehaviourBase* behaviour) {
  auto it = std::find(meterInfluences.begin(), meterInfluences.end(), behaviour);
  if (it != meterInfluences.end()) meterInfluences.erase(it);
}

void MeterBase::FindInfluences() {
  for (MeterBehaviourBase* behaviour : world().FindObjectsByType<MeterBehaviourBase>(true)) {
    if (behaviour->meterType != meterType) continue;
    behaviour->active = true;
    MeterControl::AddInfluence(meterType, behaviour);
    behaviour->SetInfluenceValue();
  }
}

// ---- BasicFillTimer ----

void BasicFillTimer::StartTimer(float duration) {
  timerDuration = duration;
  StartTimer();
}

void BasicFillTimer::StartTimer() {
  updateTimer = true;
  direction = reverseDirection ? -1 : 1;
  fillValue = reverseDirection ? 1.0f : 0.0f;
  ResetPosition();
}

void BasicFillTimer::Update() {
  if (!updateTimer) return;
  MeterStep();
  // Read before fillValue advances, so the advance below can end the timer at the next Update at
  // the earliest.
  const float s = scaledVal();
  const bool unscaled = meterUI && meterUI->useUnscaledTime;
  const float dt = unscaled ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  // A zero duration jumps to the end at once.
  fillValue += timerDuration > 0.0f ? dt / timerDuration * static_cast<float>(direction) : static_cast<float>(direction);
  if ((direction > 0 && s >= 1.0f) || (direction < 0 && s <= 0.0f)) TimerComplete();
}

void BasicFillTimer::TimerComplete() {
  // Cleared before the events, so a handler may call StartTimer and the new run stays on.
  updateTimer = false;
  onTimerComplete.Invoke();
  onTimerCompleteEvent.Invoke();
}

}  // namespace orvan
