#pragma once
// MainMenuUI: quick play, the lobby list, room creation, the dressing room, the compendium and the
// cloud board of best streaks; the games service's leaderboard and achievement screens once it has
// signed the player in (shown at start when signed in already, and on a later sign-in). Every road out
// disables the menu's buttons first, so a second press (pointer, keyboard or pad) cannot start a
// second road, then closes the main menu.
#include "game/match/session/network_session_manager.h"
#include "platform/engine/core.h"
#include "toolkit/interface/scenes/scene_components.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

class MainMenuUI : public orvan::MenuBase {
 public:
  engine::Ref<orvan::OrvanUIButton> _lobbyButton;
  engine::Ref<orvan::OrvanUIButton> _quickPlayButton;
  engine::Ref<orvan::OrvanUIButton> _createButton;
  engine::Ref<orvan::OrvanUIButton> _customiseButton;
  engine::Ref<orvan::OrvanUIButton> _settingsButton;
  engine::Ref<orvan::OrvanUIButton> _compendiumButton;
  // The games-service buttons stay hidden until that service signs in.
  engine::Ref<orvan::OrvanUIButton> _leaderboardButton;
  engine::Ref<orvan::OrvanUIButton> _achievementButton;
  engine::Ref<orvan::OrvanUIButton> _cloudLeaderboardButton;
  engine::Ref<orvan::LoadScene> _lobby;
  engine::Ref<orvan::LoadScene> _createRoom;
  engine::Ref<orvan::LoadScene> _customise;
  engine::Ref<orvan::LoadScene> _settings;
  engine::Ref<orvan::LoadScene> _compendium;
  engine::Ref<orvan::LoadScene> _cloudLeaderboard;
  engine::Ref<orvan::UnloadScene> _mainMenu;

  void DisableButtons();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Run();
  void ShowGamesServiceButtons();
  void Leave(const std::function<void()>& road);
  engine::Ref<NetworkSessionManager> _networkManager;
  bool leaving_ = false;
  engine::SubscriptionId authenticatedSubscription_ = 0;
};

}  // namespace zorp
