// Collectable items: the found flag's record, written once at the first find and never for an
// item the manager does not know, and the group files' untrusted entries.
#include <gtest/gtest.h>

#include "game/match/items/zorp_item_group.h"
#include "game/match/items/zorp_item_manager.h"
#include "platform/engine/core.h"
#include "platform/engine/data/files.h"
#include "tests/platform/engine/data/temporary_folder.h"

namespace zorp::testing {
namespace {

// Gives each test an empty folder as the default file system, so records written by one test are
// not there for the next.
class Items : public ::testing::Test {
 protected:
  // SetDefault hands back the file system it replaces, which TearDown needs to restore it.
  void SetUp() override { previous_ = engine::FileSystem::SetDefault(std::make_shared<engine::FileSystem>(data_.path())); }
  void TearDown() override { engine::FileSystem::SetDefault(previous_); }
  std::filesystem::path Record(const std::string& id) const { return data_.path() / "OrvanSave" / "item" / (id + ".json"); }
  ZorpItemSO Item(const std::string& id) {
    ZorpItemSO item;
    item.itemID = id;
    return item;
  }
  void WriteGroup(const std::string& text) { ASSERT_TRUE(engine::FileSystem::WriteAllText(data_.path() / "group.json", text)); }

  engine::testing::TemporaryFolder data_;
  std::shared_ptr<engine::FileSystem> previous_;
  engine::World world_{std::make_shared<engine::FakeClock>()};
  // Declared after the world it refers to: members are destroyed in reverse order, so the scope
  // ends while the world still exists.
  engine::World::Scope scope_{world_};
};

TEST_F(Items, TheFirstFindWritesTheRecordAndRaisesTheEventOnce) {
  ZorpItemSO item = Item("bumper");
  item.Init();
  EXPECT_FALSE(item.IsItemFound());
  EXPECT_FALSE(std::filesystem::exists(Record("bumper"))) << "loading writes nothing";
  int raised = 0;
  // Adds 1 only for this item's id, so an event raised for another item would leave the count at
  // 0.
  ZorpItemSO::onItemFound->Subscribe([&](ZorpItemSO& found) { raised += found.itemID == "bumper"; });
  item.ItemFound();
  item.ItemFound();
  EXPECT_EQ(raised, 1);
  // Compared byte for byte, including the byte order mark in front; a missing file reads as empty
  // text and fails the check.
  EXPECT_EQ(engine::FileSystem::ReadAllText(Record("bumper")).value_or(""), "\xEF\xBB\xBF{\"found\":true}") << "the store's plain record";

  // A second object with the same id shares no memory with the first, so its flag can only come
  // from the record on disk.
  ZorpItemSO again = Item("bumper");
  again.Init();
  EXPECT_TRUE(again.IsItemFound()) << "the flag survives a restart";
}

TEST_F(Items, AnItemThatWasNeverLoadedIsNeverMarkedFound) {
  // Init is left out on purpose here: without it, ItemFound must change neither the flag nor the
  // disk.
  ZorpItemSO stray = Item("stray");
  stray.ItemFound();
  EXPECT_FALSE(stray.IsItemFound());
  EXPECT_FALSE(std::filesystem::exists(Record("stray")));
}

TEST_F(Items, DamagedRecordsLoadAsNotFound) {
  // Covers an empty file, text that is not JSON, a flag of the wrong type and a root that is not
  // an object.
  for (const char* text : {"", "not json", "{\"found\":\"yes\"}", "[true]"}) {
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(Record("x").parent_path()));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(Record("x"), text));
    ZorpItemSO item = Item("x");
    item.Init();
    EXPECT_FALSE(item.IsItemFound()) << text;
  }
}

TEST_F(Items, GroupFilesKeepOnlyEntriesWithAnIdAndIndexesAreRangeChecked) {
  // Two of the four entries survive, the one without an id and the bare 7 being dropped. Later
  // entries close the gap: "b" is fourth in the file but ends up at index 1.
  WriteGroup(R"({"items": [{"id": "a", "name": "A", "sprite": "s/a"}, {"name": "no id"}, 7, {"id": "b"}]})");
  auto group = ZorpItemGroupSO::LoadFile((data_.path() / "group.json").string());
  ASSERT_EQ(group->size(), 2u);
  EXPECT_EQ(group->Get(0)->itemName, "A");
  EXPECT_EQ(group->Get(1)->itemID, "b");
  // With two items the valid indexes are 0 and 1; one past the end and a negative index both give
  // null.
  EXPECT_EQ(group->Get(2), nullptr);
  EXPECT_EQ(group->Get(-1), nullptr);
  // Even a broken or missing file gives a group object, an empty one, so callers can ask for its
  // size without a null check.
  for (const char* broken : {"", "{", "{\"items\": 3}", "[]"}) {
    WriteGroup(broken);
    EXPECT_EQ(ZorpItemGroupSO::LoadFile((data_.path() / "group.json").string())->size(), 0u) << broken;
  }
  EXPECT_EQ(ZorpItemGroupSO::LoadFile((data_.path() / "missing.json").string())->size(), 0u);
}

TEST_F(Items, TheManagerLoadsEveryGroupOfTheGameData) {
  auto* manager = engine::GameObject::Create("Items")->AddComponent<ZorpItemManager>();
  manager->LoadGroups(std::string(ZORP_SOURCE_DIR) + "/data");
  ASSERT_GE(manager->deflectorItems->size(), 1u);
  ASSERT_GE(manager->deflectorVariants->size(), 2u);
  manager->StartRoutine(manager->StartInit());
  // The routine started above advances as the world steps, and it has to make every item known
  // within these four steps.
  for (int i = 0; i < 4; ++i) world_.Step();
  for (const auto& group : manager->itemGroups)
    for (ZorpItemSO* item : group->items()) EXPECT_TRUE(item->Known()) << item->itemID;
}

}  // namespace
}  // namespace zorp::testing
