#include "platform/tween/tween_manager.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/base/log.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world_local.h"

namespace engine::tween::detail {

namespace {

// Runs after the animators (order 0) so that a tween can override an animated value.
constexpr int kFrameHookOrder = 100;

WorldLocal<std::shared_ptr<TweenManager>> currentManager;

}  // namespace

bool Record::OwnedBy(const Object& target) const {
  if (!owned || !owner) return false;
  return ownerAddress == &target || ownerObject == &target;
}

TweenManager::TweenManager(World& world) : world_(world) {}

TweenManager& TweenManager::Current() {
  std::shared_ptr<TweenManager>& manager = currentManager.Get();
  if (!manager) {
    World& world = World::Current();
    manager = std::make_shared<TweenManager>(world);
    // The hook holds the manager weakly: the world drops its locals and hooks together.
    std::weak_ptr<TweenManager> weak = manager;
    world.AddFrameHook(FramePhase::Update, kFrameHookOrder, [weak] {
      if (auto live = weak.lock()) live->Advance();
    });
  }
  return *manager;
}

TweenHandle TweenManager::Add(Parts parts) {
  auto record = std::make_shared<Record>();
  record->id = nextId_++;
  if (parts.owner) {
    record->owned = true;
    record->owner = Ref<Object>(parts.owner);
    record->ownerAddress = parts.owner;
    if (auto* component = dynamic_cast<const Component*>(parts.owner)) record->ownerObject = &component->gameObject();
  }
  // NaN or negative durations finish on the first step.
  record->seconds = parts.seconds > 0.0f ? parts.seconds : 0.0f;
  record->begin = std::move(parts.begin);
  record->apply = std::move(parts.apply);
  record->createdFrame = world_.time().frameCount();
  tweens_.push_back(record);
  return TweenHandle(record);
}

void TweenManager::Cancel(int id) {
  for (auto& record : tweens_)
    if (record->id == id) record->finished = true;
}

void TweenManager::Cancel(const Object& target) {
  for (auto& record : tweens_)
    if (record->OwnedBy(target)) record->finished = true;
}

bool TweenManager::IsTweening(int id) const {
  for (const auto& record : tweens_)
    if (record->id == id && !record->finished && (!record->owned || record->owner)) return true;
  return false;
}

bool TweenManager::IsTweening(const Object& target) const {
  for (const auto& record : tweens_)
    if (!record->finished && record->OwnedBy(target)) return true;
  return false;
}

void TweenManager::Advance() {
  const TimeState& time = world_.time();
  // Callbacks may add tweens (they wait for the next frame) or cancel any tween, so walk by
  // index over the tweens that existed when the frame began.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    const std::shared_ptr<Record> record = tweens_[i];
    if (record->finished || record->createdFrame == time.frameCount()) continue;
    if (record->owned && !record->owner) {
      record->finished = true;
      continue;
    }
    try {
      Step(*record, record->unscaled ? time.unscaledDeltaTime() : time.deltaTime());
    } catch (const std::exception& e) {
      record->finished = true;
      Log::Error("Tween " + std::to_string(record->id) + " stopped: " + e.what());
    }
  }
  std::erase_if(tweens_, [](const std::shared_ptr<Record>& r) { return r->finished; });
}

void TweenManager::Step(Record& record, float dt) {
  record.elapsed += dt;
  if (!record.begun) {
    if (record.elapsed < record.delay) return;
    record.begun = true;
    record.elapsed -= record.delay;
    record.begin();
  }
  if (record.seconds <= 0.0f || (record.passes >= 0 && record.elapsed >= record.seconds * record.passes)) {
    Finish(record);
    return;
  }
  const double position = record.elapsed / record.seconds;
  const double pass = std::floor(position);
  const float progress = static_cast<float>(position - pass);
  const bool backwards = record.loopType == LoopType::PingPong && std::fmod(pass, 2.0) == 1.0;
  record.apply(Evaluate(record.easing, backwards ? 1.0f - progress : progress));
}

void TweenManager::Finish(Record& record) {
  // A ping-pong run with an even number of passes ends where it started.
  const bool endsAtStart = record.loopType == LoopType::PingPong && record.passes > 0 && record.passes % 2 == 0;
  record.apply(Evaluate(record.easing, endsAtStart ? 0.0f : 1.0f));
  // The last update may have cancelled the tween (or destroyed its owner): no completion then.
  const bool cancelled = record.finished || (record.owned && !record.owner);
  record.finished = true;
  if (!cancelled && record.onComplete) record.onComplete();
}

}  // namespace engine::tween::detail
