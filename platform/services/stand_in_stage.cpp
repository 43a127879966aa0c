#include "platform/services/stand_in_stage.h"

#include "platform/engine/world_local.h"

namespace engine::services {

namespace {
WorldLocal<std::shared_ptr<StandInStage>> gStage;
// After the dispatcher, before the fixed steps and components: answers land like SDK callbacks
// delivered at the start of a frame.
constexpr int kHookOrder = 100;
}  // namespace

StandInStage& StandInStage::Current() {
  auto& stage = *gStage;
  if (!stage) stage = std::make_shared<StandInStage>(World::Current());
  return *stage;
}

StandInStage::StandInStage(World& world)
    : world_(world), hook_(world.AddFrameHook(FramePhase::PreFixed, kHookOrder, [this] { Pump(); })) {}

// Stages live in their world's locals, which go before its hooks do.
StandInStage::~StandInStage() { world_.RemoveFrameHook(hook_); }

void StandInStage::After(double delaySeconds, std::function<void()> work) {
  const TimeState& t = world_.time();
  pending_.push_back({t.unscaledTime() + (delaySeconds > 0 ? delaySeconds : 0), t.frameCount(), std::move(work)});
}

bool StandInStage::ShowScreen(StandInScreen screen, std::function<void()> ended) {
  if (showing_) return false;
  showing_ = true;
  screen_ = std::move(screen);
  screenEnds_ = world_.time().unscaledTime() + screen_.seconds;
  screenEnded_ = std::move(ended);
  if (presenter_) presenter_->Show(screen_);
  return true;
}

void StandInStage::SetPresenter(std::shared_ptr<IStandInPresenter> presenter) {
  if (presenter_ && showing_) presenter_->Hide();
  presenter_ = std::move(presenter);
  if (presenter_ && showing_) presenter_->Show(screen_);
}

void StandInStage::Pump() {
  const TimeState& t = world_.time();
  if (showing_ && t.unscaledTime() >= screenEnds_) {
    showing_ = false;
    if (presenter_) presenter_->Hide();
    auto ended = std::move(screenEnded_);
    screenEnded_ = nullptr;
    if (ended) ended();
  }
  // Work due now runs in the order it was asked for; work it schedules waits for a later frame.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->frame < t.frameCount() && it->due <= t.unscaledTime()) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (Pending& p : due) p.work();
}

void AnswerLater(const std::shared_ptr<bool>& owner, double delaySeconds, std::function<void()> work) {
  StandInStage::Current().After(delaySeconds, [owner = std::weak_ptr<bool>(owner), work = std::move(work)] {
    const auto alive = owner.lock();
    if (alive && *alive) work();
  });
}

}  // namespace engine::services
