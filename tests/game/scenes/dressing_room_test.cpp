// The dressing room in the real game: the hat under the cursor is worn at once, a hat still to
// be won shows locked, the no-hat entry takes the hat off, the arrows wrap round, each change is
// told in the order remove, assign, changed (in its own client's world only) and saved, and the
// screen reopens on the worn hat. Screenshots of the screen and of the dressed menu character.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "game/match/spine/game.h"
#include "game/meta/customisation/character_customisation.h"
#include "game/meta/customisation/shop.h"
#include "game/meta/customisation/shop_manager.h"
#include "game/meta/rewards/payload.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/scenes/outfit_steps.h"

namespace zorp::testing {
namespace {

using customisation::CustomisationType;
using customisation::ShopUIManager;

// The outfit events one client raises, as "remove 1_cap", "assign 1_crown", "changed 1".
struct EventLog {
  std::vector<std::string> seen;
  void Listen(GameClient& c) {
    c.In([&] {
      ShopUIManager::removeItem->Subscribe(
          [this](const customisation::ItemPtr& i) { seen.push_back("remove " + i->UniqueID()); });
      ShopUIManager::assignItem->Subscribe(
          [this](const customisation::ItemPtr& i) { seen.push_back("assign " + i->UniqueID()); });
      ShopUIManager::onOutfitChanged->Subscribe(
          [this](CustomisationType t) { seen.push_back("changed " + std::to_string(static_cast<int>(t))); });
    });
  }
  std::vector<std::string> Take() { return std::exchange(seen, {}); }
};

class DressingRoom : public ::testing::Test {
 protected:
  DressingRoom() : game(ScreenOptions(2)), a(game.client(0)), b(game.client(1)) { AcceptedTermsBefore(game); }

  std::string Name() {
    return a.In([&] { return room->itemNameText->text(); });
  }
  bool Locked() {
    return a.In([&] { return room->lockedText->activeSelf(); });
  }
  std::string Previewed() {
    return a.In([&]() -> std::string {
      customisation::ShopItemView* view = room->currentItem();
      return view && view->customisationItemSO() ? view->customisationItemSO()->UniqueID() : "none";
    });
  }
  void Left() {
    a.In([&] { room->leftButton->OnSubmit(); });
  }
  void Right() {
    a.In([&] { room->rightButton->OnSubmit(); });
  }

  GameHarness game;
  GameClient& a;
  GameClient& b;
  ShopUIManager* room = nullptr;
};

// The real game's first start writes one zero state record per catalogue item and no outfit or
// owned-items record; the next start of the same save folder rewrites none of them.
TEST(OutfitRecords, AFreshStartWritesOneStateRecordPerItemAndTheNextNone) {
  std::map<std::string, std::filesystem::file_time_type> written;
  std::filesystem::path kept;
  {
    GameHarness game(ScreenOptions(1));
    GameClient& c = game.client(0);
    AcceptedTermsBefore(game);  // Ready waits for the terms
    ASSERT_TRUE(game.StepUntilReady());
    for (const auto& entry : std::filesystem::directory_iterator(c.folder() / "OrvanSave" / "shop")) {
      const std::string id = entry.path().stem().string();
      EXPECT_EQ(c.ReadRecord("shop", id, orvan::DataConfig{true}).value_or(""), R"({"state":0})") << id;
      written[id] = entry.last_write_time();
    }
    EXPECT_EQ(written.size(), 11u) << "eight hats and three medals";
    EXPECT_EQ(OutfitRecord(c), "no record");
    EXPECT_FALSE(c.ReadRecord("user", "shopItems").has_value());
    kept = c.folder().parent_path() / "kept_save";
    std::filesystem::remove_all(kept);
    std::filesystem::copy(c.folder(), kept, std::filesystem::copy_options::recursive);
  }
  GameHarness again(ScreenOptions(1));
  GameClient& c = again.client(0);
  std::filesystem::copy(kept, c.folder(),
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  for (const auto& [id, time] : written)
    std::filesystem::last_write_time(c.folder() / "OrvanSave" / "shop" / (id + ".json"), time);
  AcceptedTermsBefore(again);
  ASSERT_TRUE(again.StepUntilReady());
  for (const auto& [id, time] : written)
    EXPECT_EQ(std::filesystem::last_write_time(c.folder() / "OrvanSave" / "shop" / (id + ".json")), time) << id;
  std::filesystem::remove_all(kept);
}

// The dressing room's table of cases, walked with the arrows from a fresh start.
TEST_F(DressingRoom, TheArrowsPutHatsOnAtOnceExceptLockedOnesInTheEventOrder) {
  EventLog events, others;
  events.Listen(a);
  others.Listen(b);
  ASSERT_NE(room = OpenDressingRoom(game, a), nullptr);
  EXPECT_EQ(a.In([] { return *Game::CurrentStateType; }), Game::GameStateType::Customise);
  EXPECT_EQ(room->currentIndex(), 0) << "nothing worn: position 0, the no-hat entry";
  EXPECT_EQ(Name(), "No hat");
  EXPECT_EQ(Previewed(), "none");
  EXPECT_TRUE(events.Take().empty());
  EXPECT_EQ(OutfitRecord(a), "no record") << "no record before the first change";

  struct Step {
    const char* move;
    int index;
    std::string name, previewed;
    bool locked;
    std::vector<std::string> events;
    std::string record;
  } steps[] = {
      {"right",
       1,
       "Cap",
       "1_cap",
       false,
       {"assign 1_cap", "changed 1"},
       R"({"items":["1_cap"],"itemCatColor":[0,0,0]})"},
      {"right",
       2,
       "Crown",
       "1_crown",
       false,
       {"remove 1_cap", "changed 1", "assign 1_crown", "changed 1"},
       R"({"items":["1_crown"],"itemCatColor":[0,0,0]})"},
      {"left",
       1,
       "Cap",
       "1_cap",
       false,
       {"remove 1_crown", "changed 1", "assign 1_cap", "changed 1"},
       R"({"items":["1_cap"],"itemCatColor":[0,0,0]})"},
      {"left", 0, "No hat", "none", false, {"remove 1_cap", "changed 1"}, R"({"items":[],"itemCatColor":[0,0,0]})"},
      {"left", 7, "Halo", "1_halo", true, {}, R"({"items":[],"itemCatColor":[0,0,0]})"},  // wraps to the last
      {"left", 6, "Viking helmet", "1_viking", true, {"changed 1"}, R"({"items":[],"itemCatColor":[0,0,0]})"},
      {"right", 7, "Halo", "1_halo", true, {"changed 1"}, R"({"items":[],"itemCatColor":[0,0,0]})"},
      {"right", 0, "No hat", "none", false, {"changed 1"}, R"({"items":[],"itemCatColor":[0,0,0]})"},  // wraps to 0
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.move) + " to " + step.name);
    if (std::string(step.move) == "right")
      Right();
    else
      Left();
    EXPECT_EQ(room->currentIndex(), step.index);
    EXPECT_EQ(Name(), step.name);
    EXPECT_EQ(Previewed(), step.previewed);
    EXPECT_EQ(Locked(), step.locked);
    EXPECT_EQ(events.Take(), step.events);
    EXPECT_EQ(OutfitRecord(a), step.record);
  }
  EXPECT_TRUE(others.Take().empty()) << "the other client's world heard nothing";
  EXPECT_EQ(OutfitRecord(b), "no record");

  // Once won, the halo is put on like any other hat.
  a.In([] {
    customisation::ShopManager::Instance->Get()->OnRewardedAdComplete(rewards::HatPayload([] {
      customisation::ItemPtr halo;
      customisation::ShopSO::TryGetItem("1_halo", halo);
      return halo;
    }()));
  });
  Left();
  EXPECT_FALSE(Locked());
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"assign 1_halo", "changed 1"}));
  EXPECT_EQ(OutfitRecord(a), R"({"items":["1_halo"],"itemCatColor":[0,0,0]})");
}

// Back leads to the main menu, whose character wears what the room left on; the room reopens
// on that hat. Screenshots: an owned hat and a locked one, and the dressed menu character.
TEST_F(DressingRoom, ReopeningWhileWearingTheCrownOpensOnTheCrown) {
  ASSERT_NE(room = OpenDressingRoom(game, a), nullptr);
  Right();
  Right();
  game.StepSeconds(0.5);
  Screenshot(game, a, "dressing_room_owned.png");
  for (int i = 0; i < 3; ++i) Left();  // the halo, still to be won
  ASSERT_TRUE(Locked());
  game.StepSeconds(0.5);
  Screenshot(game, a, "dressing_room_locked.png");
  Right();
  Right();
  Right();
  ASSERT_EQ(Previewed(), "1_crown");

  Press(a, room->backButton.Get());
  ASSERT_TRUE(RunUntil(game, [&] { return !a.HasScene("Customise") && MenuOpen(a) && OverlayAway(a); }));
  auto* character = Find<customisation::MainMenuCharacterCustomisation>(a);
  ASSERT_NE(character, nullptr);
  ASSERT_TRUE(RunUntil(game, [&] { return a.In([&] { return character->ShowCharacter(); }); }));
  EXPECT_EQ(a.In([&] { return character->hat->assignedItem()->UniqueID(); }), "1_crown");
  EXPECT_TRUE(a.In([&] { return character->animator->GetBool("showCharacter"); }));
  game.StepSeconds(1.0);
  Screenshot(game, a, "main_menu_dressed.png");

  ASSERT_NE(room = OpenDressingRoom(game, a), nullptr);
  EXPECT_EQ(room->currentIndex(), 2);
  EXPECT_EQ(Previewed(), "1_crown");
  EXPECT_EQ(OutfitRecord(a), R"({"items":["1_crown"],"itemCatColor":[0,0,0]})");
}

// A worn hat the catalogue no longer lists: the room opens on position 0 and the record keeps it.
TEST_F(DressingRoom, AWornHatMissingFromTheGroupOpensOnTheFirstPosition) {
  SavedOutfit(a, R"({"items":["1_sombrero"],"itemCatColor":[0,0,0]})");
  ASSERT_NE(room = OpenDressingRoom(game, a), nullptr);
  EXPECT_EQ(room->currentIndex(), 0);
  Right();
  EXPECT_EQ(OutfitRecord(a), R"({"items":["1_sombrero","1_cap"],"itemCatColor":[0,0,0]})");
}

// The arrows answer the pointer: a click on the right arrow's centre moves the cursor.
TEST_F(DressingRoom, ThePointerClicksTheArrows) {
  ASSERT_NE(room = OpenDressingRoom(game, a), nullptr);
  auto centre = [&](engine::ui::Button* button) {
    return a.In([&] {
      const auto corners = static_cast<engine::ui::RectTransform&>(button->transform()).GetWorldCorners();
      // Screen canvases lay out in screen pixels, y up, as the pointer counts them.
      return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    });
  };
  const engine::Vector2 right = centre(room->rightButton.Get());
  a.PointerAt(right.x, right.y);
  game.Step(2);
  a.PressButton();
  game.Step(2);
  a.ReleaseButton();
  game.Step(2);
  EXPECT_EQ(room->currentIndex(), 1);
  EXPECT_EQ(OutfitRecord(a), R"({"items":["1_cap"],"itemCatColor":[0,0,0]})");
}

// Every control of the room stays whole on the screen at the default desktop size and on a phone
// held upright, each at least 48 reference pixels high.
TEST(DressingRoomLayout, FitsAt960x540AndUpright) {
  for (const std::pair<int, int>& size : {std::pair{960, 540}, std::pair{540, 960}}) {
    const int width = size.first, height = size.second;  // lambdas below read them
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    GameHarnessOptions options = ScreenOptions(1);
    options.screenWidth = width;
    options.screenHeight = height;
    GameHarness game(options);
    AcceptedTermsBefore(game);
    GameClient& c = game.client(0);
    ShopUIManager* room = OpenDressingRoom(game, c);
    ASSERT_NE(room, nullptr);
    c.In([&] { room->leftButton->OnSubmit(); });  // the halo: the locked notice shows too
    game.StepSeconds(0.5);
    const float scale =
        c.In([&] { return static_cast<engine::ui::RectTransform&>(room->backButton->transform()).lossyScale().y; });
    c.In([&] {
      for (engine::Transform* control :
           {&room->leftButton->transform(), &room->rightButton->transform(), &room->backButton->transform(),
            &room->lockedText->transform(), &room->itemNameText->transform()}) {
        const auto corners = static_cast<engine::ui::RectTransform&>(*control).GetWorldCorners();
        EXPECT_GE(corners[0].x, 0.0f) << control->gameObject().name();
        EXPECT_GE(corners[0].y, 0.0f) << control->gameObject().name();
        EXPECT_LE(corners[2].x, static_cast<float>(width)) << control->gameObject().name();
        EXPECT_LE(corners[2].y, static_cast<float>(height)) << control->gameObject().name();
      }
      for (engine::Transform* button : {&room->leftButton->transform(), &room->backButton->transform()}) {
        const auto corners = static_cast<engine::ui::RectTransform&>(*button).GetWorldCorners();
        EXPECT_GE(corners[2].y - corners[0].y, 48.0f * scale - 0.5f);
      }
    });
    Screenshot(game, c, "dressing_room_" + std::to_string(width) + "x" + std::to_string(height) + ".png");
  }
}

}  // namespace
}  // namespace zorp::testing
