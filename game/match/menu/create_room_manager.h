#pragma once
// CreateRoomManager: hands the room-creation menu's name and privacy to the session manager and
// reacts to the answer: the menu comes back after a failure, the screens close after a success.
#include <string>

#include "game/match/menu/create_room_ui.h"
#include "game/match/session/network_session_manager.h"
#include "platform/engine/core.h"
#include "toolkit/interface/scenes/scene_components.h"

namespace zorp {

class CreateRoomManager : public engine::Component {
 public:
  engine::Ref<CreateRoomUI> createRoomUI;
  engine::Ref<orvan::UnloadScene> unloadCreateRoom;
  engine::Ref<orvan::UnloadScene> unloadUserName;

  void CreateRoom(const std::string& roomName, bool privateAccess);
  void CreatedSessionCallback(bool success, const std::string& message);

 protected:
  void Start() override;

 private:
  engine::Ref<NetworkSessionManager> _networkManager;
};

}  // namespace zorp
