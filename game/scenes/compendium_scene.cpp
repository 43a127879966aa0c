// The compendium screen: a scrolling grid of every collectable item on the left, the detail
// panel of the pointed-at or selected item on the right, and the way back to the main menu.
#include "game/match/items/zorp_item_manager.h"
#include "game/match/look/palette.h"
#include "game/match/spine/data_files.h"
#include "game/meta/compendium/compendium_content.h"
#include "game/meta/compendium/compendium_manager.h"
#include "game/meta/compendium/upright_layout.h"
#include "game/meta/themes/theme_colour.h"
#include "game/scenes/front_end_scenes.h"
#include "game/scenes/ui_kit.h"
#include "platform/ui/button.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll_rect.h"

namespace zorp {

using namespace ui_kit;
using engine::ui::TextAnchor;

namespace {

// Cell side in canvas units, shared by the cell template, the grid layout and the width of the
// view. Change it here only, or the cells and their grid slots no longer agree.
constexpr float kCell = 112;
// Used both for the view's width and for the layout's fixed column count, so the two stay in step.
constexpr int kColumns = 5;

// One cell: a cream tile with the item's picture, a dark blob until the item is found.
engine::Template CellTemplate() {
  // Runs for each cell made from the template. The tile is both the background and the graphic the
  // button tints, while the picture is a child 28 units smaller, which leaves a 14 unit margin on
  // each side of an 84 unit icon.
  engine::Template cell{"CompendiumCell", [](engine::GameObject& root) {
                          Rect(root).SetSizeDelta({kCell, kCell});
                          auto* tile = root.AddComponent<engine::ui::Image>();
                          tile->sprite = "ui/row";
                          tile->type = engine::ui::Image::Type::Sliced;
                          auto* button = root.AddComponent<engine::ui::Button>();
                          button->colors.highlighted = palette::Rgb(0xffe2b8);
                          button->colors.selected = palette::Rgb(0xffd08a);
                          button->targetGraphic = engine::Ref<engine::ui::Graphic>(tile);
                          engine::GameObject* icon = Node("Icon", &root.transform(), {0, 0}, {kCell - 28, kCell - 28});
                          auto* image = icon->AddComponent<engine::ui::Image>();
                          image->sprite = "ui/blob";
                          image->color = palette::Rgb(0x1d1b2e, 0.28f);
                          image->preserveAspect = true;
                          // The picture ignores the pointer, so a hit lands on the tile that
                          // carries the button.
                          image->raycastTarget = false;
                          auto* ui = root.AddComponent<CompendiumItemUI>();
                          ui->itemIcon = engine::Ref<engine::ui::Image>(image);
                        }};
  // UI nodes need a RectTransform as their root transform; the builder above sizes the root
  // through Rect(root) and relies on it.
  cell.rootTransform = [] { return std::make_unique<engine::ui::RectTransform>(); };
  return cell;
}

}  // namespace

// Builds the card and its parts first, then hands them to CompendiumManager through refs, and
// records the upright layout last, once each part has its wide position and size. No cells are
// made here: the manager gets the template and the parent to put them under.
void BuildCompendium(const SceneAssets& scenes, const std::string& dataFolder) {
  const CompendiumContent content = CompendiumContent::Load(data_files::In(dataFolder, data_files::kCompendium));
  engine::GameObject* root = CanvasRoot("Compendium", 10);
  engine::Transform* canvas = &root->transform();
  Backdrop(canvas);

  engine::GameObject* card = Card("Compendium", canvas, {0, -10}, {1160, 620});
  PopPanel(*card, true);
  engine::Transform* c = &card->transform();
  engine::GameObject* heading = Node("Heading", c, {-250, 262}, {600, 64});
  engine::ui::Text* headingText = Label(*heading, "Compendium", 44, palette::kTextOnPanel, TextAnchor::MiddleLeft);
  auto* headingColour = headingText->gameObject().AddComponent<theme_colours::ThemeColourText>();
  headingColour->useAccent = true;
  headingColour->themeColour = theme_colours::ThemeColours::Accent_5;

  // The width is exactly what the layout below fills: 5 * (112 + 12) + 16 = 636, and 14 + 14 of
  // padding, 5 cells of 112 and 4 gaps of 12 also make 636. A change to the padding or spacing has
  // to be carried into this sum.
  engine::GameObject* view = Node("Grid", c, {-230, -28}, {kColumns * (kCell + 12) + 16, 480});
  view->AddComponent<engine::ui::Image>()->color = palette::Rgb(0x1d1b2e, 0.06f);
  // Clips cells that scroll past the edges of the view.
  view->AddComponent<engine::ui::RectMask2D>();
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  scroll->horizontal = false;
  engine::GameObject* grid = engine::GameObject::Create<engine::ui::RectTransform>("Cells", &view->transform());
  // Anchored along the view's top edge with the pivot at its own top, so the content takes the
  // view's width and grows downwards as rows are added. With stretched anchors, a size delta of 0
  // means the same width as the view.
  Rect(*grid).SetAnchors({0, 1}, {1, 1});
  Rect(*grid).SetPivot({0.5f, 1});
  Rect(*grid).SetSizeDelta({0, 0});
  auto* layout = grid->AddComponent<engine::ui::GridLayoutGroup>();
  layout->padding = {14, 14, 14, 14};
  layout->cellSize = {kCell, kCell};
  layout->spacing = {12, 12};
  layout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = kColumns;
  // Takes the content's height from the grid, which gives the scroll rect its range. Three rows
  // need 28 + 3 * 112 + 2 * 12 = 388 units and fit in the 480 high view; a fourth makes 512 and
  // starts the scrolling.
  grid->AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = engine::Ref<engine::ui::RectTransform>(&Rect(*grid));
  auto* controller = view->AddComponent<orvan::UIScrollRectController>();
  controller->_scrollRect = engine::Ref<engine::ui::ScrollRect>(scroll);
  controller->updateScrollPositionForSelection = true;

  engine::GameObject* detail = Node("Detail", c, {340, 40}, {400, 420});
  auto* title = Label(*Node("Title", &detail->transform(), {0, 170}, {400, 80}), "", 34, palette::kTextOnPanel,
                      TextAnchor::MiddleLeft);
  auto* description = Label(*Node("Description", &detail->transform(), {0, -20}, {400, 280}), "", 24,
                            palette::Rgb(0x1d1b2e, 0.8f), TextAnchor::UpperLeft);
  // Titles and descriptions come from data, so markup characters in them are shown as typed.
  title->richText = false;
  description->richText = false;

  auto* manager = root->AddComponent<CompendiumManager>();
  // Without an item manager the groups keep their default value and the rest of the screen is
  // still built.
  if (const ZorpItemManager* items = ZorpItemManager::Instance->Get()) manager->itemGroupObjects = items->itemGroups;
  manager->itemUI = CellTemplate();
  manager->itemUIParent = engine::Ref<engine::Transform>(&grid->transform());
  manager->titleTxt = engine::Ref<engine::ui::Text>(title);
  manager->descriptionTxt = engine::Ref<engine::ui::Text>(description);
  manager->itemTitleSuffix = content.itemTitleSuffix;
  manager->hiddenItemTitle = content.hiddenItemTitle;
  manager->hiddenItemDescription = content.hiddenItemDescription;
  manager->indexPositions = content.indexPositions;
  manager->scrollRectController = engine::Ref<orvan::UIScrollRectController>(controller);

  orvan::OrvanUIButton* back = Button("Back", c, {420, -250}, {220, 64}, Style::Secondary);
  // Both scene components sit on this scene's own root, so the click handler holds them by ref and
  // tests each ref before use.
  orvan::LoadScene* menu = scene_wiring::AdditiveLoad(*root, scenes, Scenes::MainMenu);
  orvan::UnloadScene* close = scene_wiring::Unload(*root, scenes, {Scenes::Compendium});
  const engine::Ref<orvan::LoadScene> menuRef(menu);
  const engine::Ref<orvan::UnloadScene> closeRef(close);
  back->Btn()->onClick.Subscribe(back, [menuRef, closeRef, back] {
    // Disabled before anything loads, so a second click cannot ask for the menu twice. The menu is
    // requested before this scene is told to unload.
    back->SetIsInteractable(false);
    if (menuRef) menuRef->LoadNewScene();
    if (closeRef) closeRef->UnloadScenes();
  });
  // Upright windows stack the grid over the detail panel.
  auto* upright = root->AddComponent<UprightLayout>();
  // Reads the part's current position and size as its wide layout, so it must run after the part
  // has been placed. The card, for example, is stored as {0, -10} at 1160 x 620 for wide windows
  // and {0, 0} at 680 x 1160 for tall ones.
  auto entry = [&](engine::GameObject& g, engine::Vector2 tallOffset, engine::Vector2 tallSize) {
    engine::ui::RectTransform& rect = Rect(g);
    upright->entries.push_back({engine::Ref<engine::ui::RectTransform>(&rect), rect.anchoredPosition(),
                                rect.sizeDelta(), tallOffset, tallSize});
  };
  entry(*card, {0, 0}, {680, 1160});
  entry(*heading, {0, 520}, {600, 64});
  // The grid keeps its size and only moves. Upright it spans y from -20 to 460, and the detail
  // panel below spans -460 to -40, which leaves 20 units between them.
  entry(*view, {0, 220}, Rect(*view).sizeDelta());
  entry(*detail, {0, -250}, {400, 420});
  entry(back->gameObject(), {0, -500}, {220, 64});
  // Activated last, when the manager and the layout have all their fields, so nothing that starts
  // on activation finds a ref still empty.
  root->SetActive(true);
}

}  // namespace zorp
