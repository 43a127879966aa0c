#include "game/match/look/palette.h"
#include "game/match/session/network_session_manager.h"
#include "game/meta/social/username_display.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/ui_kit.h"
#include "platform/ui/button.h"
#include "toolkit/interface/scenes/scene_components.h"

namespace zorp {

using namespace ui_kit;
using engine::ui::TextAnchor;

// The header over room creation and the lobby: who is playing, and the way back to the menu.
void BuildUserName(const SceneAssets& scenes) {
  engine::GameObject* root = CanvasRoot("UserName", 20);
  engine::Transform* canvas = &root->transform();
  engine::GameObject* bar = Node("Header", canvas, {0, -56}, {1200, 80}, {0.5f, 1.0f});
  FadePanel(*bar, true);
  engine::Transform* b = &bar->transform();
  orvan::OrvanUIButton* back = Button("Back", b, {-520, 0}, {160, 64}, Style::Quiet);

  engine::GameObject* badge = Card("Name", b, {380, 0}, {440, 64});
  Character(&badge->transform(), {-182, 0}, 44, palette::kPlayerOne);
  // The games service's name once signed in; "You" until then.
  Label(*Node("Caption", &badge->transform(), {-100, 0}, {100, 48}), "Playing as", 18, palette::Rgb(0x1d1b2e, 0.6f),
        TextAnchor::MiddleLeft);
  engine::ui::Text* name = Label(*Node("PlayerName", &badge->transform(), {85, 0}, {260, 48}), "You", 20,
                                 palette::kTextOnPanel, TextAnchor::MiddleLeft);
  name->richText = false;
  badge->AddComponent<SocialUserNameDisplay>()->displayName = engine::Ref<engine::ui::Text>(name);

  orvan::LoadScene* toMenu = scene_wiring::AdditiveLoad(*root, scenes, Scenes::MainMenu);
  orvan::UnloadScene* closeScreens = scene_wiring::Unload(*root, scenes, {Scenes::CreateRoom, Scenes::Lobby, Scenes::UserName});
  engine::Ref<orvan::LoadScene> load(toMenu);
  engine::Ref<orvan::UnloadScene> unload(closeScreens);
  engine::Ref<orvan::OrvanUIButton> backRef(back);
  back->Btn()->onClick.Subscribe(back, [load, unload, backRef] {
    if (!backRef) return;
    // Not while a session is starting: that road ends in the game or back on this screen.
    NetworkSessionManager* sessions = NetworkSessionManager::Find(backRef->world());
    if (sessions && sessions->starting()) return;
    backRef->SetIsInteractable(false);
    if (load) load->LoadNewScene();
    if (unload) unload->UnloadScenes();
  });
  // Escape on room creation or the lobby goes back the same way (their controls sit in their
  // own scenes, outside this header).
  BackOnEscape(*root, *back, true);
  root->SetActive(true);
}

}  // namespace zorp
