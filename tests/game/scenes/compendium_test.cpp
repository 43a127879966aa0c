// The compendium in the real game: reached from the main menu (front-end state 12), its cells in
// the authored order with found items' pictures, the detail panel's texts and its hover fall-back,
// a fresh order when the item count changed, and the way back.
#include <gtest/gtest.h>

#include "game/match/items/zorp_item_manager.h"
#include "game/match/spine/game.h"
#include "game/meta/compendium/compendium_content.h"
#include "game/meta/compendium/compendium_manager.h"
#include "platform/engine/base/log.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/scenes/front_end_steps.h"

namespace zorp::testing {
namespace {

// Loaded once on first use and shared by the tests. Order, suffix and hidden texts are compared
// with this data, so most edits to the file need no change here.
const CompendiumContent& Authored() {
  static const CompendiumContent content =
      CompendiumContent::Load(std::string(ZORP_SOURCE_DIR) + "/data/compendium/compendium.json");
  return content;
}

class Compendium : public ::testing::Test {
 protected:
  explicit Compendium(int width = 1280, int height = 720) : game(Options(width, height)), c(game.client(0)) {}
  // Static because it runs while the fixture is still being built, before the harness it
  // configures exists.
  static GameHarnessOptions Options(int width, int height) {
    GameHarnessOptions options = ScreenOptions(1);
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
  }

  // Marks items as found in the running game. The ids must be known to the item manager, as the
  // looked-up item is used without a check.
  void Found(const std::vector<std::string>& ids) {
    c.In([&] {
      for (const std::string& id : ids) ZorpItemManager::Instance->Get()->FindItem(id)->ItemFound();
    });
  }

  // From the main menu to a compendium whose cells are made.
  CompendiumManager* Open() {
    // Without a main menu there is nothing to press, so null goes back and the callers stop on it
    // with ASSERT_NE.
    MainMenuUI* menu = OpenMainMenu(game, c);
    if (!menu) return nullptr;
    Press(c, menu->_compendiumButton.Get());
    CompendiumManager* compendium = nullptr;
    // The manager appears with its scene and fills its cells later, so both are awaited and the
    // lookup is repeated on every try. A compendium without items would never meet this condition.
    EXPECT_TRUE(RunUntil(game, [&] {
      compendium = Find<CompendiumManager>(c);
      return compendium && !c.In([&] { return compendium->itemUIs.empty(); });
    }));
    // The cells exist by now; a further second lets the page settle before selection, texts and
    // positions are read.
    game.StepSeconds(1.0);
    return compendium;
  }

  void Back() {
    orvan::OrvanUIButton* back = c.In([&] {
      for (auto* button : c.world().FindObjectsByType<orvan::OrvanUIButton>(false))
        if (button->gameObject().name() == "Back") return button;
      // The cast gives both returns of the lambda the same type, which the deduced return type
      // requires.
      return static_cast<orvan::OrvanUIButton*>(nullptr);
    });
    Press(c, back);
    // Waits for the scene to go as well as for the menu to return, so that a following Open cannot
    // pick up the old compendium. A failed ASSERT leaves only this helper, which is why callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(RunUntil(game, [&] { return !c.HasScene("Compendium") && Find<MainMenuUI>(c); }));
  }

  // Item ids in the order the groups list them.
  std::vector<std::string> ItemOrder() {
    return c.In([] {
      std::vector<std::string> ids;
      for (const auto& group : ZorpItemManager::Instance->Get()->itemGroups)
        for (ZorpItemSO* item : group->items()) ids.push_back(item->itemID);
      return ids;
    });
  }

  // Item ids in cell order (the grid's order on screen).
  std::vector<std::string> CellOrder(CompendiumManager* compendium) {
    return c.In([&] {
      std::vector<std::string> ids;
      // A cell without an item still adds an empty string, so positions in the result match cell
      // indexes.
      for (CompendiumItemUI* cell : compendium->itemUIs) ids.push_back(cell->item() ? cell->item()->itemID : "");
      return ids;
    });
  }

  std::pair<std::string, std::string> Detail(CompendiumManager* compendium) {
    return c.In([&] { return std::make_pair(compendium->titleTxt->text(), compendium->descriptionTxt->text()); });
  }

  // Finds a cell by its item's id, or gives null. The tests also call it from inside their own In,
  // so In has to allow nesting.
  CompendiumItemUI* CellOf(CompendiumManager* compendium, const std::string& id) {
    return c.In([&]() -> CompendiumItemUI* {
      for (CompendiumItemUI* cell : compendium->itemUIs)
        if (cell->item() && cell->item()->itemID == id) return cell;
      return nullptr;
    });
  }

  // The harness must be declared before the reference: members are initialised in declaration
  // order, and c is taken from game.
  GameHarness game;
  GameClient& c;
};

TEST_F(Compendium, ShowsTheAuthoredOrderFoundPicturesAndTheDetailOfThePointedOrSelectedItem) {
  AcceptedTermsBefore(game);
  game.StepSeconds(1.0);
  Found({"crate_speed", "crate_double_licks", "deflector_bumper", "deflector_bumper_mint"});
  CompendiumManager* compendium = Open();
  ASSERT_NE(compendium, nullptr);
  EXPECT_EQ(c.In([] { return *Game::CurrentStateType; }), Game::GameStateType::ItemCompendium);

  const std::vector<std::string> items = ItemOrder();
  // Entry i names the cell that item i goes to, not the item that cell i shows. With items A, B, C
  // and the order {2, 0, 1}, A goes to cell 2, B to 0 and C to 1, so the grid reads B, C, A.
  const std::vector<int>& order = Authored().indexPositions;
  // Stops the test on a mismatch, because the loop below indexes the order by item number.
  ASSERT_EQ(items.size(), order.size()) << "the authored order covers every item";
  std::vector<std::string> expected(items.size());
  for (size_t i = 0; i < items.size(); ++i) expected[static_cast<size_t>(order[i])] = items[i];
  EXPECT_EQ(CellOrder(compendium), expected);

  c.In([&] {
    EXPECT_EQ(CellOf(compendium, "crate_speed")->itemIcon->sprite, "extras/badge_speed");
    EXPECT_EQ(CellOf(compendium, "crate_stun")->itemIcon->sprite, "ui/blob") << "a hidden item keeps the cell's look";
    // Opening the page selects the first cell, which gives keyboard or gamepad users a starting
    // point and the panel something to show.
    EXPECT_EQ(engine::ui::EventSystem::current()->currentSelectedGameObject(), &compendium->itemUIs[0]->gameObject());
  });
  const auto hidden = std::make_pair(Authored().hiddenItemTitle, Authored().hiddenItemDescription);
  const std::string firstId = expected[0];
  ZorpItemSO* first = CellOf(compendium, firstId)->item();
  // Which item comes first depends on the authored data, so the expected text is chosen by whether
  // that item has been found.
  EXPECT_EQ(Detail(compendium), c.In([&] {
    return first->IsItemFound() ? std::make_pair(first->itemName + Authored().itemTitleSuffix, first->itemDescription)
                                : hidden;
  })) << "the selected first cell";

  engine::ui::PointerEventData pointer;
  // The hover handler is called directly, without a real pointer. The selection stays on the first
  // cell, so this also shows that a pointed cell takes precedence.
  c.In([&] { CellOf(compendium, "crate_speed")->OnPointerEnter(pointer); });
  EXPECT_EQ(Detail(compendium), std::make_pair(std::string("Zoom") + Authored().itemTitleSuffix,
                                               std::string("Your character follows the pointer twice as fast.")));
  Screenshot(game, c, "compendium.png");
  c.In([&] { CellOf(compendium, "crate_stun")->OnPointerEnter(pointer); });
  EXPECT_EQ(Detail(compendium), hidden);
  Screenshot(game, c, "compendium_hidden.png");
  // Off the cell, the panel falls back to the cell that holds the selection.
  c.In([&] {
    // The selection moves while the pointer still counts as being on the stun crate; only the exit
    // makes the panel turn to the bumper.
    engine::ui::EventSystem::current()->SetSelectedGameObject(&CellOf(compendium, "deflector_bumper")->gameObject());
    CellOf(compendium, "crate_stun")->OnPointerExit(pointer);
  });
  EXPECT_EQ(Detail(compendium).first, "Bumper" + Authored().itemTitleSuffix);

  ASSERT_NO_FATAL_FAILURE(Back());
  // The cells are made anew, so the comparison uses the new manager; pointers into the first one
  // are no longer valid after Back.
  CompendiumManager* again = Open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(CellOrder(again), expected) << "the same order on every opening";
}

TEST_F(Compendium, AChangedItemCountDrawsAFreshOrderAtEachOpening) {
  AcceptedTermsBefore(game);
  game.StepSeconds(1.0);
  // Three items more than the authored order covers, added once before the first opening. The
  // group stays in the manager, so the counts disagree at each of the four openings.
  c.In([] {
    auto extra = std::make_shared<ZorpItemGroupSO>();
    for (const char* id : {"extra_a", "extra_b", "extra_c"}) {
      auto item = std::make_shared<ZorpItemSO>();
      item->itemID = id;
      item->Init();
      extra->zorpItems.push_back(item);
    }
    ZorpItemManager::Instance->Get()->itemGroups.push_back(extra);
  });
  std::vector<std::vector<std::string>> orders;
  for (int opening = 0; opening < 4; ++opening) {
    CompendiumManager* compendium = Open();
    ASSERT_NE(compendium, nullptr);
    std::vector<std::string> cells = CellOrder(compendium);
    ASSERT_EQ(cells.size(), Authored().indexPositions.size() + 3);
    // ItemOrder includes the extra items, as it reads the same manager. Equal lists after sorting
    // mean that no item is lost or shown twice, whatever order was drawn.
    std::vector<std::string> sorted = cells, items = ItemOrder();
    std::sort(sorted.begin(), sorted.end());
    std::sort(items.begin(), items.end());
    EXPECT_EQ(sorted, items) << "every item in exactly one cell";
    orders.push_back(cells);
    ASSERT_NO_FATAL_FAILURE(Back());
  }
  // A random draw may repeat by chance, so a single pair of equal orders is accepted; the test
  // fails only if all four are the same.
  EXPECT_TRUE(orders[0] != orders[1] || orders[1] != orders[2] || orders[2] != orders[3]) << "a new order each time";
}

// A standalone compendium over groups of its own in the running game: a damaged authored order
// is redrawn with one warning, and with no items nothing is selected.
TEST_F(Compendium, ADamagedOrderIsRedrawnOnceWarnedAndNoItemsSelectNothing) {
  AcceptedTermsBefore(game);
  ASSERT_NE(OpenMainMenu(game, c), nullptr);
  game.StepSeconds(2.0);  // the menu's own first selection is behind us
  auto compendiumWarnings = [&] {
    const auto all = c.logs().Texts(engine::LogLevel::Warning);
    // Warnings pile up over the whole run, so each round below compares the count before with the
    // count after.
    return std::count_if(all.begin(), all.end(),
                         [](const std::string& w) { return w.find("Compendium") != std::string::npos; });
  };
  struct Setup {
    std::vector<int> order;
    int items;
    bool warned;
  };
  // {0, 0, 1} has the right length but uses cell 0 twice and cell 2 never, so it is redrawn with a
  // warning. {2, 0, 1} uses each cell once and is kept. An empty order for no items is sound too
  // and gives no warning.
  for (const Setup& setup : {Setup{{0, 0, 1}, 3, true}, Setup{{2, 0, 1}, 3, false}, Setup{{}, 0, false}}) {
    SCOPED_TRACE(setup.items);
    const auto warningsBefore = compendiumWarnings();
    CompendiumManager* manager = c.In([&] {
      auto group = std::make_shared<ZorpItemGroupSO>();
      for (int i = 0; i < setup.items; ++i) {
        auto item = std::make_shared<ZorpItemSO>();
        item->itemID = "own_" + std::to_string(i);
        group->zorpItems.push_back(item);
      }
      engine::GameObject* object = engine::GameObject::Create<engine::ui::RectTransform>("OwnCompendium");
      // Kept inactive until the groups, order, parent and cell template are set, so that the
      // manager builds its cells from complete settings.
      object->SetActive(false);
      engine::GameObject* cells = engine::GameObject::Create<engine::ui::RectTransform>("Cells", &object->transform());
      auto* m = object->AddComponent<CompendiumManager>();
      m->itemGroupObjects = {group};
      m->indexPositions = setup.order;
      m->itemUIParent = engine::Ref<engine::Transform>(&cells->transform());
      m->itemUI = engine::Template{"Cell", [](engine::GameObject& g) {
                                     g.AddComponent<engine::ui::Button>();
                                     g.AddComponent<CompendiumItemUI>();
                                   }};
      // Cells live in a UI layout, so the template's root gets a RectTransform in place of the
      // plain transform.
      m->itemUI.rootTransform = [] { return std::make_unique<engine::ui::RectTransform>(); };
      // Clears the selection left by the menu or the previous round; otherwise the round without
      // items could not show that nothing gets selected.
      engine::ui::EventSystem::current()->SetSelectedGameObject(nullptr);
      object->SetActive(true);
      return m;
    });
    game.StepSeconds(0.2);
    EXPECT_EQ(compendiumWarnings() - warningsBefore, setup.warned ? 1 : 0);
    c.In([&] {
      // Guards the indexing below: a failed ASSERT leaves this lambda before a missing cell is
      // touched.
      ASSERT_EQ(manager->itemUIs.size(), static_cast<size_t>(setup.items));
      std::vector<int> sorted = manager->indexPositions;
      std::sort(sorted.begin(), sorted.end());
      // Once sorted, a valid order reads 0, 1, 2. For the redrawn order this is the only check
      // possible, since its sequence is random.
      for (int i = 0; i < setup.items; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
      if (!setup.warned && setup.items) {
        EXPECT_EQ(manager->indexPositions, setup.order) << "a sound order is kept";
      }
      engine::GameObject* selected = engine::ui::EventSystem::current()->currentSelectedGameObject();
      EXPECT_EQ(selected, setup.items ? &manager->itemUIs[0]->gameObject() : nullptr);
      engine::Object::Destroy(&manager->gameObject());
    });
    // A frame lets the destroyed compendium go before the next round builds its own.
    game.Step();
  }
}

// Every cell and the back button inside the screen, wide and upright.
class CompendiumSizes : public Compendium, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  // The parameter is handed to the base fixture, which needs the screen size to create the game.
  // This works because GetParam is static and gtest sets the value before it builds the fixture.
  CompendiumSizes() : Compendium(GetParam().first, GetParam().second) {}
};

TEST_P(CompendiumSizes, FitsTheScreen) {
  const int width = GetParam().first, height = GetParam().second;  // lambdas below read them
  AcceptedTermsBefore(game);
  game.StepSeconds(1.0);
  // Both found and hidden cells are on the page, so the screenshot shows the two looks.
  Found({"crate_speed", "deflector_bumper_pink"});
  CompendiumManager* compendium = Open();
  ASSERT_NE(compendium, nullptr);
  c.In([&] {
    std::vector<engine::Transform*> shown;
    for (CompendiumItemUI* cell : compendium->itemUIs) shown.push_back(&cell->transform());
    for (auto* button : c.world().FindObjectsByType<orvan::OrvanUIButton>(false))
      if (button->gameObject().name() == "Back") shown.push_back(&button->transform());
    for (engine::Transform* t : shown) {
      // Corner 0 is the lower left and corner 2 the upper right, so these two bound the whole
      // rectangle. The comparison relies on the canvas using one world unit for each screen pixel.
      const auto corners = static_cast<engine::ui::RectTransform&>(*t).GetWorldCorners();
      EXPECT_GE(corners[0].x, 0.0f);
      EXPECT_GE(corners[0].y, 0.0f);
      EXPECT_LE(corners[2].x, static_cast<float>(width));
      EXPECT_LE(corners[2].y, static_cast<float>(height));
    }
  });
  Screenshot(game, c, "compendium_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Screens, CompendiumSizes,
                         ::testing::Values(std::make_pair(960, 540), std::make_pair(540, 960)), [](const auto& info) {
                           // Names the cases by size, such as 960x540, instead of by index. The
                           // "x" matters: gtest allows only letters, digits and underscores in
                           // these names.
                           return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace zorp::testing
