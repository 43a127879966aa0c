#pragma once
// DiscordButton: the community-link button, a one-off achievement source (task Discord). Each
// time its object becomes active it waits until achievements are loaded and then binds the
// uncompleted one-off records to itself; deactivation unbinds them. So while it is active every
// record is bound exactly once, and a click after its panel was hidden and shown still counts.
// A click only reports the task; opening the link is the OpenURLButton beside it.
#include <memory>
#include <vector>

#include "game/meta/achievements/zorp_achievements.h"
#include "platform/engine/core.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp::achievements {

class ZorpAchievementManager;

class DiscordButton : public orvan::OrvanUIButton, public IMisc_Observable<Misc_AchievementProgress> {
 public:
  IMisc_Observable* MiscObservable() override { return _miscObservable; }
  std::vector<std::shared_ptr<IMisc_Observer>>& IMiscObservers() override { return _socialObservers; }

  bool bound() const { return bound_; }

 protected:
  void OnCreated() override;
  void OnEnable() override;
  void Start() override;
  void OnDeactivated() override;

 private:
  engine::Routine BindWhenLoaded();

  engine::Ref<ZorpAchievementManager> zorpAchievementManager;
  IMisc_Observable* _miscObservable = nullptr;
  std::vector<std::shared_ptr<IMisc_Observer>> _socialObservers;
  bool bound_ = false;
};

}  // namespace zorp::achievements
