/*
 * Routes calls made for a meter type to the meter registered under it, and lets scene behaviours
 * drive that meter in two ways: by joining its influence list and keeping influenceValue current,
 * or by sending it points. The registry is filled in MeterControl's Awake, and a call that finds
 * no meter is dropped without a retry. Behaviours therefore join from Start or later.
 */
#include "toolkit/motion/meters/meter_behaviours.h"

#include <stdexcept>

#include "platform/engine/time.h"
#include "toolkit/foundation/screen/main_player.h"

namespace orvan {

// ---- MeterControl ----

void MeterControl::Awake() {
  instance_ = this;
  // Empty slots are skipped. emplace keeps an existing entry and reports false, which is how a
  // second meter of one type is caught; the meters listed after it are then not registered.
  for (const engine::Ref<MeterBase>& meter : meters) {
    if (!meter) continue;
    if (!meterDict.emplace(meter->meterType, meter).second)
      throw std::invalid_argument("Duplicate meter type " + std::to_string(static_cast<int>(meter->meterType)));
  }
}

void MeterControl::OnDestroy() {
  // Cleared only while it still points here, so a control destroyed after another one has woken
  // does not unregister that other one.
  if (instance_->Get() == this) instance_ = nullptr;
}

MeterBase* MeterControl::Meter(MeterType type) {
  MeterControl* control = Instance();
  if (!control) return nullptr;
  auto it = control->meterDict.find(type);
  return it == control->meterDict.end() ? nullptr : it->second.Get();
}

void MeterControl::AddInfluence(MeterType type, MeterBehaviourBase* behaviour) {
  if (MeterBase* meter = Meter(type)) meter->AddInfluence(behaviour);
}

void MeterControl::RemoveInfluence(MeterType type, MeterBehaviourBase* behaviour) {
  if (MeterBase* meter = Meter(type)) meter->RemoveInfluence(behaviour);
}

void MeterControl::ShowTextIncrease(MeterType type, float v) {
  if (MeterBase* meter = Meter(type)) meter->ShowTextIncrease(v);
}

void MeterControl::ShowTextDecrease(MeterType type, float v) {
  if (MeterBase* meter = Meter(type)) meter->ShowTextDecrease(v);
}

void MeterControl::IncreasePointsValue(MeterType type, float v) {
  if (MeterBase* meter = Meter(type)) meter->IncreasePointsValue(v);
}

void MeterControl::DecreasePointsValue(MeterType type, float v) {
  if (MeterBase* meter = Meter(type)) meter->DecreasePointsValue(v);
}

// ---- MeterBehaviourBase ----

void MeterBehaviourBase::Start() {
  if (autoActivate) AddInfluence();
}

void MeterBehaviourBase::AddInfluence() {
  // Set even when no meter of the type is found. The meter appends without looking for duplicates,
  // so a second call lists this behaviour twice.
  active = true;
  MeterControl::AddInfluence(meterType, this);
  SetInfluenceValue();
}

void MeterBehaviourBase::RemoveInfluence() {
  active = false;
  MeterControl::RemoveInfluence(meterType, this);
}

// ---- MeterDistanceBehaviour ----

void MeterDistanceBehaviour::TakePlayer() {
  if (MainPlayer::Instance()) player = &MainPlayer::GetPlayerRootTransform();
}

void MeterDistanceBehaviour::Start() {
  TakePlayer();
  MeterBehaviourBase::Start();
}

// With a range of 5 and an amount of 8, a distance of 3 gives (1 - 2/4) * 8 = 4 and a distance of
// 1 gives the full 8. Closer than 1 the result exceeds the amount: 10 at distance 0.
float MeterDistanceBehaviour::InfluenceAt(float d) const {
  if (d >= influenceRange) return 0.0f;
  const float slope = influenceRange - 1.0f;
  if (slope == 0.0f) return influenceAmount;
  return (1.0f - (d - 1.0f) / slope) * influenceAmount;
}

void MeterDistanceBehaviour::Update() {
  if (!active || !player) return;
  const float d = engine::Vector3::Distance(transform().position(), player->position());
  influenceValue = InfluenceAt(d);
  const bool inside = d < influenceRange;
  // behaviourActivated remembers the last side, so each crossing fires once instead of every
  // frame. A distance equal to the range counts as outside, matching the zero from InfluenceAt.
  if (inside && !behaviourActivated)
    BehaviourActivated();
  else if (!inside && behaviourActivated)
    BehaviourDeactivated();
}

void MeterDistanceBehaviour::SetInfluenceValue() {
  TakePlayer();
  if (player) influenceValue = InfluenceAt(engine::Vector3::Distance(transform().position(), player->position()));
}

void MeterDistanceBehaviour::BehaviourActivated() {
  onBehaviourActivated.Invoke();
  behaviourActivated = true;
  if (playambience) playambience->PlayAudio();
}

void MeterDistanceBehaviour::BehaviourDeactivated() {
  onBehaviourDectivated.Invoke();
  behaviourActivated = false;
  if (playambience) playambience->StopAudio();
}

// ---- PointMeterTimer ----

void PointMeterTimer::Update() {
  currentTime += engine::Time::deltaTime();
  if (currentTime < timer) return;
  // Restarts from zero without carrying the overshoot, so points are applied at most once a frame;
  // a timer of 0 applies them every frame.
  currentTime = 0.0f;
  Apply();
}

void PointMeterTimer::Apply() {
  // The sign picks the direction, and a negative value is passed on as it is because
  // DecreasePoints expects a negative number.
  if (influenceValue >= 0.0f)
    MeterControl::IncreasePointsValue(meterType, influenceValue);
  else
    MeterControl::DecreasePointsValue(meterType, influenceValue);
}

// ---- PointUpdateMeter ----

void PointUpdateMeter::Increase() {
  MeterControl::IncreasePointsValue(meterType, pointIncrease);
  onIncreasePoint.Invoke();
}

void PointUpdateMeter::Decrease() {
  MeterControl::DecreasePointsValue(meterType, pointDecrease);
  onDecreasePoint.Invoke();
}

// Unlike Increase, this sends no points to the meter: it changes influenceValue and only shows v
// as text.
void PointUpdateMeter::IncreasePoint(float v) {
  influenceValue += v;
  if (v >= 0.0f)
    MeterControl::ShowTextIncrease(meterType, v);
  else
    MeterControl::ShowTextDecrease(meterType, v);
}

void PointUpdateMeter::IncreasePoint(float v, engine::Vector3 location) {
  (void)location;
  IncreasePoint(v);
  onIncreasePoint.Invoke();
}

}  // namespace orvan
