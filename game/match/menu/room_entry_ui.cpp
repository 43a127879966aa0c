/*
 * Fills a pooled row from a session and raises a shared event with the row itself when its button
 * is pressed.
 */
#include "game/match/menu/room_entry_ui.h"

#include "platform/ui/rect_transform.h"

namespace zorp {

engine::WorldLocal<RoomEntryUI::JoinRoomPressed> RoomEntryUI::OnJoinRoomPressed;

void RoomEntryUI::Start() {
  // Subscribed in Start rather than in SetEntry, so refilling a reused row adds no second handler.
  if (btn) btn->onClick.Subscribe(this, [this] { OnJoinRoomPressed->Invoke(*this); });
}

void RoomEntryUI::SetEntry(const engine::net::SessionInfo& session) {
  sessionName_ = session.name;
  if (roomNameText) {
    roomNameText->richText = false;
    roomNameText->SetText(session.name);
  }
  if (playerCountText) playerCountText->SetText(std::to_string(session.playerCount) + "/" + std::to_string(session.maxPlayers));
}

engine::ui::RectTransform* RoomEntryUI::elementRectTransform() const {
  return dynamic_cast<engine::ui::RectTransform*>(&transform());
}

}  // namespace zorp
