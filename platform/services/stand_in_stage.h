#pragma once
// What the local stand-ins share in one world: answers scheduled for a later frame, and the one
// full-screen stand-in screen (an ad, a test suite, a built-in games-service screen) at a time.
//
// Answers run on the main thread from a frame hook once their delay of unscaled time has passed,
// never in the frame that asked. A stand-in screen lasts its length and then ends itself; it is
// drawn by the world's presenter, if one is installed (headless worlds have none, and only its
// time runs). Every screen's title says plainly that it is a local stand-in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"

namespace engine::services {

struct StandInScreen {
  std::string title;               // e.g. "Local test ad (stand-in)"
  std::vector<std::string> lines;  // what it lists below the title
  double seconds = 0.0;            // how long it stays and blocks input
};

// Draws stand-in screens; installed by apps with a display (see stand_in_overlay.h).
class IStandInPresenter {
 public:
  virtual ~IStandInPresenter() = default;
  virtual void Show(const StandInScreen& screen) = 0;
  virtual void Hide() = 0;
};

class StandInStage {
 public:
  // The current world's stage, made on first use.
  static StandInStage& Current();
  explicit StandInStage(World& world);
  ~StandInStage();
  StandInStage(const StandInStage&) = delete;
  StandInStage& operator=(const StandInStage&) = delete;

  // Runs `work` once `delaySeconds` of unscaled time have passed, at the earliest next frame.
  void After(double delaySeconds, std::function<void()> work);
  size_t PendingAnswers() const { return pending_.size(); }

  // Shows `screen` for its length, then runs `ended`. False (and nothing shown) while another
  // screen shows: one at a time.
  bool ShowScreen(StandInScreen screen, std::function<void()> ended);
  bool IsShowingScreen() const { return showing_; }
  const StandInScreen& screen() const { return screen_; }

  void SetPresenter(std::shared_ptr<IStandInPresenter> presenter);

 private:
  struct Pending {
    double due;
    long frame;
    std::function<void()> work;
  };
  void Pump();

  World& world_;
  FrameHookId hook_;
  std::vector<Pending> pending_;
  bool showing_ = false;
  StandInScreen screen_;
  double screenEnds_ = 0.0;
  std::function<void()> screenEnded_;
  std::shared_ptr<IStandInPresenter> presenter_;
};

// Schedules `work` on the current world's stage; it is dropped if `owner` reads false (or is
// gone) by then, so a stand-in destroyed before its answer raises nothing.
void AnswerLater(const std::shared_ptr<bool>& owner, double delaySeconds, std::function<void()> work);

}  // namespace engine::services
