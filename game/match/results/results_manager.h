#pragma once
// ResultsManager: the results screen of the win, lose and tie scenes. It records the game result
// with the root game manager (once per screen), shows both names, offers play again only while
// the session can be rejoined, and leads back to the main menu. ResultsMenu: the screen's menu,
// shown two frames after the scene starts.
//
// The tie screen also shows both players' hats, from the bytes each owner sent. Two rewarded
// videos are offered through the confirmation scene: three crates, and one hat not owned yet
// (hidden when none is left); each kind pays at most once per screen. Play again first shows an
// interstitial and goes on when it finishes or fails.
#include <string>

#include "game/match/play/results_screen.h"
#include "game/meta/customisation/characteristic_go.h"
#include "game/meta/rewards/payload.h"
#include "platform/engine/core.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/scenes/scene_components.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

class ResultsManager : public engine::Component, public IResultsScreen {
 public:
  engine::Ref<engine::ui::Text> userNameText;
  engine::Ref<engine::ui::Text> otherPlayerText;  // absent on screens that show one name
  engine::Ref<orvan::LoadScene> sceneToLoad;      // the main menu
  engine::Ref<orvan::UnloadScene> scenesToUnload;  // the results scenes
  engine::Ref<orvan::OrvanUIButton> playAgainButton;
  engine::Ref<orvan::OrvanUIButton> menuButton;
  engine::Ref<customisation::CharacteristicGO> playerHat;  // the tie screen's hat slots
  engine::Ref<customisation::CharacteristicGO> otherPlayerHat;
  engine::Ref<orvan::LoadScene> adSceneToLoad;  // the rewarded-video confirmation
  engine::Ref<orvan::OrvanUIButton> adButtonCrate;
  engine::Ref<orvan::OrvanUIButton> adButtonHat;
  // Both characters' bodies, tinted by seat, and the line under each name with its standing.
  engine::Ref<engine::ui::Image> playerBody, otherPlayerBody;
  engine::Ref<engine::ui::Text> playerStanding, otherPlayerStanding;

  void Winner(bool canRejoin) override;
  void Lose(bool canRejoin) override;
  void Tie(uint8_t currentPlayerHat, uint8_t otherPlayerHatID, bool canRejoin) override;
  void SetPlayerName(bool isLocalPlayer, const std::string& name) override;
  void SetOtherPlayerName(bool isLocalPlayer, const std::string& name) override;
  void SetStandings(const Standing& local, const Standing& opponent, int rounds) override;

  void MenuButtonClicked();
  void PlayButtonClicked();
  void RewardedAdsCrateButtonClicked();
  void RewardedAdsHatClicked();
  bool canRejoin() const { return canRejoin_; }
  bool watchedCrateAd() const { return watchedCrateAd_; }
  bool watchedHatAd() const { return watchedHatAd_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetResult(bool canRejoin, bool win, bool tie);
  void CloseResults();
  engine::Routine OfferHat();
  void RequestReward(rewards::PayloadType type);
  void JoinNextGame();

  bool canRejoin_ = false;
  bool watchedCrateAd_ = false;
  bool watchedHatAd_ = false;
  bool hatOffered_ = false;
  engine::SubscriptionId rewardSubscription_ = 0;
  engine::SubscriptionId stateSubscription_ = 0;
  bool recorded_ = false;
  bool leaving_ = false;
};

class ResultsMenu : public orvan::MenuBase {
 protected:
  void Start() override;

 private:
  engine::Routine ShowAfterTwoFrames();
};

}  // namespace zorp
