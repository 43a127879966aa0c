/*
 * Checks whole-file saving, reading, folder handling, name checks and default paths against the
 * real file system. The fixture tests work inside a temporary folder and judge a save from two
 * sides: the text read back, and the sorted names left in the folder, which show any temporary
 * that a save did not clear. Two tests fork real processes, because a kill in mid-save and saves
 * that overlap need writers outside the test's own process. The last two tests change state the
 * whole process shares, the environment and the default instance, and put it back before they end.
 */
#include "platform/engine/data/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include "tests/platform/engine/data/temporary_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no fixed order, so the names are sorted to let tests compare them with
// exact lists. Hidden files and folders are listed too, but not what lies inside a subfolder.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// GoogleTest builds a new fixture object for each test, so no test sees the files of another one.
class FilesTest : public ::testing::Test {
 protected:
  testing::TemporaryFolder folder_;
};

TEST_F(FilesTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  const fs::path file = folder_.path() / "record.json";
  ASSERT_TRUE(FileSystem::WriteAllText(file, "a much longer first version of the text"));
  // The second text is shorter on purpose: written over the old bytes without cutting the file, it
  // would read back as "shorth longer first version..." instead of "short".
  ASSERT_TRUE(FileSystem::WriteAllText(file, "short"));
  EXPECT_EQ(FileSystem::ReadAllText(file), "short");
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"record.json"});

  // A UTF-8 byte order mark, a zero byte and a byte that is never valid UTF-8: the byte calls must
  // not strip, stop at or reject any of them.
  const std::vector<std::uint8_t> bytes{0xEF, 0xBB, 0xBF, 0x00, 0xFF};
  ASSERT_TRUE(FileSystem::WriteAllBytes(file, bytes));
  EXPECT_EQ(FileSystem::ReadAllBytes(file), bytes);
  // An empty file is a result of its own: the read gives an empty string, not the absent value
  // that a missing file gives.
  ASSERT_TRUE(FileSystem::WriteAllText(file, ""));
  EXPECT_EQ(FileSystem::ReadAllText(file), "");
}

TEST_F(FilesTest, FailedWriteReportsTheFileAndLeavesNoTemporaryFile) {
  // A folder standing where the file should go makes the final rename fail.
  const fs::path blocked = folder_.path() / "blocked";
  // The folder inside keeps "blocked" from being empty, so it could not be removed as an empty
  // folder to make room for the file either.
  fs::create_directories(blocked / "inside");
  const FileResult result = FileSystem::WriteAllText(blocked, "text");
  EXPECT_FALSE(result);
  // The caller gets only this text to report, so it has to name the path that failed.
  EXPECT_NE(result.error().find("blocked"), std::string::npos) << result.error();
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"blocked"});

  // A write does not create missing parent folders; callers need CreateDirectories first.
  const FileResult missingFolder = FileSystem::WriteAllText(folder_.path() / "no" / "file", "text");
  EXPECT_FALSE(missingFolder);
  EXPECT_FALSE(missingFolder.error().empty());
}

TEST_F(FilesTest, WriteRemovesTheStaleTemporariesOfItsFileOnly) {
  const fs::path file = folder_.path() / "record.json";
  // Only the first two names are stale temporaries of record.json: a leading dot, the file name,
  // ".tmp-" and six characters. The third belongs to another file, the fourth ends in seven
  // characters and the last lacks the dot, so these three must survive.
  for (const char* name : {".record.json.tmp-a1b2c3", ".record.json.tmp-zzzzzz", ".other.json.tmp-a1b2c3",
                           ".record.json.tmp-toolong", "record.json.tmp-a1b2c3"})
    ASSERT_TRUE(FileSystem::WriteAllText(folder_.path() / name, "left by a killed write"));
  // A temporary whose write is still under way holds its lock and stays.
  const fs::path live = folder_.path() / ".record.json.tmp-live00";
  ASSERT_TRUE(FileSystem::WriteAllText(live, "being written"));
  // An flock lock belongs to the open file description, not to the process. A second open of the
  // same file inside this process therefore meets the lock as another process would, and one
  // process can play both sides.
  const int fd = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);

  // This save has to run before the descriptor is closed, since closing it drops the lock and
  // would turn the live temporary into a stale one.
  ASSERT_TRUE(FileSystem::WriteAllText(file, "whole"));
  ::close(fd);
  EXPECT_EQ(FileSystem::ReadAllText(file), "whole");
  EXPECT_EQ(Names(folder_.path()), (std::vector<std::string>{".other.json.tmp-a1b2c3", ".record.json.tmp-live00",
                                                             ".record.json.tmp-toolong", "record.json",
                                                             "record.json.tmp-a1b2c3"}));
}

// Writers killed at many points of their save: the file always holds one whole version, and
// the next write clears what the killed ones left behind.
TEST_F(FilesTest, AWriterKilledMidSaveLeavesTheFileWhole) {
  const fs::path file = folder_.path() / "record.json";
  // The versions differ in both letter and length, so a cut file or a mix of the two equals
  // neither of them.
  const std::string versions[2] = {std::string(256 * 1024, 'a'), std::string(192 * 1024, 'b')};
  ASSERT_TRUE(FileSystem::WriteAllText(file, versions[0]));
  for (int round = 0; round < 24; ++round) {
    // The child sends one byte through this pipe after each finished save, which tells the parent
    // how far it has come.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      for (int i = 0;; ++i) {
        // The child leaves through _exit, which runs no destructors, so its copy of the fixture
        // cannot delete the folder the parent still uses. The version alternates with each save:
        // round 1 starts with 'b', then writes 'a'.
        if (!FileSystem::WriteAllText(file, versions[(round + i) % 2])) ::_exit(1);
        const char done = 1;
        if (::write(ready[1], &done, 1) != 1) ::_exit(1);
      }
    }
    ::close(ready[1]);
    // Let the child finish a few saves, then kill it somewhere inside a later one.
    char done = 0;
    // Round 0 waits for one save and round 3 for four. The parent has closed its own write end, so
    // if the child exits early the read returns 0 and the test fails instead of blocking forever.
    for (int i = 0; i <= round % 4; ++i) ASSERT_EQ(::read(ready[0], &done, 1), 1);
    // The delay moves the kill to a different point each round: none in round 0, 7919 turns in
    // round 1, 182137 in round 23. The fence gives the otherwise empty loop a body for the
    // compiler to keep.
    for (int spin = 0; spin < (round * 7919) % 200000; ++spin) std::atomic_signal_fence(std::memory_order_seq_cst);
    ::kill(child, SIGKILL);
    int status = 0;
    // The child must be gone before the file is read, or it could still be changing it; the wait
    // also reaps the process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer failed on its own";
    ::close(ready[0]);
    const auto text = FileSystem::ReadAllText(file);
    ASSERT_TRUE(text);
    EXPECT_TRUE(*text == versions[0] || *text == versions[1]) << "round " << round << ": " << text->size() << " bytes";
    // Leftovers must not pile up over the rounds: each child finishes at least one save before it
    // is killed, and that save clears the temporary of the round before.
    EXPECT_LE(Names(folder_.path()).size(), 2u) << "at most the killed write's own temporary";
  }
  ASSERT_TRUE(FileSystem::WriteAllText(file, "last"));
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"record.json"});
}

// Two copies of the game may share a data folder: processes saving one record at the same time
// each see every save through (none takes another's temporary for a stale one), and the file
// ends as one whole version.
TEST_F(FilesTest, ProcessesSavingOneRecordTogetherLoseNoSave) {
  const fs::path file = folder_.path() / "record.json";
  constexpr int kWriters = 3, kSaves = 400;
  std::vector<pid_t> writers;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Each writer has a letter of its own, 'a' to 'c', and the same length. It counts failures
      // instead of stopping at the first, so it keeps competing with the others for all 400 saves.
      const std::string text(4096, static_cast<char>('a' + w));
      int failed = 0;
      for (int i = 0; i < kSaves; ++i) failed += FileSystem::WriteAllText(file, text) ? 0 : 1;
      ::_exit(failed == 0 ? 0 : 1);
    }
    // Waiting happens in a second loop, after all the forks; waiting here would run the writers
    // one after another.
    writers.push_back(child);
  }
  for (pid_t child : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer saw a save fail";
  }
  const auto text = FileSystem::ReadAllText(file);
  ASSERT_TRUE(text);
  // Which writer saves last is not fixed, so the check is on the common length and not on a
  // letter.
  EXPECT_EQ(text->size(), 4096u);
  EXPECT_EQ(Names(folder_.path()), std::vector<std::string>{"record.json"});
}

TEST_F(FilesTest, ReadsReportMissingAndNonRegularFilesAsAbsent) {
  EXPECT_FALSE(FileSystem::ReadAllBytes(folder_.path() / "missing"));
  // A folder exists but has no text to read, so it gives the same absent value as a missing file.
  EXPECT_FALSE(FileSystem::ReadAllText(folder_.path()));
}

TEST_F(FilesTest, CreatesAndDeletesFolders) {
  const fs::path deep = folder_.path() / "a" / "b" / "c";
  ASSERT_TRUE(FileSystem::CreateDirectories(deep));
  // Creating a folder that is already there counts as success, so callers need not check first.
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
  // A regular file in the way is a failure, both as the wanted folder itself and as a parent of
  // it.
  EXPECT_FALSE(FileSystem::CreateDirectories(folder_.path() / "file"));
  EXPECT_FALSE(FileSystem::CreateDirectories(folder_.path() / "file" / "below"));
}

TEST(FileSystem, TellsSafePathComponents) {
  // Only the whole names "." and ".." are refused; dots elsewhere, as in "..a" or ".hidden", are
  // ordinary characters.
  const std::vector<std::string> safe = {"Zorp", "gameData", "101_abc", "a.b", "..a", "a..", "x y", ".hidden"};
  // The backslash is refused although Linux allows it in names. The last entry passes its length,
  // because a plain literal would end at the zero byte and arrive as the accepted name "a".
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
  // A null pointer means the variable is unset. An absolute XDG_DATA_HOME wins, a relative one is
  // ignored in favour of HOME, and with neither the result is a relative folder.
  const std::vector<Case> cases = {
      {"/data/home", "/home/u", "/data/home/zorp"},
      {"relative/ignored", "/home/u", "/home/u/.local/share/zorp"},
      {nullptr, "/home/u", "/home/u/.local/share/zorp"},
      {nullptr, nullptr, "zorp-data"},
  };
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  // The values are copied because a later setenv or unsetenv may invalidate what getenv returned.
  // After that the old pointers serve only to tell an unset variable from an empty one.
  const std::string savedXdg = oldXdg ? oldXdg : "";
  const std::string savedHome = oldHome ? oldHome : "";
  auto set = [](const char* name, const char* value) { value ? ::setenv(name, value, 1) : ::unsetenv(name); };
  for (const auto& c : cases) {
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    // The path has to be worked out from the environment on each call; a cached first result would
    // fail the second case.
    EXPECT_EQ(FileSystem::DefaultPersistentDataPath(), c.expected);
  }
  set("XDG_DATA_HOME", oldXdg ? savedXdg.c_str() : nullptr);
  set("HOME", oldHome ? savedHome.c_str() : nullptr);
}

TEST(FileSystem, DefaultInstanceCanBeReplaced) {
  // SetDefault hands back the instance it replaces, which is kept so that later tests in this
  // process find it again.
  auto previous = FileSystem::SetDefault(std::make_shared<FileSystem>("/tmp/somewhere"));
  EXPECT_EQ(FileSystem::Default().persistentDataPath(), "/tmp/somewhere");
  FileSystem::SetDefault(previous);
}

}  // namespace
}  // namespace engine
