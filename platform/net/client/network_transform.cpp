#include "platform/net/client/network_transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/net/client/network_runner.h"

namespace engine::net {
namespace {

constexpr size_t kMaxSamples = 32;
constexpr double kLagDecayPerSample = 0.005; // ticks: a calmer link shortens the delay slowly
constexpr double kMarginTicks = 0.5;         // room for the arrival lag's frame-by-frame spread
constexpr double kMaxRateChange = 0.1;       // the render clock runs at most 10% fast or slow
constexpr double kRateGain = 0.1;            // per tick of error
constexpr double kSnapTicks = 10;            // further off than this (start, stall): jump
constexpr double kMaxLagTicks = 30;          // an older sample (a late joiner's snapshot) says nothing of the link

}  // namespace

void NetworkTransform::Teleport(Vector3 position) { Teleport(position, transform().rotation()); }

void NetworkTransform::Teleport(Vector3 position, Quaternion rotation) {
  if (!HasStateAuthority()) {
    Log::Warning("NetworkTransform: only the state authority teleports '" + gameObject().name() + "'");
    return;
  }
  transform().SetPositionAndRotation(position, rotation);
  teleports_ = static_cast<uint8_t>(teleports_.Get() + 1);
  Capture();
}

void NetworkTransform::Spawned() {
  samples_.clear();
  clockSet_ = false;
  lag_ = 0;
  if (HasStateAuthority()) {
    Capture();
    return;
  }
  // The spawn's placement is the first sample; the transform already stands there.
  lastSampleTick_ = -1;
  TakeArrivals();
  Show();
}

void NetworkTransform::BeforeStateSent() { Capture(); }

void NetworkTransform::Capture() {
  Transform& t = transform();
  position_ = CompactPosition::From(t.position());
  rotation_ = t.rotation();
  scale_ = t.localScale();
}

double NetworkTransform::NowTick() const {
  const NetworkRunner* runner = Runner();
  const TimeState& time = world().time();
  const double fraction = std::clamp((time.time() - time.fixedTime()) / time.fixedDeltaTime(), 0.0, 1.0);
  return static_cast<double>(runner ? runner->Tick() : 0) + fraction;
}

void NetworkTransform::TakeArrivals() {
  const int32_t tick = Object().StateTick();
  if (tick == lastSampleTick_) return;
  lastSampleTick_ = tick;
  const Sample sample{tick, position_.Get().ToVector(), rotation_.Get(), scale_.Get(), teleports_.Get()};
  // Ticks only grow per copy (older states are dropped before they reach here).
  if (!samples_.empty() && samples_.back().tick >= tick) samples_.clear();
  samples_.push_back(sample);
  while (samples_.size() > kMaxSamples) samples_.pop_front();
  const double lag = std::min(NowTick() - static_cast<double>(tick), kMaxLagTicks);
  lag_ = std::max(lag, lag_ - kLagDecayPerSample);
  // The render time must stay behind the newest sample until the next one lands: one send gap
  // (measured between the last two samples, at most a few ticks) behind the arrival lag.
  double gap = 1;
  if (samples_.size() >= 2) gap = std::clamp(static_cast<double>(tick - samples_[samples_.size() - 2].tick), 1.0, 4.0);
  delay_ = lag_ + gap + kMarginTicks;
}

void NetworkTransform::AdvanceRenderTick(double now) {
  const double target = now - delay_;
  if (!clockSet_ || std::abs(target - renderTick_) > kSnapTicks) {
    renderTick_ = target;
    clockSet_ = true;
    return;
  }
  const double rate = 1.0 + std::clamp((target - renderTick_) * kRateGain, -kMaxRateChange, kMaxRateChange);
  const NetworkRunner* runner = Runner();
  const double ticks = static_cast<double>(world().time().deltaTime()) * (runner ? runner->TickRate() : 60);
  renderTick_ += ticks * rate;
}

void NetworkTransform::Show() {
  if (samples_.empty()) return;
  // The last sample at or before the render time and the first one after it.
  size_t next = 0;
  while (next < samples_.size() && static_cast<double>(samples_[next].tick) <= renderTick_) ++next;
  const Sample& from = samples_[next == 0 ? 0 : next - 1];
  const Sample& to = next < samples_.size() ? samples_[next] : from;
  Vector3 position = from.position;
  Quaternion rotation = from.rotation;
  Vector3 scale = from.scale;
  if (next == 0) {
    // Before the oldest sample: hold it.
  } else if (&to != &from && to.teleports == from.teleports) {
    const auto t = static_cast<float>((renderTick_ - from.tick) / static_cast<double>(to.tick - from.tick));
    position = Vector3::Lerp(from.position, to.position, t);
    rotation = Quaternion::Slerp(from.rotation, to.rotation, t);
    scale = Vector3::Lerp(from.scale, to.scale, t);
  }
  // Samples the render time has passed are no longer needed, but the one before it is.
  while (next > 1 && samples_.size() > 2) {
    samples_.pop_front();
    --next;
  }
  Transform& t = transform();
  t.SetPositionAndRotation(position, rotation);
  t.SetLocalScale(scale);
}

void NetworkTransform::Render() {
  if (HasStateAuthority()) return;
  TakeArrivals();
  AdvanceRenderTick(NowTick());
  Show();
}

}  // namespace engine::net
