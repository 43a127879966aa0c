/*
 * Passes the menu's request to the session manager and hides the menu while the answer is pending;
 * failure shows it again, success unloads the screens.
 */
#include "game/match/menu/create_room_manager.h"

namespace zorp {

void CreateRoomManager::Start() {
  _networkManager = engine::Ref<NetworkSessionManager>(NetworkSessionManager::Find(world()));
  if (createRoomUI)
    createRoomUI->SetCreateRoomCallback([this](const std::string& name, bool privateAccess) { CreateRoom(name, privateAccess); });
}

void CreateRoomManager::CreateRoom(const std::string& roomName, bool privateAccess) {
  // A second press while a session is starting is dropped.
  if (!_networkManager || _networkManager->starting()) return;
  if (createRoomUI) createRoomUI->HideMenu();
  // The answer can come after this component is gone; the Ref then tests false and the answer is
  // ignored.
  engine::Ref<CreateRoomManager> self(this);
  _networkManager->OnCreateGamePressed(roomName, privateAccess, [self](bool success, const std::string& message) {
    if (self) self->CreatedSessionCallback(success, message);
  });
}

void CreateRoomManager::CreatedSessionCallback(bool success, const std::string&) {
  if (!success) {
    if (createRoomUI) createRoomUI->ShowMenu();
    return;
  }
  if (unloadCreateRoom) unloadCreateRoom->UnloadScenes();
  if (unloadUserName) unloadUserName->UnloadScenes();
}

}  // namespace zorp
