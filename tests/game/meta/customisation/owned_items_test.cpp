// The owned items: the scrambled record "user"/"shopItems", hats won with rewarded videos, and
// what a damaged or edited record loads as.
#include "tests/game/meta/customisation/customisation_fixture.h"

#include "game/meta/rewards/payload.h"

namespace zorp::customisation::testing {
namespace {

using engine::LogLevel;

class OwnedItems : public CustomisationTest {
 protected:
  // Gives a text that is no JSON when the file is missing, so a failed comparison says why.
  std::string Saved() const { return Record("user", "shopItems").value_or("no record"); }
  static void Win(ShopManager& shop, const std::string& uniqueID) {
    // Goes in where a finished rewarded video reports its payload, so a win here takes the
    // manager's own path to owning and saving.
    shop.OnRewardedAdComplete(rewards::HatPayload(Item(uniqueID)));
  }
};

TEST_F(OwnedItems, TheCatalogueWorksFromTheImmediateStepAndTheRecordLoadsInTheStartStep) {
  // With false only the immediate step runs, as the object becomes active; the start step is left
  // for the test to run by hand.
  ShopManager& shop = AddShop(false);
  EXPECT_FALSE(ShopManager::ShopLoaded());
  EXPECT_NE(Item("1_crown"), nullptr) << "lookups before the start step";
  // Looking an item up must not write a record for it.
  EXPECT_FALSE(std::filesystem::exists(RecordFile("shop", "1_crown")));
  shop.StartRoutine(shop.StartInit());
  driver_.Step();
  EXPECT_TRUE(ShopManager::ShopLoaded());
  EXPECT_TRUE(Item("1_crown")->Loaded()) << "the start step loads every item";
  EXPECT_FALSE(ShopManager::HasPurchasedItem("1_halo"));
  EXPECT_FALSE(std::filesystem::exists(RecordFile("user", "shopItems"))) << "nothing is written before a win";
}

TEST_F(OwnedItems, AWonHatIsOwnedAtOnceAndAfterARestartAndTwiceIsOneEntry) {
  ShopManager& shop = AddShop();
  Win(shop, "1_halo");
  EXPECT_TRUE(ShopManager::HasPurchasedItem("1_halo"));
  EXPECT_EQ(Saved(), R"({"purchasedItems":["1_halo"]})");
  // A repeated win adds no second entry, and the next hat is appended after the first.
  Win(shop, "1_halo");
  EXPECT_EQ(Saved(), R"({"purchasedItems":["1_halo"]})");
  Win(shop, "1_viking");
  EXPECT_EQ(Saved(), R"({"purchasedItems":["1_halo","1_viking"]})") << "in the order won";
  // Restart only destroys the manager. The AddShop further down makes a new one, which can know
  // the two hats only from the file.
  Restart(shop);
  EXPECT_FALSE(ShopManager::HasPurchasedItem("1_halo")) << "no manager, nothing owned by record";
  AddShop();
  EXPECT_TRUE(ShopManager::HasPurchasedItem("1_halo"));
  EXPECT_TRUE(ShopManager::HasPurchasedItem("1_viking"));
}

TEST_F(OwnedItems, ACrateRewardLeavesTheRecordsBytesUnchanged) {
  ShopManager& shop = AddShop();
  shop.OnRewardedAdComplete(rewards::CratePayload());
  EXPECT_FALSE(std::filesystem::exists(RecordFile("user", "shopItems")));
  Win(shop, "1_halo");
  const auto before = engine::FileSystem::ReadAllBytes(RecordFile("user", "shopItems"));
  // Equal bytes alone would not reveal a rewrite with the same content, so the write time is
  // compared as well.
  const auto when = std::filesystem::last_write_time(RecordFile("user", "shopItems"));
  shop.OnRewardedAdComplete(rewards::CratePayload());
  EXPECT_EQ(engine::FileSystem::ReadAllBytes(RecordFile("user", "shopItems")), before);
  EXPECT_EQ(std::filesystem::last_write_time(RecordFile("user", "shopItems")), when);
}

TEST_F(OwnedItems, AHatRewardWithoutAHatIsIgnored) {
  ShopManager& shop = AddShop();
  // The payload is a hat reward whose item is null; it must end in a warning, with no record
  // created.
  shop.OnRewardedAdComplete(rewards::HatPayload(nullptr));
  EXPECT_TRUE(Logged(LogLevel::Warning, "A hat reward without a hat is ignored"));
  EXPECT_FALSE(std::filesystem::exists(RecordFile("user", "shopItems")));
}

TEST_F(OwnedItems, AnIdHeldTwiceLoadsOnceAndTheStartStepEnds) {
  WriteRecord("user", "shopItems", R"({"purchasedItems":["1_halo","1_halo","1_viking"]})");
  ShopManager& shop = AddShop();
  // A repeated id must not stop the start step before it marks the shop as loaded.
  EXPECT_TRUE(ShopManager::ShopLoaded());
  EXPECT_TRUE(ShopManager::HasPurchasedItem("1_halo"));
  Win(shop, "1_halo");
  // Three stored entries became two ids on loading, and winning a hat already held adds none.
  EXPECT_EQ(Saved(), R"({"purchasedItems":["1_halo","1_viking"]})");
}

TEST_F(OwnedItems, AnUnreadableRecordIsKeptBesideItselfBeforeItIsRewritten) {
  // The literal is in two parts because a hex escape takes in every hex digit after it: joined up,
  // the "da" of "damaged" would become part of the last escape.
  const std::string damaged =
      "\xEF\xBB\xBF"
      "damaged: not the scrambled form";
  WriteRaw("user", "shopItems", damaged);
  ShopManager& shop = AddShop();
  EXPECT_TRUE(ShopManager::ShopLoaded());
  EXPECT_TRUE(Logged(LogLevel::Warning, "kept as shopItems.json.unreadable"));
  std::filesystem::path kept = RecordFile("user", "shopItems");
  // Appends to the file name itself, giving shopItems.json.unreadable; the / operator would add a
  // path level instead.
  kept += ".unreadable";
  // The copy must match in full, including the byte order mark at its start.
  EXPECT_EQ(engine::FileSystem::ReadAllText(kept).value_or(""), damaged);
  // The first win writes a fresh record over the damaged one, so from here on the copy is all that
  // is left of the old content.
  Win(shop, "1_halo");
  EXPECT_EQ(Saved(), R"({"purchasedItems":["1_halo"]})");
  EXPECT_EQ(engine::FileSystem::ReadAllText(kept).value_or(""), damaged) << "the copy outlives the rewrite";
}

}  // namespace
}  // namespace zorp::customisation::testing
