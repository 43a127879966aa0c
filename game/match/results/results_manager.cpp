/*
 * Presents one finished game and turns it into a recorded result, reward requests and a way
 * onward. Winner, Lose and Tie set whether a rejoin is possible and submit the result, while Start
 * wires the buttons. The subscriptions made in OnEnable keep the two video buttons in step with
 * rewards and with the confirmation state. Both exits and the reward requests test the same
 * leaving flag, so the first exit taken shuts out the rest.
 */
#include "game/match/results/results_manager.h"

#include "game/meta/social/username_display.h"

#include "game/match/look/palette.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/spine/game.h"
#include "game/match/spine/game_manager.h"
#include "game/meta/ads/ad_manager.h"
#include "game/meta/customisation/shop.h"
#include "toolkit/interface/scenes/loading_control.h"
#include "platform/ui/button.h"

namespace zorp {

namespace {

// The callers pass the name through SafeName first, so a name which that call leaves empty gets
// the fallback too.
std::string ShownName(bool isLocalPlayer, const std::string& name) {
  if (!name.empty()) return name;
  return isLocalPlayer ? "You" : "Opponent";
}

// One lick with 2 of 3 rounds won reads "1 lick, 2 of 3 rounds"; a match of a single round leaves
// the rounds out.
std::string StandingText(const IResultsScreen::Standing& standing, int rounds) {
  std::string text = std::to_string(standing.licks) + (standing.licks == 1 ? " lick" : " licks");
  if (rounds > 1) text += ", " + std::to_string(standing.roundsWon) + " of " + std::to_string(rounds) + " rounds";
  return text;
}

}  // namespace

void ResultsManager::SetStandings(const Standing& local, const Standing& opponent, int rounds) {
  auto show = [rounds](const engine::Ref<engine::ui::Image>& body, const engine::Ref<engine::ui::Text>& line,
                       const Standing& standing) {
    // The colour follows the seat, not the side of the screen: a local player in seat 1 gets the
    // second player's colour on their own body.
    if (body) body->color = standing.seat == 1 ? palette::kPlayerTwo : palette::kPlayerOne;
    if (line) line->SetText(StandingText(standing, rounds));
  };
  show(playerBody, playerStanding, local);
  show(otherPlayerBody, otherPlayerStanding, opponent);
}

void ResultsManager::Start() {
  if (menuButton && menuButton->Btn()) menuButton->Btn()->onClick.Subscribe(this, [this] { MenuButtonClicked(); });
  if (playAgainButton && playAgainButton->Btn())
    playAgainButton->Btn()->onClick.Subscribe(this, [this] { PlayButtonClicked(); });
  if (adButtonCrate && adButtonCrate->Btn())
    adButtonCrate->Btn()->onClick.Subscribe(this, [this] { RewardedAdsCrateButtonClicked(); });
  StartRoutine(OfferHat());
}

engine::Routine ResultsManager::OfferHat() {
  // The offer is decided only once the game manager is ready. Until then hatOffered_ is false and
  // the hat button has no click handler.
  co_await engine::WaitUntil([] { return GameManager::Ready(); });
  AdManager* ads = AdManager::Instance->Get();
  hatOffered_ = ads && ads->TryGeneratePayload(rewards::PayloadType::Hat);
  if (!adButtonHat) co_return;
  if (hatOffered_ && adButtonHat->Btn())
    adButtonHat->Btn()->onClick.Subscribe(this, [this] { RewardedAdsHatClicked(); });
  else
    adButtonHat->gameObject().SetActive(false);  // no hat left to win by video
}

void ResultsManager::OnEnable() {
  // Anything that is not a hat counts as the crate video. The flag outlives the hiding done here:
  // the state handler below reads it before it shows a button again.
  rewardSubscription_ = AdManager::OnRewardedAdComplete->Subscribe(this, [this](const rewards::Payload& payload) {
    const bool hat = payload.PayloadType() == rewards::PayloadType::Hat;
    (hat ? watchedHatAd_ : watchedCrateAd_) = true;
    if (const auto& button = hat ? adButtonHat : adButtonCrate) button->gameObject().SetActive(false);
  });
  stateSubscription_ = Game::gameStateChanged->Subscribe(this, [this](Game::GameStateType from, Game::GameStateType to) {
    // Only the way back from the confirmation to the scores matters. If the crate video was
    // watched and a hat is on offer, the crate button stays hidden and the hat button is shown.
    if (from != Game::GameStateType::RewardedAdConfirmation || to != Game::GameStateType::Scores) return;
    if (adButtonCrate) adButtonCrate->gameObject().SetActive(!watchedCrateAd_);
    if (adButtonHat) adButtonHat->gameObject().SetActive(!watchedHatAd_ && hatOffered_);
  });
}

void ResultsManager::OnDisable() {
  AdManager::OnRewardedAdComplete->Unsubscribe(rewardSubscription_);
  Game::gameStateChanged->Unsubscribe(stateSubscription_);
}

void ResultsManager::RewardedAdsCrateButtonClicked() { RequestReward(rewards::PayloadType::Crates); }

void ResultsManager::RewardedAdsHatClicked() { RequestReward(rewards::PayloadType::Hat); }

void ResultsManager::RequestReward(rewards::PayloadType type) {
  AdManager* ads = AdManager::Instance->Get();
  if (!ads || !adSceneToLoad || leaving_) return;
  const orvan::SceneSOPtr& scene = adSceneToLoad->sceneLoad.sceneToLoad->sceneToLoad;
  // One confirmation at a time: a click is dropped while that scene is loaded or while a load is
  // running.
  if (!scene || scene->SceneIsLoaded() || orvan::LoadingControl::IsLoading()) return;
  // Set before the load starts, so the requested type is in place when the confirmation scene
  // comes up.
  ads->SetPayloadRequest(type);
  adSceneToLoad->LoadNewScene();
}

void ResultsManager::Winner(bool canRejoin) { SetResult(canRejoin, true, false); }

void ResultsManager::Lose(bool canRejoin) { SetResult(canRejoin, false, false); }

void ResultsManager::Tie(uint8_t currentPlayerHat, uint8_t otherPlayerHatID, bool canRejoin) {
  customisation::GroupPtr hats;
  // Without a hat group the slots stay as they are, but the tie is still recorded below.
  if (customisation::ShopSO::TryGetItemGroup(customisation::CustomisationType::Hat, hats)) {
    // A byte of 0, or one this catalogue does not know, hides the slot.
    auto show = [&](const engine::Ref<customisation::CharacteristicGO>& slot, uint8_t id) {
      if (!slot) return;
      // An item that is not a sprite item gives null here, and so hides the slot as an unknown
      // byte does.
      const auto hat =
          std::dynamic_pointer_cast<customisation::CustomisationSpriteItemSO>(hats->ByteToCustomisationItem(id));
      if (hat)
        slot->SetCharacteristic(hat);
      else
        slot->SetNoCharacteristic();
    };
    show(playerHat, currentPlayerHat);
    show(otherPlayerHat, otherPlayerHatID);
  }
  SetResult(canRejoin, false, true);
}

void ResultsManager::SetResult(bool canRejoin, bool win, bool tie) {
  // The rejoin state follows each call, while the result is submitted once. Winner(true) followed
  // by Winner(false) hides play again and still submits one win. A loss is the case with both
  // flags false.
  canRejoin_ = canRejoin;
  if (playAgainButton) playAgainButton->gameObject().SetActive(canRejoin);
  // One screen is one finished game, whatever calls it again.
  if (recorded_) return;
  recorded_ = true;
  GameManager::SubmitGameResult(win, tie);
}

void ResultsManager::SetPlayerName(bool isLocalPlayer, const std::string& name) {
  if (userNameText) WriteName(*userNameText, ShownName(isLocalPlayer, SafeName(name)));
}

void ResultsManager::SetOtherPlayerName(bool isLocalPlayer, const std::string& name) {
  if (otherPlayerText) WriteName(*otherPlayerText, ShownName(isLocalPlayer, SafeName(name)));
}

void ResultsManager::MenuButtonClicked() {
  if (leaving_ || *Game::CurrentStateType == Game::GameStateType::RewardedAdConfirmation) return;
  leaving_ = true;
  // Without a rejoin the results routine has already ended the session.
  if (canRejoin_)
    if (GameplayManager* match = GameplayManager::Instance->Get()) match->PlayerQuitAfterScores();
  if (sceneToLoad) sceneToLoad->LoadNewScene();
  CloseResults();
}

void ResultsManager::PlayButtonClicked() {
  if (leaving_ || !canRejoin_) return;
  // Set before the ad is requested, so a second click during the video, or a click on the menu
  // button, does nothing.
  leaving_ = true;
  AdManager* ads = AdManager::Instance->Get();
  // With no ad manager there is no callback to wait for, so the next game is joined directly.
  if (!ads) {
    JoinNextGame();
    return;
  }
  ads->ShowInterstitialAd({}, [this](orvan::VideoAdError) { JoinNextGame(); }, [this] { JoinNextGame(); }, this);
}

void ResultsManager::JoinNextGame() {
  if (GameplayManager* match = GameplayManager::Instance->Get()) match->PlayerReadyAfterScores();
  CloseResults();
}

void ResultsManager::CloseResults() {
  if (scenesToUnload) scenesToUnload->UnloadScenes();
}

void ResultsMenu::Start() {
  // Hidden at once, so the menu does not show during the frames the routine waits.
  HideMenu();
  StartRoutine(ShowAfterTwoFrames());
}

engine::Routine ResultsMenu::ShowAfterTwoFrames() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  ShowMenu();
}

}  // namespace zorp
