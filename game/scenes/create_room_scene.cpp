/*
 * Builds the form that names a new room and sets whether it is listed. The widgets are created on
 * one card and handed by ref to CreateRoomUI; CreateRoomManager then receives that UI and the two
 * unload components. No click is handled here, so a widget that is not assigned to its field stays
 * on screen without being wired. The root is activated once all of this is in place.
 */
#include "game/match/look/palette.h"
#include "game/match/menu/create_room_manager.h"
#include "game/match/menu/create_room_ui.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/ui_kit.h"
#include "platform/net/client/session_names.h"
#include "platform/ui/button.h"

namespace zorp {

using namespace ui_kit;

void BuildCreateRoom(const SceneAssets& scenes) {
  engine::GameObject* root = CanvasRoot("CreateRoom", 10);
  engine::Transform* canvas = &root->transform();
  Backdrop(canvas);
  auto* menu = root->AddComponent<CreateRoomUI>();
  menu->canvas = engine::Ref<engine::ui::Canvas>(root->GetComponent<engine::ui::Canvas>());

  engine::GameObject* card = Card("Create", canvas, {0, -40}, {640, 460});
  menu->uiPanel = engine::Ref<orvan::OrvanUIPanel>(PopPanel(*card, false));
  engine::Transform* c = &card->transform();
  SelectFirstOnShow(*menu->uiPanel, *c);
  Label(*Node("Heading", c, {0, 170}, {560, 64}), "Create a room", 44, palette::kTextOnPanel);
  Label(*Node("Hint", c, {0, 112}, {560, 40}), "Your friend types the same name to join you.", 22,
        palette::Rgb(0x1d1b2e, 0.75f));
  engine::ui::InputField* name = TextField("Room name", c, {0, 40}, {520, 72});
  name->characterLimit = static_cast<int>(engine::net::kMaxSessionNameBytes);
  menu->createRoomNameInputField = engine::Ref<engine::ui::InputField>(name);

  // The caption repeats the toggle's off text, so the button reads as public from the start; "on"
  // means private.
  orvan::OrvanUIButton* access = Button("Public: shown in Open Rooms", c, {0, -56}, {520, 60}, Style::Quiet);
  auto* toggle = access->gameObject().AddComponent<ButtonTextToggle>();
  // The `true` includes inactive objects in the search, so the caption is found before the root is
  // activated.
  toggle->targetText = engine::Ref<engine::ui::Text>(access->gameObject().GetComponentInChildren<engine::ui::Text>(true));
  toggle->onText = "Private: join by name only";
  toggle->offText = "Public: shown in Open Rooms";
  toggle->targetImage = engine::Ref<engine::ui::Image>(access->gameObject().GetComponent<engine::ui::Image>());
  toggle->onColor = palette::kMustard;
  toggle->offColor = palette::kPanel;
  // The button's own tint would paint over the toggle's colour: the image keeps what it is told.
  access->Btn()->targetGraphic = nullptr;
  // Must follow the texts, colours and targets set above, since it draws the toggle's state with
  // them.
  toggle->UpdateDisplay();
  menu->accessToggle = engine::Ref<ButtonTextToggle>(toggle);

  menu->createRoomButton = engine::Ref<orvan::OrvanUIButton>(Button("Create and Join", c, {0, -160}, {380, 80}));
  // Sits between the access button and the create button, close to the button whose press it
  // answers.
  engine::GameObject* badWord = Node("BadWord", c, {0, -110}, {520, 32});
  Label(*badWord, "Please choose another name.", 22, palette::kDanger);
  menu->badWordDetectedText = engine::Ref<engine::GameObject>(badWord);

  auto* manager = root->AddComponent<CreateRoomManager>();
  manager->createRoomUI = engine::Ref<CreateRoomUI>(menu);
  manager->unloadCreateRoom = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::CreateRoom}));
  // The user name scene is unloaded through its own component, so the manager can close either
  // scene separately.
  manager->unloadUserName = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::UserName}));
  root->SetActive(true);
}

}  // namespace zorp
