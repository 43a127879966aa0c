#pragma once
// RoomEntryUI: one pooled row of the lobby list: the room's name, its player count and a join
// button. Names come from other players: they are shown as plain text, never as markup.
#include <string>

#include "platform/engine/core.h"
#include "platform/net/client/runner_interfaces.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "toolkit/foundation/pools/pooled_object.h"
#include "toolkit/interface/ui/ui_scroll_rect_controller.h"

namespace zorp {

class RoomEntryUI : public orvan::PooledObject, public orvan::IScrollRectElement {
 public:
  using JoinRoomPressed = engine::Event<RoomEntryUI&>;
  static engine::WorldLocal<JoinRoomPressed> OnJoinRoomPressed;

  engine::Ref<engine::ui::Button> btn;
  engine::Ref<engine::ui::Text> roomNameText;
  engine::Ref<engine::ui::Text> playerCountText;

  void SetEntry(const engine::net::SessionInfo& session);
  const std::string& SessionName() const { return sessionName_; }

  engine::ui::RectTransform* elementRectTransform() const override;
  bool IsVisible() const override { return _isVisible; }
  void SetIsVisible(bool visible) override { _isVisible = visible; }

 protected:
  void Start() override;

 private:
  std::string sessionName_;
  bool _isVisible = false;
};

}  // namespace zorp
