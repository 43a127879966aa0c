#pragma once
// The rewarded-video confirmation screen, loaded over the results screen: one menu for crates and
// one for the hat; only the menu of the requested kind shows. Watch asks for the video, Back
// closes the screen; both buttons turn off at the first press. The screen closes when the video
// closes or fails (the reward itself reaches the root's managers whether or not it is open).
#include "game/meta/rewards/payload.h"
#include "platform/engine/core.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/scenes/scene_components.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

class RewardedAdMenu : public orvan::MenuBase {
 public:
  engine::Ref<orvan::OrvanUIButton> watchAdButton;
  engine::Ref<orvan::OrvanUIButton> backButton;
  rewards::PayloadType payloadType = rewards::PayloadType::Crates;

  bool showMenu() const;
  virtual void SetPayload() {}

 protected:
  void Start() override;

 private:
  engine::Routine ShowWhenRequested();
};

class RewardedHatAdMenu : public RewardedAdMenu {
 public:
  engine::Ref<engine::ui::Image> hat;
  void SetPayload() override;
};

class RewardedAdManager : public engine::Component {
 public:
  engine::Ref<RewardedAdMenu> hatMenu;
  engine::Ref<RewardedAdMenu> crateMenu;
  engine::Ref<orvan::UnloadScene> unloadScene;

  RewardedAdMenu* menu() const { return menu_.Get(); }
  void WatchRewardedAd();
  void BackButtonClicked();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TurnButtonsOff();
  void AdManagerOnOnRewardedAdClosed();

  engine::Ref<RewardedAdMenu> menu_;
  engine::SubscriptionId closedSubscription_ = 0;
  bool closing_ = false;
};

}  // namespace zorp
