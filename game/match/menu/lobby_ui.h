#pragma once
// LobbyUI: the scrolling list of open rooms, one pooled row per session, with a refresh button
// and a "refreshing" indicator while a listing runs.
#include <memory>
#include <vector>

#include "game/match/menu/room_entry_ui.h"
#include "platform/engine/core.h"
#include "toolkit/foundation/pools/pool_so.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/orvan_ui_base.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"
#include "toolkit/interface/ui/ui_scroll_rect_controller.h"

namespace zorp {

class LobbyUI : public orvan::MenuBase {
 public:
  engine::Ref<orvan::UIScrollRectController> scrollRectController;
  std::shared_ptr<orvan::PoolSO> roomEntryPool;
  engine::Ref<engine::Transform> entryParent;
  engine::Ref<orvan::OrvanUIButton> refreshListButton;
  engine::Ref<orvan::OrvanUIPanel> refreshPanel;
  // Shown when a listing found no open room.
  engine::Ref<engine::GameObject> emptyListNote;

  void RefreshingListStart();
  void RefreshingListComplete(const std::vector<engine::net::SessionInfo>& sessions);
  void ResetList();
  const std::vector<engine::Ref<RoomEntryUI>>& currentDisplayedEntries() const { return currentDisplayedEntries_; }

 protected:
  void Start() override;

 private:
  engine::Routine Run();
  std::vector<engine::Ref<RoomEntryUI>> currentDisplayedEntries_;
};

}  // namespace zorp
