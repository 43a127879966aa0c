#include "game/match/results/results_manager.h"

#include "game/match/look/palette.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/spine/game.h"
#include "game/match/spine/game_manager.h"
#include "game/meta/customisation/shop.h"
#include "platform/ui/button.h"

namespace zorp {

namespace {

std::string ShownName(bool isLocalPlayer, const std::string& name) {
  if (!name.empty()) return name;
  return isLocalPlayer ? "You" : "Opponent";
}

std::string StandingText(const IResultsScreen::Standing& standing, int rounds) {
  std::string text = std::to_string(standing.licks) + (standing.licks == 1 ? " lick" : " licks");
  if (rounds > 1) text += ", " + std::to_string(standing.roundsWon) + " of " + std::to_string(rounds) + " rounds";
  return text;
}

}  // namespace

void ResultsManager::SetStandings(const Standing& local, const Standing& opponent, int rounds) {
  auto show = [rounds](const engine::Ref<engine::ui::Image>& body, const engine::Ref<engine::ui::Text>& line,
                       const Standing& standing) {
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
}

void ResultsManager::Winner(bool canRejoin) { SetResult(canRejoin, true, false); }

void ResultsManager::Lose(bool canRejoin) { SetResult(canRejoin, false, false); }

void ResultsManager::Tie(uint8_t currentPlayerHat, uint8_t otherPlayerHatID, bool canRejoin) {
  customisation::GroupPtr hats;
  if (customisation::ShopSO::TryGetItemGroup(customisation::CustomisationType::Hat, hats)) {
    // A byte of 0, or one this catalogue does not know, hides the slot.
    auto show = [&](const engine::Ref<customisation::CharacteristicGO>& slot, uint8_t id) {
      if (!slot) return;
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
  canRejoin_ = canRejoin;
  if (playAgainButton) playAgainButton->gameObject().SetActive(canRejoin);
  // One screen is one finished game, whatever calls it again.
  if (recorded_) return;
  recorded_ = true;
  GameManager::SubmitGameResult(win, tie);
}

void ResultsManager::SetPlayerName(bool isLocalPlayer, const std::string& name) {
  if (userNameText) userNameText->SetText(ShownName(isLocalPlayer, name));
}

void ResultsManager::SetOtherPlayerName(bool isLocalPlayer, const std::string& name) {
  if (otherPlayerText) otherPlayerText->SetText(ShownName(isLocalPlayer, name));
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
  leaving_ = true;
  if (GameplayManager* match = GameplayManager::Instance->Get()) match->PlayerReadyAfterScores();
  CloseResults();
}

void ResultsManager::CloseResults() {
  if (scenesToUnload) scenesToUnload->UnloadScenes();
}

void ResultsMenu::Start() {
  HideMenu();
  StartRoutine(ShowAfterTwoFrames());
}

engine::Routine ResultsMenu::ShowAfterTwoFrames() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  ShowMenu();
}

}  // namespace zorp
