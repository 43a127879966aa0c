#pragma once
// CreateRoomUI: a room name and a private switch. Names are kept normalised (lower case, trimmed,
// capped), so two players who type the same name in any letter case ask for the same session.
#include <functional>
#include <string>

#include "game/meta/widgets/button_text_toggle.h"
#include "platform/engine/core.h"
#include "platform/ui/input_field.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

class CreateRoomUI : public orvan::MenuBase {
 public:
  using OnRoomCreate = std::function<void(const std::string& roomName, bool privateAccess)>;

  engine::Ref<engine::ui::InputField> createRoomNameInputField;
  engine::Ref<ButtonTextToggle> accessToggle;  // on: a private room
  engine::Ref<orvan::OrvanUIButton> createRoomButton;
  engine::Ref<engine::GameObject> badWordDetectedText;

  void SetCreateRoomCallback(OnRoomCreate callback) { onCreateRoom_ = std::move(callback); }
  const std::string& roomName() const { return roomName_; }
  void SetRoomName(const std::string& typed);
  void CreatePressed();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Run();
  OnRoomCreate onCreateRoom_;
  std::string roomName_;
};

}  // namespace zorp
