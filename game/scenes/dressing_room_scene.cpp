/*
 * Builds the screen where a player leafs through hats and sees each on their character. The
 * character, the display node on its head and the pool of preview copies are made first, then the
 * name plate, arrows, locked notice and back button. All of them are handed by ref to the
 * ShopUIManager on the root, which also receives the components that load the menu and unload this
 * scene. The root is activated after the last field is set.
 */
#include <memory>

#include "game/match/look/palette.h"
#include "game/meta/customisation/character_customisation.h"
#include "game/meta/customisation/shop_item_view.h"
#include "game/meta/customisation/shop_ui_manager.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/outfit_slots.h"
#include "game/scenes/ui_kit.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "toolkit/foundation/pools/obj_pool_manager.h"

namespace zorp {

using namespace ui_kit;
using customisation::ShopUIManager;

namespace {

// One size for the character, its outfit slots and the hat node, so that the hat and medal keep
// their scale and place on the body when it changes.
constexpr float kStandSize = 200;

// The preview copy the stand shows: a UI image the view fills with the hat under the cursor.
engine::Template HatPreviewTemplate() {
  engine::Template preview{"HatPreview", [](engine::GameObject& root) {
                             auto& rect = Rect(root);
                             // Stretched anchors with a zero size delta make the copy fill its
                             // parent, so the display node alone decides how large the hat is
                             // drawn.
                             rect.SetAnchors({0, 0}, {1, 1});
                             rect.SetSizeDelta({0, 0});
                             auto* image = root.AddComponent<engine::ui::Image>();
                             image->preserveAspect = true;
                             image->raycastTarget = false;
                             // Starts disabled, so a fresh copy does not draw an empty image over
                             // the character.
                             image->SetEnabled(false);
                             root.AddComponent<customisation::ShopItemView>();
                           }};
  preview.rootTransform = [] { return std::make_unique<engine::ui::RectTransform>(); };
  return preview;
}

}  // namespace

// The dressing room: the title, the character on its stand wearing the hat under the cursor, the
// hat's name between the arrows, the locked notice for a hat still to be won, and back.
void BuildDressingRoom(const SceneAssets& scenes) {
  engine::GameObject* root = CanvasRoot("DressingRoom", 20);
  engine::Transform* canvas = &root->transform();
  Backdrop(canvas);
  root->AddComponent<orvan::ObjPoolManager>();
  auto* room = root->AddComponent<ShopUIManager>();

  engine::GameObject* screen = Fill("Screen", canvas);
  engine::Transform* s = &screen->transform();
  // Anchored to the top centre, so the offset counts down from the screen's top edge: -84 for the
  // title, -146 for the tagline.
  Label(*Node("Title", s, {0, -84}, {700, 100}, {0.5f, 1.0f}), "Dressing Room", 64, palette::kTextOnBackground);
  Label(*Node("Tagline", s, {0, -146}, {700, 40}, {0.5f, 1.0f}), "Pick a hat. Your friend will see it.", 24,
        palette::Rgb(0xfff4e0, 0.8f));

  // The stand: the player's character, its medal as saved, the previewed hat on its head.
  engine::GameObject* stand = Character(s, {0, -25}, kStandSize, palette::kPlayerOne);
  auto* wearer = stand->AddComponent<customisation::CharacterCustomisation>();
  wearer->enableHats = false;  // the stand's hat is the preview
  // Of the outfit slots only the medal is passed on.
  wearer->medals = engine::Ref<customisation::CharacteristicGO>(AddOutfitSlots(*stand, kStandSize).medal);
  engine::GameObject* display = HatNode(&stand->transform(), kStandSize, "Display");
  room->displayParent = engine::Ref<engine::Transform>(&display->transform());
  // The pool's parent is the same display node the manager gets as displayParent, the node the
  // stretched preview is meant to fill.
  room->hatPreviewPool = std::make_shared<orvan::PoolSO>("HatPreview", HatPreviewTemplate(), 2, &display->transform());

  // The plate spans x from -180 to 180 and the arrows start at 202 on either side, so a wider
  // plate has only 22 units to grow before it meets them.
  engine::GameObject* namePlate = Card("NamePlate", s, {0, -200}, {360, 64});
  room->itemNameText = engine::Ref<engine::ui::Text>(
      Label(*Node("Name", &namePlate->transform(), {0, 0}, {330, 52}), "", 30, palette::kTextOnPanel));
  room->leftButton = engine::Ref<engine::ui::Button>(Button("<", s, {-250, -200}, {96, 72}, Style::Secondary)->Btn());
  room->rightButton = engine::Ref<engine::ui::Button>(Button(">", s, {250, -200}, {96, 72}, Style::Secondary)->Btn());

  engine::GameObject* locked = Card("Locked", s, {235, 70}, {230, 100});
  Label(*Node("Caption", &locked->transform(), {0, 20}, {210, 40}), "Locked", 32, palette::kDanger);
  Label(*Node("Hint", &locked->transform(), {0, -22}, {210, 40}), "Win it with a video", 22, palette::kTextOnPanel);
  room->lockedText = engine::Ref<engine::GameObject>(locked);

  room->backButton = engine::Ref<orvan::OrvanUIButton>(Button("Back", s, {0, 64}, {260, 64}, Style::Quiet));
  // Moves the anchor to the bottom centre, which turns the y of 64 given above into a distance up
  // from the screen's bottom edge.
  Rect(room->backButton->gameObject()).SetAnchors({0.5f, 0}, {0.5f, 0});
  BackOnEscape(*root, *room->backButton);
  room->loadMainMenuScene = engine::Ref<orvan::LoadScene>(scene_wiring::AdditiveLoad(*root, scenes, Scenes::MainMenu));
  // The dressing room is registered under the scene name Customise, so that is the name to unload.
  room->unloadScenes = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::Customise}));
  root->SetActive(true);
}

}  // namespace zorp
