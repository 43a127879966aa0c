#pragma once
// LobbyManager: keeps the lobby list in step with the session lobby and joins the room whose
// row was pressed.
#include <string>

#include "game/match/menu/lobby_ui.h"
#include "game/match/session/network_session_manager.h"
#include "platform/engine/core.h"
#include "toolkit/interface/scenes/scene_components.h"

namespace zorp {

class LobbyManager : public engine::Component {
 public:
  engine::Ref<LobbyUI> lobbyUI;
  engine::Ref<orvan::UnloadScene> unloadLobbyScene;
  engine::Ref<orvan::UnloadScene> unloadUserName;

  void RefreshList();
  void JoinRoomCallback(bool success, const std::string& message);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Routine Run();
  void Join(RoomEntryUI& row);
  engine::Ref<NetworkSessionManager> sessionManager_;
  engine::SubscriptionId listSubscription_ = 0;
  engine::SubscriptionId joinSubscription_ = 0;
};

}  // namespace zorp
