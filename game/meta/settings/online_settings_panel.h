#pragma once
// OnlineSettingsPanel: the matchmaking region drop-down (option i is region i of the session
// manager's list, 0 the best region). The stored choice is shown before listening, so opening
// the panel stores nothing; a change is stored and handed to the session manager, or only
// stored when there is none.
#include "game/match/session/network_session_manager.h"
#include "game/meta/settings/settings_panel_base.h"
#include "platform/engine/core.h"
#include "platform/ui/dropdown.h"

namespace zorp {

class OnlineSettingsPanel : public SettingsPanelBase {
 public:
  static constexpr const char* matchmakingRegionKey = NetworkSessionManager::kRegionPreference;

  engine::Ref<engine::ui::Dropdown> _regionDropDown_Mobile;

  // The stored region, within `regionCount` regions (0 with a warning when outside).
  static int MatchmakingRegion(int regionCount);

 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  engine::Routine Run();
  void RegionChanged(int region);

  engine::Ref<NetworkSessionManager> _networkManager;
};

}  // namespace zorp
