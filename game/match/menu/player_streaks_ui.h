#pragma once
// PlayerStreaksUI: the current and best win streaks, as plain numbers.
#include "platform/engine/core.h"
#include "platform/ui/graphic.h"

namespace zorp {

class PlayerStreaksUI : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> currentStreakText;
  engine::Ref<engine::ui::Text> highestStreakText;

  void ShowStreaks();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Routine WaitForReady();
  engine::SubscriptionId subscription_ = 0;
};

}  // namespace zorp
