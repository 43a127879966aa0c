/*
 * Builds the list of open rooms with its refresh button, its empty note and its "looking" notice.
 * The widgets go by ref into LobbyUI, together with a pool of row copies and the scrolling content
 * that rows are shown under. LobbyManager then gets that UI and the components that unload the
 * lobby and user name scenes. The code here fills in no rooms and attaches no click handlers. The
 * root is activated at the end, when both components are complete.
 */
#include "game/match/look/palette.h"
#include "game/match/menu/lobby_manager.h"
#include "game/match/menu/lobby_ui.h"
#include "game/match/menu/room_entry_ui.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/ui_kit.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"
#include "toolkit/foundation/pools/obj_pool_manager.h"

namespace zorp {

using namespace ui_kit;
using engine::ui::TextAnchor;

namespace {

// The view is 20 units wider than this, which matches the 10 units of padding on each side of the
// content.
constexpr float kRowWidth = 680;
constexpr float kRowHeight = 64;
constexpr const char* kRowPoolTag = "RoomEntry";

// One row: the room's name on the left, its players on the right, the whole row a join button.
engine::Template RowTemplate() {
  // Runs for each pooled row. The join button covers the row, and the name and player count are
  // children of the button, so they move with it. Around the centre, the name spans -320 to 100
  // and the count 125 to 215, which leaves the right end for the "Join" caption.
  engine::Template row{"RoomEntryRow", [](engine::GameObject& row) {
                            Rect(row).SetSizeDelta({kRowWidth, kRowHeight});
                            row.AddComponent<engine::ui::LayoutElement>()->preferredHeightValue = kRowHeight;
                            auto* entry = row.AddComponent<RoomEntryUI>();
                            orvan::OrvanUIButton* join =
                                Button("Join", &row.transform(), {0, 0}, {kRowWidth, kRowHeight}, Style::Quiet);
                            // Replaces the fixed size given to Button: the button now follows the
                            // row's size if the layout changes it.
                            Rect(join->gameObject()).SetAnchors({0, 0}, {1, 1});
                            Rect(join->gameObject()).SetSizeDelta({0, 0});
                            engine::ui::Text* caption = join->gameObject().GetComponentInChildren<engine::ui::Text>(true);
                            caption->alignment = TextAnchor::MiddleRight;
                            caption->color = palette::kSecondary;
                            // A negative size is measured against stretched anchors: in a 680 wide
                            // row the caption is 640 wide, so the right-aligned word stays off the
                            // edge.
                            Rect(caption->gameObject()).SetSizeDelta({-40, 0});
                            entry->btn = engine::Ref<engine::ui::Button>(join->Btn());
                            entry->roomNameText = engine::Ref<engine::ui::Text>(
                                Label(*Node("Room", &join->transform(), {-110, 0}, {420, 48}), "", 26,
                                      palette::kTextOnPanel, TextAnchor::MiddleLeft));
                            // Room names are typed by players, so markup in them is shown as text
                            // and cannot restyle the row.
                            entry->roomNameText->richText = false;
                            entry->playerCountText = engine::Ref<engine::ui::Text>(
                                Label(*Node("Players", &join->transform(), {170, 0}, {90, 48}), "", 26,
                                      palette::kPrimary, TextAnchor::MiddleCenter));
                          }};
  row.rootTransform = [] { return std::make_unique<engine::ui::RectTransform>(); };
  return row;
}

}  // namespace

void BuildLobby(const SceneAssets& scenes) {
  engine::GameObject* root = CanvasRoot("Lobby", 10);
  engine::Transform* canvas = &root->transform();
  Backdrop(canvas);
  // Pooled objects without a parent of their own fall under the canvas, where UI can be drawn.
  root->AddComponent<orvan::ObjPoolManager>()->defaultPoolParent = engine::Ref<engine::Transform>(canvas);
  auto* lobby = root->AddComponent<LobbyUI>();
  lobby->canvas = engine::Ref<engine::ui::Canvas>(root->GetComponent<engine::ui::Canvas>());

  engine::GameObject* card = Card("Rooms", canvas, {0, -50}, {760, 520});
  lobby->uiPanel = engine::Ref<orvan::OrvanUIPanel>(PopPanel(*card, false));
  engine::Transform* c = &card->transform();
  SelectFirstOnShow(*lobby->uiPanel, *c);
  Label(*Node("Heading", c, {-100, 206}, {480, 64}), "Open rooms", 44, palette::kTextOnPanel, TextAnchor::MiddleLeft);
  lobby->refreshListButton =
      engine::Ref<orvan::OrvanUIButton>(Button("Refresh", c, {250, 206}, {180, 60}, Style::Secondary));

  engine::GameObject* view = Node("List", c, {0, -34}, {kRowWidth + 20, 380});
  view->AddComponent<engine::ui::Image>()->color = palette::Rgb(0x1d1b2e, 0.06f);
  view->AddComponent<engine::ui::RectMask2D>();
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  scroll->horizontal = false;
  engine::GameObject* content = engine::GameObject::Create<engine::ui::RectTransform>("Content", &view->transform());
  // The content hangs from the view's top edge, takes its width and grows downwards with the rows.
  Rect(*content).SetAnchors({0, 1}, {1, 1});
  Rect(*content).SetPivot({0.5f, 1});
  Rect(*content).SetSizeDelta({0, 0});
  auto* rows = content->AddComponent<engine::ui::VerticalLayoutGroup>();
  rows->padding = {10, 10, 10, 10};
  rows->spacing = 16;
  // Rows keep their preferred height of 64 when there are only a few of them.
  rows->childForceExpandHeight = false;
  // Sets the content's height from its rows, which gives the scroll rect its range. Four rows take
  // 20 + 4 * 64 + 3 * 16 = 324 units and fit in the 380 high view; five take 404 and scroll.
  content->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = engine::Ref<engine::ui::RectTransform>(&Rect(*content));
  auto* controller = view->AddComponent<orvan::UIScrollRectController>();
  controller->_scrollRect = engine::Ref<engine::ui::ScrollRect>(scroll);
  controller->updateScrollPositionForSelection = true;
  lobby->scrollRectController = engine::Ref<orvan::UIScrollRectController>(controller);
  lobby->entryParent = engine::Ref<engine::Transform>(&content->transform());
  // The pool's parent is the view, while shown rows belong under the content. A row parented to
  // the view takes no part in the content's layout, so it adds no gap to the list.
  lobby->roomEntryPool = std::make_shared<orvan::PoolSO>(kRowPoolTag, RowTemplate(), 6, &view->transform());

  // A child of the view and not of the content, so it neither scrolls nor counts as a row. It
  // starts hidden, and LobbyUI gets the ref to show it.
  engine::GameObject* empty = Node("Empty", &view->transform(), {0, 0}, {kRowWidth - 40, 120});
  Label(*empty, "No open rooms right now.\nCreate one, or try Quick Play!", 24, palette::Rgb(0x1d1b2e, 0.7f));
  empty->SetActive(false);
  lobby->emptyListNote = engine::Ref<engine::GameObject>(empty);

  // Centred on the list but placed on the card, outside the view's mask, and created later so that
  // it draws over the rows.
  engine::GameObject* refreshing = Node("Refreshing", c, {0, -34}, {420, 64});
  Label(*refreshing, "Looking for rooms...", 26, palette::kTextOnPanel);
  auto* refreshPanel = FadePanel(*refreshing, false);
  lobby->refreshPanel = engine::Ref<orvan::OrvanUIPanel>(refreshPanel);

  auto* manager = root->AddComponent<LobbyManager>();
  manager->lobbyUI = engine::Ref<LobbyUI>(lobby);
  manager->unloadLobbyScene = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::Lobby}));
  // Kept apart from the lobby's own unload, so the manager can close the two scenes independently.
  manager->unloadUserName = engine::Ref<orvan::UnloadScene>(scene_wiring::Unload(*root, scenes, {Scenes::UserName}));
  root->SetActive(true);
}

}  // namespace zorp
