/*
 * Checks a typed key-value store kept as one JSON object in a file. The tests stand in for a
 * restart, or for a second running copy, by building another Preferences on the same path, which
 * loads what the file holds at that moment. Tests that count log entries create the CaptureSink
 * just before the step they examine, so entries from earlier steps stay out of the count.
 */
#include "platform/engine/data/preferences.h"

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "tests/platform/engine/data/temporary_folder.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  // The "data" folder is not there at the start. Save has to manage without it, while tests that
  // write the file by hand create the folder first.
  std::filesystem::path File() const { return folder_.path() / "data" / Preferences::kFileName; }
  testing::TemporaryFolder folder_;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReload) {
  {
    // The inner scope ends this object before the reload, so the values read below can only come
    // from the file.
    Preferences prefs(File());
    prefs.SetInt("musicVolKey", 7);
    prefs.SetFloat("ratio", 0.1f);
    // A whole float must still be a float after the reload, because GetFloat does not read a key
    // held as an int.
    prefs.SetFloat("whole", 3.0f);
    prefs.SetString("AdMediationUserID", "caf\xC3\xA9");
    prefs.SetInt("negative", -5);
    ASSERT_TRUE(prefs.Save());
  }
  Preferences prefs(File());
  EXPECT_EQ(prefs.GetInt("musicVolKey"), 7);
  EXPECT_EQ(prefs.GetFloat("ratio"), 0.1f);
  EXPECT_EQ(prefs.GetFloat("whole"), 3.0f);
  EXPECT_EQ(prefs.GetString("AdMediationUserID"), "caf\xC3\xA9");
  EXPECT_EQ(prefs.GetInt("negative"), -5);
}

TEST_F(PreferencesTest, KeysAreTypedAndGettersFallBackToDefaults) {
  Preferences prefs(File());
  EXPECT_FALSE(prefs.HasKey("k"));
  EXPECT_EQ(prefs.GetInt("k", 4), 4);
  EXPECT_EQ(prefs.GetString("k", "none"), "none");

  prefs.SetString("k", "text");
  // A value of another type counts as absent for the getter: nothing is converted and the caller's
  // default comes back.
  EXPECT_EQ(prefs.GetInt("k", 4), 4);
  prefs.SetInt("k", 2);  // replaces the text
  EXPECT_EQ(prefs.GetInt("k"), 2);
  EXPECT_EQ(prefs.GetString("k", "none"), "none");
  // Even an int is not widened: the key holds 2, yet the float getter gives the default 1.5.
  EXPECT_EQ(prefs.GetFloat("k", 1.5f), 1.5f);
}

TEST_F(PreferencesTest, DeletesOneKeyOrAllAndSavesTheResult) {
  Preferences prefs(File());
  prefs.SetInt("a", 1);
  prefs.SetInt("b", 2);
  prefs.DeleteKey("a");
  prefs.DeleteKey("missing");
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_TRUE(prefs.HasKey("b"));
  ASSERT_TRUE(prefs.Save());
  // A new object loads the file, so this looks at what was saved and not at the memory of prefs.
  EXPECT_FALSE(Preferences(File()).HasKey("a"));

  prefs.DeleteAll();
  ASSERT_TRUE(prefs.Save());
  EXPECT_FALSE(Preferences(File()).HasKey("b"));
  // Clearing leaves the file in place with an empty object in it.
  EXPECT_EQ(FileSystem::ReadAllText(File()), "{}");
}

// Two copies of the game share one data folder, each with the preferences it loaded at start: a
// save of one writes its own changes and keeps what the other saved meanwhile.
TEST_F(PreferencesTest, ASaveKeepsWhatAnotherCopySavedMeanwhile) {
  {
    Preferences start(File());
    start.SetInt("stale", 1);
    start.SetInt("musicVolKey", 7);
    ASSERT_TRUE(start.Save());
  }
  // Both copies must load before either saves. Each then holds stale = 1 and musicVolKey = 7, and
  // first knows nothing of what second does next.
  Preferences first(File());
  Preferences second(File());
  second.SetInt("accepted_terms", 1);
  second.DeleteKey("stale");
  ASSERT_TRUE(second.Save());
  // By now the file holds musicVolKey = 7 and accepted_terms = 1. The save of first may change
  // only the volume to 3; writing out all it loaded would bring "stale" back and lose the accepted
  // terms.
  first.SetInt("musicVolKey", 3);
  ASSERT_TRUE(first.Save());
  Preferences disk(File());
  EXPECT_EQ(disk.GetInt("accepted_terms"), 1) << "the other copy's answer stays";
  EXPECT_FALSE(disk.HasKey("stale")) << "and so does its deletion";
  EXPECT_EQ(disk.GetInt("musicVolKey"), 3);
  EXPECT_EQ(first.GetInt("accepted_terms"), 1) << "the saving copy now reads it too";
  // Clearing everything writes this copy's values alone.
  first.DeleteAll();
  // Set after the clearing, so it is the one value that survives it.
  first.SetInt("is_child", 1);
  ASSERT_TRUE(first.Save());
  EXPECT_EQ(FileSystem::ReadAllText(File()), R"({"is_child":1})");
}

TEST_F(PreferencesTest, DamagedFilesLoadAsEmptyWithOneWarning) {
  // An empty file counts as damaged, unlike a missing one. Nothing is rescued from text with a
  // valid start: the object before "trailing" holds "a", yet the key must be absent.
  const std::vector<std::string> damaged = {"", "{", "[1,2]", "\"text\"", "{\"a\":1} trailing", "\xFF\xFE"};
  ASSERT_TRUE(FileSystem::CreateDirectories(File().parent_path()));
  for (const auto& text : damaged) {
    ASSERT_TRUE(FileSystem::WriteAllText(File(), text));
    CaptureSink log;
    Preferences prefs(File());
    EXPECT_FALSE(prefs.HasKey("a")) << text;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << text;
    EXPECT_EQ(log.Entries().size(), 1u) << text;
  }
}

TEST_F(PreferencesTest, UnsupportedEntriesAreSkippedWithOneWarning) {
  ASSERT_TRUE(FileSystem::CreateDirectories(File().parent_path()));
  // Four entries are unusable: a boolean, a list, a number beyond int and one beyond float. They
  // share a single warning, and the usable entries beside them still load.
  ASSERT_TRUE(FileSystem::WriteAllText(File(), R"({"good":1,"flag":true,"list":[1],"huge":99999999999,"vast":1e300,"name":"x"})"));
  CaptureSink log;
  Preferences prefs(File());
  EXPECT_EQ(prefs.GetInt("good"), 1);
  EXPECT_EQ(prefs.GetString("name"), "x");
  EXPECT_FALSE(prefs.HasKey("flag"));
  EXPECT_FALSE(prefs.HasKey("huge"));
  EXPECT_FALSE(prefs.HasKey("vast"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

// No file is the normal state on a first start, so it must not look like damage in the log.
TEST_F(PreferencesTest, MissingFileLoadsSilently) {
  CaptureSink log;
  Preferences prefs(File());
  EXPECT_FALSE(prefs.HasKey("a"));
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(PreferencesTest, FailedSaveIsLoggedAndReported) {
  ASSERT_TRUE(FileSystem::CreateDirectories(File()));  // a folder where the file should be
  Preferences prefs(File());
  prefs.SetInt("a", 1);
  // Created after the load, so what it holds comes from the save alone.
  CaptureSink log;
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(log.Contains("Could not save preferences: "));
}

}  // namespace
}  // namespace engine
