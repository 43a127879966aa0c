// The catalogue: unique ids, the colour rule, byte ids, each item's state record, sprites handed
// out or loaded by key, and what an authored file may get wrong.
#include "tests/game/meta/customisation/customisation_fixture.h"

#include "game/meta/rewards/payload.h"
#include "platform/render/render_world.h"

namespace zorp::customisation::testing {
namespace {

using engine::LogLevel;

// A template with two placeholders and two hats, one that may take a colour and one that may not,
// so each case sees both sides of the rule.
constexpr const char* kColours =
    R"({"categories": [{"category": "Hats", "groups": [{"type": "Hat", "usesColors": %USES%,
  "colors": %COLOURS%, "items": [{"id": "plain"}, {"id": "tinted", "canChangeColor": true}]}]}]})";

std::string ColourCatalogue(const std::string& uses, const std::string& colours) {
  std::string text = kColours;
  // The lengths 6 and 9 are those of the placeholders with their percent signs and must change
  // along with them.
  text.replace(text.find("%USES%"), 6, uses);
  text.replace(text.find("%COLOURS%"), 9, colours);
  return text;
}

using Catalogue = CustomisationTest;

TEST_F(Catalogue, UniqueIdsJoinTheTypeNumberAndTheItemId) {
  // A hat and a medal may share an item id; the type number in front, 1 or 2, keeps their unique
  // ids and so their records apart.
  HatItemSO hat;
  hat.itemID = "crown";
  MedalItemSO medal;
  medal.itemID = "crown";
  EXPECT_EQ(hat.UniqueID(), "1_crown");
  EXPECT_EQ(medal.UniqueID(), "2_crown");

  UseGameCatalogue();
  EXPECT_NE(Item("1_hat_none"), nullptr) << "the no-hat entry";
  std::vector<std::string> hats;
  for (const ItemPtr& item : Group(CustomisationType::Hat)->items) hats.push_back(item->UniqueID());
  // The order is part of the check, because byte ids are derived from positions in this list.
  EXPECT_EQ(hats, (std::vector<std::string>{"1_hat_none", "1_cap", "1_crown", "1_beanie", "1_top_hat", "1_party_hat",
                                            "1_viking", "1_halo"}));
  std::vector<std::string> won;
  for (const ItemPtr& item : Group(CustomisationType::Hat)->items)
    if (item->RequiresRewardedAd()) won.push_back(item->itemID);
  EXPECT_EQ(won, (std::vector<std::string>{"viking", "halo"}));
  EXPECT_EQ(Group(CustomisationType::Medal)->items.size(), 3u);
  const ShopSO::ShopCategory* medals = nullptr;
  ASSERT_TRUE(ShopSO::Instance->get()->TryGetShopCategory(ShopCategoryType::Medals, medals));
  EXPECT_EQ(medals->shopCategoryName, "Medals");
  ItemPtr none;
  // A failed lookup returns false and leaves the pointer empty.
  EXPECT_FALSE(ShopSO::TryGetItem("1_sombrero", none));
  EXPECT_EQ(none, nullptr);
}

TEST_F(Catalogue, TheGameCataloguesFirstColourIsAVisibleTint) {
  UseGameCatalogue();
  // An item's colour depends on the index held by the outfit, so the outfit has to be started
  // before a colour is read.
  StartOutfit();
  const engine::Color tint = Item("1_cap")->color();
  // White is also what an untinted item returns, so a white first colour could not be told apart
  // from no tint.
  EXPECT_NE(tint, engine::Color(1, 1, 1, 1));
  EXPECT_EQ(tint.a, 1.0f);
  EXPECT_EQ(Item("1_crown")->color(), engine::Color(1, 1, 1, 1)) << "the crown keeps its own gold";
}

// The colour rule, with the outfit's index for hats as saved.
TEST_F(Catalogue, ItemsTakeTheirGroupsColourAtTheOutfitsIndexOrWhite) {
  const engine::Color white{1, 1, 1, 1}, red = *engine::Color::FromHex("#E63946"),
                                         teal = *engine::Color::FromHex("#2EC4B6");
  // The saved array is indexed by the type number, so hats, type 1, use its middle entry: "[0, 1,
  // 0]" selects the second colour, teal, and "[0, 7, 0]" points outside a table of one. Where
  // savedColours is empty no outfit is saved and the index is 0.
  struct Case {
    const char* name;
    std::string usesColors, colours, savedColours;
    engine::Color plain, tinted;
  } cases[] = {
      {"index 0", "true", R"(["#E63946", "#2EC4B6"])", "", white, red},
      {"index 1 from the saved outfit", "true", R"(["#E63946", "#2EC4B6"])", "[0, 1, 0]", white, teal},
      {"the group takes no colours", "false", R"(["#E63946"])", "", white, white},
      {"an index outside the table", "true", R"(["#E63946"])", "[0, 7, 0]", white, white},
      {"a negative index", "true", R"(["#E63946"])", "[0, -1, 0]", white, white},
      {"an empty table", "true", "[]", "", white, white},
      {"a colour that does not read", "true", R"(["red"])", "", white, white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.savedColours.empty())
      WriteRecord("user", "character", R"({"items":[],"itemCatColor":)" + c.savedColours + "}");
    // The saved outfit is written before this point because StartOutfit is what reads it.
    Use(ShopSO::FromText(ColourCatalogue(c.usesColors, c.colours), "test"));
    CustomisationManager& manager = StartOutfit();
    EXPECT_EQ(Item("1_plain")->color(), c.plain);
    EXPECT_EQ(Item("1_tinted")->color(), c.tinted);
    // Whether an item can change colour follows the group's flag and not the table, so it stays
    // true with an empty table or a bad index even though the colour falls back to white.
    EXPECT_EQ(Item("1_tinted")->CanChangeColor(), c.usesColors == "true");
    engine::Object::Destroy(&manager.gameObject());
    driver_.Step();
    // Removes the saved outfit, so that an index such as 7 does not carry over into a following
    // case that saves none.
    std::filesystem::remove_all(data_.path() / "OrvanSave");
  }
}

TEST_F(Catalogue, ByteIdsAreListPositionsPlusOneForTheFirst255Items) {
  ShopItemGroupSO group;
  group.customisationType = CustomisationType::Hat;
  // More items than a byte can number, so the cut-off falls inside the list.
  for (int i = 0; i < 300; ++i) {
    auto hat = std::make_shared<HatItemSO>();
    hat->itemID = "hat" + std::to_string(i);
    group.items.push_back(hat);
  }
  EXPECT_EQ(group.CustomisationItemToByte(group.items[0].get()), 1) << "the maps are built on first use";
  // Position 254 gets the last id, 255, and position 255 already gets 0. Position 299 must give 0
  // too; plain narrowing of 300 to a byte would give 44, the id of another hat.
  EXPECT_EQ(group.CustomisationItemToByte(group.items[254].get()), 255);
  EXPECT_EQ(group.CustomisationItemToByte(group.items[255].get()), 0) << "beyond 255 items travel as none";
  EXPECT_EQ(group.CustomisationItemToByte(group.items[299].get()), 0);
  // The counter is an int because a byte would wrap from 255 to 0 and the loop would not end.
  for (int id = 1; id <= 255; ++id)
    EXPECT_EQ(group.ByteToCustomisationItem(static_cast<uint8_t>(id)), group.items[id - 1u]);
  EXPECT_EQ(group.ByteToCustomisationItem(0), nullptr);

  // The lookup goes by the object and not by its text, so a second hat named "hat0" has no byte
  // id.
  HatItemSO stranger;
  stranger.itemID = "hat0";
  EXPECT_EQ(group.CustomisationItemToByte(&stranger), 0) << "an equal id is not the item";
  EXPECT_EQ(group.CustomisationItemToByte(nullptr), 0);
  // A group of two items uses only the ids 1 and 2, so 3 and 255 must yield nothing rather than
  // read past the list.
  ShopItemGroupSO small;
  small.items = {group.items[0], group.items[1]};
  EXPECT_EQ(small.ByteToCustomisationItem(3), nullptr) << "a byte beyond the last id";
  EXPECT_EQ(small.ByteToCustomisationItem(255), nullptr);
}

TEST_F(Catalogue, TheCatalogueReadTwiceGivesTheSameByteIds) {
  auto first = ShopSO::LoadFile(CatalogueFile());
  auto second = ShopSO::LoadFile(CatalogueFile());
  for (auto type : {CustomisationType::Hat, CustomisationType::Medal}) {
    // Group is not told which catalogue to use, so each lookup has to follow the Init of the
    // catalogue it is meant for. With both Inits first, the comparison could be between a group
    // and itself.
    first->Init();
    const GroupPtr a = Group(type);
    second->Init();
    const GroupPtr b = Group(type);
    ASSERT_EQ(a->items.size(), b->items.size());
    for (size_t i = 0; i < a->items.size(); ++i) {
      const uint8_t id = a->CustomisationItemToByte(a->items[i].get());
      // The id is the position plus one, and 0 stays free to mean no item.
      EXPECT_EQ(id, i + 1);
      EXPECT_EQ(b->CustomisationItemToByte(b->items[i].get()), id);
      EXPECT_EQ(b->ByteToCustomisationItem(id)->UniqueID(), a->items[i]->UniqueID());
    }
  }
}

TEST_F(Catalogue, AFirstStartWritesOneZeroStateRecordPerItemAndTheNextWritesNone) {
  auto shop = UseGameCatalogue();
  shop->Load();
  std::vector<std::string> ids;
  for (const auto& category : shop->shopCategories)
    for (const auto& group : category.itemGroups)
      for (const auto& item : group->items) ids.push_back(item->UniqueID());
  // Eight hats and three medals.
  ASSERT_EQ(ids.size(), 11u);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data_.path() / "OrvanSave" / "shop")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, ids.size()) << "one record per catalogue item, nothing else";
  for (const std::string& id : ids) EXPECT_EQ(Record("shop", id).value_or("missing"), R"({"state":0})") << id;
  // Loading the shop creates records for items only; the outfit and the list of owned items are
  // not written by it.
  EXPECT_FALSE(std::filesystem::exists(RecordFile("user", "character")));
  EXPECT_FALSE(std::filesystem::exists(RecordFile("user", "shopItems")));

  // A second start: the records are read, none is written; a damaged one is written afresh.
  WriteRecord("shop", "1_cap", R"({"state":4})");
  // Saved records are encoded, so this raw text cannot be decoded and stands for a damaged file.
  WriteRaw("shop", "1_crown", "not base64 at all");
  std::map<std::string, std::filesystem::file_time_type> before;
  // The times are taken after the two records above were planted and before the second load, so
  // any difference later on comes from that load.
  for (const std::string& id : ids) before[id] = std::filesystem::last_write_time(RecordFile("shop", id));
  auto again = UseGameCatalogue();
  again->Load();
  for (const std::string& id : ids) {
    // The damaged record is the one that has to be rewritten, so it is left out of the comparison.
    if (id == "1_crown") continue;
    EXPECT_EQ(std::filesystem::last_write_time(RecordFile("shop", id)), before[id]) << id << " was rewritten";
  }
  EXPECT_EQ(Record("shop", "1_crown").value_or(""), R"({"state":0})");
  EXPECT_EQ(Item("1_cap")->State(), 4) << "a readable record is taken over";
}

TEST_F(Catalogue, AnItemSavesOnlyOnceLoaded) {
  HatItemSO hat;
  hat.itemID = "cap";
  // Saving before loading writes nothing, so an item whose state has not been read cannot
  // overwrite its record with defaults.
  hat.Save();
  EXPECT_FALSE(std::filesystem::exists(RecordFile("shop", "1_cap")));
  EXPECT_FALSE(hat.Loaded());
  // Load takes the category the item belongs to and, finding no record, writes the first one.
  hat.Load(ShopCategoryType::Hats);
  EXPECT_EQ(hat.ShopCategory(), ShopCategoryType::Hats);
  EXPECT_TRUE(std::filesystem::exists(RecordFile("shop", "1_cap")));
}

TEST_F(Catalogue, RepeatedCategoriesTypesAndIdsKeepTheFirstWithAWarning) {
  // Three kinds of repeats: the id "a" within a group, a second Hat group, and a second Hats
  // category. The Medal group inside the repeated category is dropped with it, so the later one
  // counts as the first of its type and "2_n" is found.
  Use(ShopSO::FromText(R"({"categories": [
    {"category": "Hats", "groups": [
      {"type": "Hat", "items": [{"id": "a", "name": "first"}, {"id": "b"}, {"id": "a", "name": "second"}, {"id": "c"}]},
      {"type": "Hat", "items": [{"id": "d"}]}]},
    {"category": "Hats", "groups": [{"type": "Medal", "items": [{"id": "m"}]}]},
    {"category": "Medals", "groups": [{"type": "Medal", "items": [{"id": "n"}]}]}]})",
                       "test"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "1_a is listed twice"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "customisation type 1 has a second group"));
  EXPECT_TRUE(Logged(LogLevel::Warning, "category 0 is listed twice"));
  EXPECT_EQ(Item("1_a")->itemName, "first");
  const GroupPtr hats = Group(CustomisationType::Hat);
  ASSERT_EQ(hats->items.size(), 3u) << "the repeat leaves the list too";
  // Byte ids are counted after the repeat is removed: the list is a, b, c, so "c" gets 3 and not
  // 4.
  EXPECT_EQ(hats->CustomisationItemToByte(Item("1_c").get()), 3);
  ItemPtr dropped;
  EXPECT_FALSE(ShopSO::TryGetItem("1_d", dropped));
  EXPECT_FALSE(ShopSO::TryGetItem("2_m", dropped));
  EXPECT_NE(Item("2_n"), nullptr);
}

TEST_F(Catalogue, UnreadableFilesAndEntriesAreLoggedAndLeftOut) {
  // Empty text, cut-off text, a list at the top and a number in place of the categories: each must
  // yield an empty catalogue and not a failure.
  for (const char* broken : {"", "{", "[]", R"({"categories": 4})"}) {
    auto shop = Use(ShopSO::FromText(broken, "broken"));
    EXPECT_TRUE(shop->shopCategories.empty()) << broken;
  }
  EXPECT_TRUE(Use(ShopSO::LoadFile("/nonexistent/shop.json"))->shopCategories.empty());
  // Bad entries are mixed in at every level, and each costs only itself: the one hat with a usable
  // id remains, even though its flag is of the wrong type.
  Use(ShopSO::FromText(R"({"categories": [7, {"category": "Shoes"}, {"category": "Hats", "groups": [
      {"type": "Scarf", "items": [{"id": "x"}]}, 3,
      {"type": "Hat", "items": [{"name": "no id"}, "x", {"id": ""}, {"id": "ok", "requiresRewardedAd": "yes"}]}]}]})",
                       "edited"));
  const GroupPtr hats = Group(CustomisationType::Hat);
  ASSERT_EQ(hats->items.size(), 1u);
  EXPECT_FALSE(hats->items[0]->RequiresRewardedAd()) << "a flag of the wrong type keeps its default";
  EXPECT_GE(CountLogged("left out"), 5);
}

TEST_F(Catalogue, ADirectSpriteIsHandedOutAtOnceAndAKeyedOneIsLoadedThenCached) {
  UseGameCatalogue();
  auto crown = std::static_pointer_cast<CustomisationSpriteItemSO>(Item("1_crown"));
  engine::render::SpritePtr sprite;
  int calls = 0;
  // A sprite held by the item is returned straight away with true and without the callback; the
  // count is still 0 when it is checked below.
  EXPECT_TRUE(crown->TryGetCharacterSprite(sprite, [&](auto&, auto) { ++calls; }));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->key, "customisation/hats/crown");
  EXPECT_FALSE(engine::render::RenderWorld::Current().sprites.IsLoaded("customisation/hats/crown")) << "no load";

  auto halo = std::static_pointer_cast<CustomisationSpriteItemSO>(Item("1_halo"));
  engine::render::SpritePtr loaded;
  // For a keyed sprite the call returns false, clears the output, which still held the crown, and
  // delivers the result later through the callback.
  EXPECT_FALSE(halo->TryGetCharacterSprite(sprite, [&](CustomisationSpriteItemSO& item, engine::render::SpritePtr s) {
    ++calls;
    EXPECT_EQ(&item, halo.get());
    loaded = s;
  }));
  EXPECT_EQ(sprite, nullptr);
  EXPECT_EQ(calls, 0) << "the load ends on a later frame";
  driver_.StepFrames(2);
  EXPECT_EQ(calls, 1);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->key, "customisation/hats/halo");
  // Once the sprite is cached the call succeeds at once, so no callback is needed.
  EXPECT_TRUE(halo->TryGetCharacterSprite(sprite, nullptr));
  EXPECT_EQ(sprite, loaded) << "cached";
}

TEST_F(Catalogue, ASpriteThatFailsToLoadIsLoggedAndNothingIsCached) {
  auto hat = std::make_shared<HatItemSO>();
  hat->itemID = "ghost";
  hat->characterSpriteRef = "customisation/hats/ghost";
  engine::render::SpritePtr sprite;
  bool called = false;
  EXPECT_FALSE(hat->TryGetCharacterSprite(sprite, [&](auto&, auto) { called = true; }));
  driver_.StepFrames(2);
  // A failed load does not run the callback; the caller learns of it only through the log and must
  // not wait for a result.
  EXPECT_FALSE(called);
  EXPECT_TRUE(Logged(LogLevel::Error, "Error loading character sprite: "));
  EXPECT_EQ(hat->_characterSprite, nullptr);
}

TEST_F(Catalogue, PayloadsSayTheirKindAndQuantity) {
  UseGameCatalogue();
  const rewards::CratePayload crates;
  const rewards::HatPayload hat(Item("1_halo"));
  // Read through the base type, as code that handles rewards of mixed kinds would see them. A
  // crate payload made without arguments stands for 3 crates, a hat payload for 1 hat.
  const rewards::Payload& a = crates;
  const rewards::Payload& b = hat;
  EXPECT_EQ(a.PayloadType(), rewards::PayloadType::Crates);
  EXPECT_EQ(a.Quantity(), 3);
  EXPECT_EQ(b.PayloadType(), rewards::PayloadType::Hat);
  EXPECT_EQ(b.Quantity(), 1);
  EXPECT_EQ(hat._Item()->UniqueID(), "1_halo");
}

}  // namespace
}  // namespace zorp::customisation::testing
