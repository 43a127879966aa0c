/*
 * Binds the menu's buttons and lets one way out be taken. Scene buttons and quick play go through
 * Leave, which locks the menu, starts the chosen road, then hides and unloads the menu. The
 * leaderboard and achievement buttons call the social manager directly and leave the menu open.
 */
#include "game/match/menu/main_menu_ui.h"

#include "game/meta/social/social_manager.h"

namespace zorp {

namespace {
// A button that is unset or has no inner Btn is skipped, so a menu without some of its buttons
// still works.
void Bind(const engine::Ref<orvan::OrvanUIButton>& button, engine::Component* owner, std::function<void()> action) {
  if (button && button->Btn()) button->Btn()->onClick.Subscribe(owner, std::move(action));
}
}  // namespace

void MainMenuUI::Start() { StartRoutine(Run()); }

engine::Routine MainMenuUI::Run() {
  // Hidden before the first wait, so they do not show until sign-in is confirmed.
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
  Bind(_settingsButton, this, [this] { Leave([this] { if (_settings) _settings->LoadNewScene(); }); });
  Bind(_compendiumButton, this, [this] { Leave([this] { if (_compendium) _compendium->LoadNewScene(); }); });
  Bind(_cloudLeaderboardButton, this, [this] {
    Leave([this] { if (_cloudLeaderboard) _cloudLeaderboard->LoadNewScene(); });
  });
  Bind(_leaderboardButton, this, [] {
    if (SocialManager* social = SocialManager::Instance->Get()) social->ShowLeaderboard();
  });
  Bind(_achievementButton, this, [] {
    if (SocialManager* social = SocialManager::Instance->Get()) social->ShowAchievements();
  });
  ShowMenu();
  co_await engine::NextFrame();
  // Covers a sign-in that finished before OnEnable subscribed, whose event this menu did not hear.
  SocialManager* social = SocialManager::Instance->Get();
  if (social && social->authenticated) ShowGamesServiceButtons();
}

void MainMenuUI::OnEnable() {
  authenticatedSubscription_ = SocialManager::onAuthenticated->Subscribe(this, [this] {
    // The flag decides, not the event: a raise with authenticated still false shows nothing.
    SocialManager* social = SocialManager::Instance->Get();
    if (social && social->authenticated) ShowGamesServiceButtons();
  });
}

void MainMenuUI::OnDisable() {
  SocialManager::onAuthenticated->Unsubscribe(authenticatedSubscription_);
}

void MainMenuUI::ShowGamesServiceButtons() {
  if (_leaderboardButton) _leaderboardButton->SetShowUI(true);
  if (_achievementButton) _achievementButton->SetShowUI(true);
}

void MainMenuUI::Leave(const std::function<void()>& road) {
  // Nothing here sets leaving_ back to false, so a second call does nothing even if a button still
  // reports a press.
  if (leaving_) return;
  leaving_ = true;
  DisableButtons();
  // The road's lambda reads this menu's members, so it runs before the unload.
  road();
  HideMenu();
  if (_mainMenu) _mainMenu->UnloadScenes();
}

void MainMenuUI::DisableButtons() {
  for (const auto& button : {_lobbyButton, _quickPlayButton, _createButton, _leaderboardButton, _customiseButton,
                             _compendiumButton, _cloudLeaderboardButton, _settingsButton})
    if (button) button->SetIsInteractable(false);
}

}  // namespace zorp
