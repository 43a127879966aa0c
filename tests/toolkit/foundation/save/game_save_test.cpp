/*
 * Checks that saving raises an event that belongs to the current world, and that deleting the root
 * folder removes saved records.
 */
#include "toolkit/foundation/save/game_save.h"

#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "tests/toolkit/foundation/save/save_test_support.h"

namespace orvan::testing {
namespace {

class GameSaveTest : public SaveFixture {
 protected:
  engine::TestDriver driver_;
};

TEST_F(GameSaveTest, SaveRaisesTheEventOfTheCurrentWorldOnly) {
  int calls = 0;
  GameSave::onGameSave().Subscribe([&] { ++calls; });
  GameSave::Save();
  EXPECT_EQ(calls, 1);
  {
    // While this driver lives its world is the current one, so the outer subscriber is not called.
    // Leaving the block makes the outer world current again.
    engine::TestDriver other;  // another game client in the same process
    GameSave::Save();
    EXPECT_EQ(calls, 1);
  }
  GameSave::Save();
  EXPECT_EQ(calls, 2);
}

TEST_F(GameSaveTest, DeleteRootFolderRemovesTheRecords) {
  TestOwner owner;
  owner.Save();
  // Loading once before the deletion proves that the later failure is caused by it.
  ASSERT_TRUE(owner.Load().loadSuccess);
  GameSave::DeleteRootFolder();
  EXPECT_FALSE(owner.Load().loadSuccess);
  EXPECT_FALSE(std::filesystem::exists(Root()));
}

}  // namespace
}  // namespace orvan::testing
