/*
 * Passes session listings to the lobby UI, row presses to the session manager, and the join result
 * back to the UI. Both event subscriptions last from enable to disable, while the session manager
 * is looked up once at start, before the first refresh.
 */
#include "game/match/menu/lobby_manager.h"

#include "game/match/session/runner_callbacks.h"

namespace zorp {

void LobbyManager::OnEnable() {
  listSubscription_ = RunnerCallbacks::onSessionCallback->Subscribe(
      this, [this](engine::net::NetworkRunner*, const std::vector<engine::net::SessionInfo>& sessions) {
        if (lobbyUI) lobbyUI->RefreshingListComplete(sessions);
      });
  joinSubscription_ = RoomEntryUI::OnJoinRoomPressed->Subscribe(this, [this](RoomEntryUI& row) { Join(row); });
}

void LobbyManager::OnDisable() {
  RunnerCallbacks::onSessionCallback->Unsubscribe(listSubscription_);
  RoomEntryUI::OnJoinRoomPressed->Unsubscribe(joinSubscription_);
}

void LobbyManager::Start() { StartRoutine(Run()); }

engine::Routine LobbyManager::Run() {
  sessionManager_ = engine::Ref<NetworkSessionManager>(NetworkSessionManager::Find(world()));
  co_await engine::NextFrame();
  RefreshList();
  if (lobbyUI && lobbyUI->refreshListButton && lobbyUI->refreshListButton->Btn())
    lobbyUI->refreshListButton->Btn()->onClick.Subscribe(this, [this] { RefreshList(); });
}

void LobbyManager::RefreshList() {
  // A refresh resets the runner, so it must not run while a session is starting.
  if (!sessionManager_ || sessionManager_->starting()) return;
  // The indicator goes up first: a listing that fails at once completes the list at once.
  if (lobbyUI) lobbyUI->RefreshingListStart();
  sessionManager_->SetListingSessions(true);
  sessionManager_->ResetNetworkRunner();
  sessionManager_->ListAllSessions();
}

void LobbyManager::Join(RoomEntryUI& row) {
  if (!sessionManager_ || sessionManager_->starting()) return;
  if (lobbyUI) lobbyUI->HideMenu();
  // The result may come later, so the callback holds a Ref and tests it before use instead of
  // keeping a bare this.
  engine::Ref<LobbyManager> self(this);
  sessionManager_->OnJoinPressed(row.SessionName(), [self](bool success, const std::string& message) {
    if (self) self->JoinRoomCallback(success, message);
  });
}

void LobbyManager::JoinRoomCallback(bool success, const std::string&) {
  // A failed join brings back the menu that Join hid; a successful one unloads the scenes behind
  // it.
  if (!success) {
    if (lobbyUI) lobbyUI->ShowMenu();
    return;
  }
  if (unloadLobbyScene) unloadLobbyScene->UnloadScenes();
  if (unloadUserName) unloadUserName->UnloadScenes();
}

}  // namespace zorp
