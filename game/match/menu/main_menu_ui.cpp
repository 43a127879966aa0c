#include "game/match/menu/main_menu_ui.h"

namespace zorp {

namespace {
void Bind(const engine::Ref<orvan::OrvanUIButton>& button, engine::Component* owner, std::function<void()> action) {
  if (button && button->Btn()) button->Btn()->onClick.Subscribe(owner, std::move(action));
}
}  // namespace

void MainMenuUI::Start() { StartRoutine(Run()); }

engine::Routine MainMenuUI::Run() {
  if (_leaderboardButton) _leaderboardButton->SetShowUI(false);
  if (_achievementButton) _achievementButton->SetShowUI(false);
  co_await engine::NextFrame();
  co_await engine::NextFrame();

  _networkManager = engine::Ref<NetworkSessionManager>(NetworkSessionManager::Find(world()));
  Bind(_lobbyButton, this, [this] { Leave([this] { if (_lobby) _lobby->LoadNewScene(); }); });
  Bind(_quickPlayButton, this, [this] {
    Leave([this] { if (_networkManager) _networkManager->OnQuickJoinPressed(); });
  });
  Bind(_createButton, this, [this] { Leave([this] { if (_createRoom) _createRoom->LoadNewScene(); }); });
  Bind(_customiseButton, this, [this] { Leave([this] { if (_customise) _customise->LoadNewScene(); }); });
  Bind(_compendiumButton, this, [this] { Leave([this] { if (_compendium) _compendium->LoadNewScene(); }); });
  ShowMenu();
  co_await engine::NextFrame();
}

void MainMenuUI::Leave(const std::function<void()>& road) {
  if (leaving_) return;
  leaving_ = true;
  DisableButtons();
  road();
  HideMenu();
  if (_mainMenu) _mainMenu->UnloadScenes();
}

void MainMenuUI::DisableButtons() {
  for (const auto& button : {_lobbyButton, _quickPlayButton, _createButton, _leaderboardButton, _customiseButton,
                             _compendiumButton})
    if (button) button->SetIsInteractable(false);
}

}  // namespace zorp
