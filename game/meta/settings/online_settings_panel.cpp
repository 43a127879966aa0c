/*
 * Shows the stored matchmaking region in a drop-down and passes each change on to the preferences
 * and the session manager. The session manager is looked up once, two frames after the start, and
 * that reference serves all later changes.
 */
#include "game/meta/settings/online_settings_panel.h"

#include "game/meta/settings/settings_preferences.h"
#include "platform/engine/base/log.h"

namespace zorp {

int OnlineSettingsPanel::MatchmakingRegion(int regionCount) {
  return settings::StoredIndex(matchmakingRegionKey, regionCount);
}

engine::Routine OnlineSettingsPanel::Run() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  _networkManager = engine::Ref<NetworkSessionManager>(NetworkSessionManager::Find(world()));
  if (!_networkManager) engine::Log::Warning("No session manager found: the matchmaking region is only stored");
  if (!_regionDropDown_Mobile) co_return;
  // The option count is the valid range: with four options a stored 5 shows as 0, and the
  // preference stays 5 until the user changes the region.
  _regionDropDown_Mobile->SetValueWithoutNotify(
      MatchmakingRegion(static_cast<int>(_regionDropDown_Mobile->options().size())));
  _regionDropDown_Mobile->onValueChanged.Subscribe(this, [this](int region) { RegionChanged(region); });
}

void OnlineSettingsPanel::RegionChanged(int region) {
  settings::Store(matchmakingRegionKey, region);
  if (_networkManager) _networkManager->OnChangeRegion(region);
}

}  // namespace zorp
