/*
 * Wires the name field and create button two frames after start, then shows the menu. Each edit or
 * submit stores a normalised name, which a press hands to the registered callback.
 */
#include "game/match/menu/create_room_ui.h"

#include "game/match/session/room_name.h"

namespace zorp {

void CreateRoomUI::Awake() {
  if (badWordDetectedText) badWordDetectedText->SetActive(false);
}

void CreateRoomUI::Start() { StartRoutine(Run()); }

engine::Routine CreateRoomUI::Run() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (createRoomNameInputField) {
    createRoomNameInputField->onValueChanged.Subscribe(this, [this](const std::string& text) { SetRoomName(text); });
    createRoomNameInputField->onSubmit.Subscribe(this, [this](const std::string& text) { SetRoomName(text); });
  }
  if (createRoomButton && createRoomButton->Btn())
    createRoomButton->Btn()->onClick.Subscribe(this, [this] { CreatePressed(); });
  ShowMenu();
}

void CreateRoomUI::SetRoomName(const std::string& typed) { roomName_ = NormaliseRoomName(typed); }

void CreateRoomUI::CreatePressed() {
  // A name of spaces alone normalises to empty, so the press does nothing. A missing toggle counts
  // as a public room.
  if (roomName_.empty() || !onCreateRoom_) return;
  onCreateRoom_(roomName_, accessToggle && accessToggle->isOn);
}

}  // namespace zorp
