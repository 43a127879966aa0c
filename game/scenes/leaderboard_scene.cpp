/*
 * Builds the board of highest streaks: a card with a list, a status line over it and a back
 * button. LeaderboardsManager gets the row template, the list to put rows under, the status text
 * and the board's id from the cloud config. The rows are not created here. Back is handled in this
 * code, by loading the main menu beside this scene and then unloading this one.
 */
#include "game/match/look/palette.h"
#include "game/meta/leaderboard/leaderboards_manager.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/ui_kit.h"
#include "platform/services/cloud_config.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"

namespace zorp {

using namespace ui_kit;
using engine::ui::TextAnchor;

namespace {

// Width of both a row and the list, so the rows need no side padding.
constexpr float kRowWidth = 640;
constexpr float kRowHeight = 38;

// One row: the place, the player's name and the highest streak.
engine::Template RowTemplate() {
  // The three columns are placed by hand around the row's centre: rank from -310 to -230, name
  // from -210 to 190, streak from 210 to 310. That leaves 20 units between neighbours inside the
  // 640 wide row, so widening one means moving another.
  engine::Template row{"LeaderboardRow", [](engine::GameObject& row) {
                         Rect(row).SetSizeDelta({kRowWidth, kRowHeight});
                         // Tells the list's vertical layout how high the row wants to be.
                         row.AddComponent<engine::ui::LayoutElement>()->preferredHeightValue = kRowHeight;
                         auto* item = row.AddComponent<LeaderboardsItem>();
                         engine::Transform* r = &row.transform();
                         item->rankText = engine::Ref<engine::ui::Text>(
                             Label(*Node("Rank", r, {-270, 0}, {80, kRowHeight}), "", 26, palette::kPrimary, TextAnchor::MiddleRight));
                         item->usernameText = engine::Ref<engine::ui::Text>(
                             Label(*Node("Name", r, {-10, 0}, {400, kRowHeight}), "", 26, palette::kTextOnPanel,
                                   TextAnchor::MiddleLeft));
                         item->highestStreakText = engine::Ref<engine::ui::Text>(
                             Label(*Node("Streak", r, {260, 0}, {100, kRowHeight}), "", 26, palette::kSecondary));
                       }};
  row.rootTransform = [] { return std::make_unique<engine::ui::RectTransform>(); };
  return row;
}

}  // namespace

void BuildLeaderboard(const SceneAssets& scenes, const std::string& dataFolder) {
  engine::GameObject* root = CanvasRoot("Leaderboard", 10);
  engine::Transform* canvas = &root->transform();
  Backdrop(canvas);

  engine::GameObject* card = Card("Board", canvas, {0, -20}, {720, 620});
  PopPanel(*card, true);
  engine::Transform* c = &card->transform();
  Label(*Node("Heading", c, {0, 262}, {640, 64}), "Best Streaks", 44, palette::kTextOnPanel);
  Label(*Node("Caption", c, {0, 222}, {640, 32}), "The highest win streaks of every player", 22,
        palette::Rgb(0x1d1b2e, 0.7f));

  engine::GameObject* list = Node("List", c, {0, -12}, {kRowWidth, 420});
  list->AddComponent<engine::ui::Image>()->color = palette::Rgb(0x1d1b2e, 0.06f);
  auto* rows = list->AddComponent<engine::ui::VerticalLayoutGroup>();
  // Ten units above and below leave 400 of the list's 420. Ten rows take 10 * 38 + 9 * 2 = 398 and
  // fit; an eleventh would need 438, and this list has neither a mask nor a scroll rect.
  rows->padding = {0, 0, 10, 10};
  rows->spacing = 2;
  // Keeps a short list from spreading its rows over the whole height.
  rows->childForceExpandHeight = false;
  // Shares the list's centre but is its sibling, so the layout group does not treat it as a row.
  // Created later, it draws on top of the list.
  engine::GameObject* status = Node("Status", c, {0, -12}, {kRowWidth - 40, 120});
  engine::ui::Text* statusText = Label(*status, "", 24, palette::Rgb(0x1d1b2e, 0.7f));

  auto* manager = root->AddComponent<LeaderboardsManager>();
  manager->leaderboardItemTemplate = RowTemplate();
  manager->leaderboardContentTransform = engine::Ref<engine::Transform>(&list->transform());
  manager->statusText = engine::Ref<engine::ui::Text>(statusText);
  manager->leaderboardId = engine::services::CloudConfig::Load(dataFolder).leaderboardId;

  orvan::OrvanUIButton* back = Button("Back", c, {0, -262}, {220, 64}, Style::Secondary);
  orvan::LoadScene* toMenu = scene_wiring::AdditiveLoad(*root, scenes, Scenes::MainMenu);
  orvan::UnloadScene* close = scene_wiring::Unload(*root, scenes, {Scenes::Leaderboard});
  engine::Ref<orvan::LoadScene> load(toMenu);
  engine::Ref<orvan::UnloadScene> unload(close);
  engine::Ref<orvan::OrvanUIButton> backRef(back);
  // If the button is already gone the whole click is dropped. Otherwise it is disabled first, so
  // the menu cannot be requested twice, and the load is asked for before the unload.
  back->Btn()->onClick.Subscribe(back, [load, unload, backRef] {
    if (!backRef) return;
    backRef->SetIsInteractable(false);
    if (load) load->LoadNewScene();
    if (unload) unload->UnloadScenes();
  });
  root->SetActive(true);
}

}  // namespace zorp
