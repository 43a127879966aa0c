/*
 * Before each test the fixture swaps the process-wide default file system for one rooted in its
 * own folder, and puts the old one back afterwards. Tests save and load through a TestOwner, or
 * plant and read raw bytes to go around the store. The path helpers repeat the store's folder
 * layout and must change with it.
 */
#pragma once
// A record owner and a fixture that points the store at a temporary data folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/data/files.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "toolkit/foundation/save/orvan_save_asset.h"

namespace orvan::testing {

struct TestRecord {
  int count = 0;
  bool flag = false;
  std::string name = "none";
  // The names become the JSON keys, and their order is the order in the file, which tests compare
  // byte by byte.
  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("count", &TestRecord::count), engine::Field("flag", &TestRecord::flag),
                           engine::Field("name", &TestRecord::name));
  }
};

class TestOwner : public IOrvanSaveAsset<TestRecord> {
 public:
  TestRecord record;
  std::string subFolder = "Zorp";
  std::string saveID = "gameData";
  // Counts the records applied, so a failed load can be shown to have left the owner alone.
  int applied = 0;

  TestRecord IGetAttributes() const override { return record; }
  void ISetAttributes(TestRecord read) override {
    record = std::move(read);
    ++applied;
  }
  std::string ISaveID() const override { return saveID; }
  std::string ISubFolder() const override { return subFolder; }
};

class SaveFixture : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = engine::FileSystem::SetDefault(std::make_shared<engine::FileSystem>(data_.path())); }
  // TearDown runs before data_ is destroyed, so the default never refers to a folder that is
  // already gone.
  void TearDown() override { engine::FileSystem::SetDefault(previous_); }

  std::filesystem::path Root() const { return data_.path() / "OrvanSave"; }
  std::filesystem::path FileOf(const TestOwner& owner) const {
    return Root() / owner.subFolder / (owner.saveID + ".json");
  }
  void WriteRaw(const TestOwner& owner, const std::string& bytes) const {
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(FileOf(owner).parent_path()));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(FileOf(owner), bytes));
  }
  std::string ReadRaw(const TestOwner& owner) const { return engine::FileSystem::ReadAllText(FileOf(owner)).value_or("<missing>"); }

  engine::testing::TemporaryFolder data_;
  std::shared_ptr<engine::FileSystem> previous_;
};

inline const DataConfig kScrambled{true};
inline const std::string kBom = "\xEF\xBB\xBF";

}  // namespace orvan::testing
