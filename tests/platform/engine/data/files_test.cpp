#include "platform/engine/data/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/platform/engine/data/temporary_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class FilesTest : public ::testing::Test {
 protected:
  testing::TemporaryFolder folder_;
};

TEST_F(FilesTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  const fs::path file = folder_.path() / "record.json";
  ASSERT_TRUE(FileSystem::WriteAllText(file, "a much longer first version of the text"));
  ASSERT_TRUE(FileSystem::WriteAllText(file, "short"));
  EXPECT_EQ(FileSystem::ReadAllText(file), "short");
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"record.json"});

  const std::vector<std::uint8_t> bytes{0xEF, 0xBB, 0xBF, 0x00, 0xFF};
  ASSERT_TRUE(FileSystem::WriteAllBytes(file, bytes));
  EXPECT_EQ(FileSystem::ReadAllBytes(file), bytes);
  ASSERT_TRUE(FileSystem::WriteAllText(file, ""));
  EXPECT_EQ(FileSystem::ReadAllText(file), "");
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  // A folder standing where the file should go makes the final rename fail.
  const fs::path blocked = folder_.path() / "blocked";
  fs::create_directories(blocked / "inside");
  const FileResult result = FileSystem::WriteAllText(blocked, "text");
  EXPECT_FALSE(result);
  EXPECT_NE(result.error().find("blocked"), std::string::npos) << result.error();
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"blocked"});

  const FileResult missingFolder = FileSystem::WriteAllText(folder_.path() / "no" / "file", "text");
  EXPECT_FALSE(missingFolder);
  EXPECT_FALSE(missingFolder.error().empty());
}

TEST_F(FilesTest, ReadsReportMissingAndNonRegularFilesAsAbsent) {
  EXPECT_FALSE(FileSystem::ReadAllBytes(folder_.path() / "missing"));
  EXPECT_FALSE(FileSystem::ReadAllText(folder_.path()));
}

TEST_F(FilesTest, CreatesAndDeletesFolders) {
  const fs::path deep = folder_.path() / "a" / "b" / "c";
  ASSERT_TRUE(FileSystem::CreateDirectories(deep));
  ASSERT_TRUE(FileSystem::CreateDirectories(deep));
  ASSERT_TRUE(FileSystem::WriteAllText(deep / "f", "x"));
  EXPECT_TRUE(FileSystem::Exists(deep / "f"));

  ASSERT_TRUE(FileSystem::Delete(deep / "f"));
  EXPECT_FALSE(FileSystem::Exists(deep / "f"));
  EXPECT_TRUE(FileSystem::Delete(deep / "f"));  // already gone

  ASSERT_TRUE(FileSystem::DeleteRecursive(folder_.path() / "a"));
  EXPECT_FALSE(FileSystem::Exists(folder_.path() / "a"));
  EXPECT_TRUE(FileSystem::DeleteRecursive(folder_.path() / "a"));

  ASSERT_TRUE(FileSystem::WriteAllText(folder_.path() / "file", "x"));
  EXPECT_FALSE(FileSystem::CreateDirectories(folder_.path() / "file"));
  EXPECT_FALSE(FileSystem::CreateDirectories(folder_.path() / "file" / "below"));
}

TEST(FileSystem, TellsSafePathComponents) {
  const std::vector<std::string> safe = {"Zorp", "gameData", "101_abc", "a.b", "..a", "a..", "x y", ".hidden"};
  const std::vector<std::string> unsafe = {"", ".", "..", "a/b", "/a", "a/", "..\\x", "a\\b", std::string("a\0b", 3)};
  for (const auto& name : safe) EXPECT_TRUE(FileSystem::IsSafePathComponent(name)) << name;
  for (const auto& name : unsafe) EXPECT_FALSE(FileSystem::IsSafePathComponent(name)) << name;
}

TEST(FileSystem, DefaultDataFolderFollowsTheXdgRules) {
  struct Case {
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {"/data/home", "/home/u", "/data/home/zorp"},
      {"relative/ignored", "/home/u", "/home/u/.local/share/zorp"},
      {nullptr, "/home/u", "/home/u/.local/share/zorp"},
      {nullptr, nullptr, "zorp-data"},
  };
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const std::string savedHome = oldHome ? oldHome : "";
  auto set = [](const char* name, const char* value) { value ? ::setenv(name, value, 1) : ::unsetenv(name); };
  for (const auto& c : cases) {
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(FileSystem::DefaultPersistentDataPath(), c.expected);
  }
  set("XDG_DATA_HOME", oldXdg ? savedXdg.c_str() : nullptr);
  set("HOME", oldHome ? savedHome.c_str() : nullptr);
}

TEST(FileSystem, DefaultInstanceCanBeReplaced) {
  auto previous = FileSystem::SetDefault(std::make_shared<FileSystem>("/tmp/somewhere"));
  EXPECT_EQ(FileSystem::Default().persistentDataPath(), "/tmp/somewhere");
  FileSystem::SetDefault(previous);
}

}  // namespace
}  // namespace engine
