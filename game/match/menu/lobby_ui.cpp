/*
 * Rebuilds the room rows from pooled objects for each completed listing. RefreshingListStart locks
 * the button and raises the indicator; RefreshingListComplete replaces the rows, then undoes both,
 * so a start with no matching complete leaves the button locked.
 */
#include "game/match/menu/lobby_ui.h"

#include "toolkit/foundation/pools/obj_pool_manager.h"

namespace zorp {

void LobbyUI::Start() { StartRoutine(Run()); }

engine::Routine LobbyUI::Run() {
  if (roomEntryPool) orvan::ObjPoolManager::AddNewObjectToPool(*roomEntryPool, true);  // listed, so it can grow
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  ShowMenu();
}

void LobbyUI::RefreshingListStart() {
  if (refreshListButton) refreshListButton->SetIsInteractable(false);
  if (refreshPanel) refreshPanel->SetShowPanel(true);
}

void LobbyUI::RefreshingListComplete(const std::vector<engine::net::SessionInfo>& sessions) {
  // The old rows go first, so no closed room stays listed beside the new ones.
  ResetList();
  if (scrollRectController) scrollRectController->ForceScrollRectRefresh();
  // Plain pointers for the scroll controller; currentDisplayedEntries_ keeps Refs to the same rows
  // for ResetList.
  std::vector<orvan::IScrollRectElement*> rows;
  if (roomEntryPool) {
    for (const engine::net::SessionInfo& session : sessions) {
      orvan::IPooledObject* pooled = orvan::ObjPoolManager::SpawnFromPool(
          roomEntryPool->Tag(), {0, 0, 0}, engine::Quaternion::Identity(), entryParent.Get(), false);
      auto* row = dynamic_cast<RoomEntryUI*>(pooled);
      if (!row) continue;
      row->transform().SetLocalScale({1, 1, 1});
      currentDisplayedEntries_.emplace_back(row);
      row->SetEntry(session);
      rows.push_back(row);
    }
  }
  if (scrollRectController) scrollRectController->RefreshElements(rows);
  if (emptyListNote) emptyListNote->SetActive(rows.empty());
  if (refreshListButton) refreshListButton->SetIsInteractable(true);
  if (refreshPanel) refreshPanel->SetShowPanel(false);
}

void LobbyUI::ResetList() {
  // A Ref that has gone null is skipped. Clearing afterwards stops a second reset from returning a
  // row twice.
  for (const auto& row : currentDisplayedEntries_)
    if (row) row->ReturnObject(0);
  currentDisplayedEntries_.clear();
}

}  // namespace zorp
