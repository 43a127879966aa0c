/*
 * Checks the save store from record to file and back. A save takes the owner's record, turns it
 * into JSON, scrambles it if the config says so, and writes it after a byte order mark; a load
 * reverses this and applies the record only on success. The file does not say which form it has,
 * so a load needs the same config as the save. Failed saves and refused paths log an error, while
 * missing or damaged files only report loadSuccess as false.
 */
#include "toolkit/foundation/save/orvan_save.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/engine/base/log.h"
#include "platform/engine/data/base64.h"
#include "tests/toolkit/foundation/save/save_test_support.h"
#include "toolkit/foundation/save/encryption_utility.h"

namespace orvan::testing {
namespace {

using engine::CaptureSink;
using engine::LogLevel;

// Directory iteration has no defined order, so the names are sorted to compare equal on every
// platform. Only direct entries are listed, and a missing folder throws.
std::vector<std::string> Names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class OrvanSaveTest : public SaveFixture {
 protected:
  void SetUp() override {
    // An override replaces the base SetUp, so it has to be called here; without it the store would
    // not use the temporary folder.
    SaveFixture::SetUp();
    // Each member differs from its default, so a value lost on the way to the file shows up.
    owner_.record = {3, true, "x"};
  }
  TestOwner owner_;
};

TEST_F(OrvanSaveTest, PlainFileIsMarkPlusCompactJsonWithoutLineEnd) {
  owner_.Save();
  // Members appear in the order in which TestRecord::Fields() lists them.
  EXPECT_EQ(ReadRaw(owner_), kBom + R"({"count":3,"flag":true,"name":"x"})");
}

TEST_F(OrvanSaveTest, ScrambledFileIsMarkPlusOneBase64Line) {
  owner_.Save(kScrambled);
  const std::string json = R"({"count":3,"flag":true,"name":"x"})";
  std::string scrambled = json;
  const std::string_view key = EncryptionUtility::kDefaultKey;
  // The expected text is built by hand and not with Encrypt, so an error in the scrambling cannot
  // cancel itself out.
  for (size_t i = 0; i < scrambled.size(); ++i) scrambled[i] = static_cast<char>(scrambled[i] ^ key[i % key.size()]);

  const std::string raw = ReadRaw(owner_);
  EXPECT_EQ(raw, kBom + engine::Base64::Encode(scrambled));
  const std::string line = raw.substr(kBom.size());
  // The cast matters because std::isalnum is undefined for negative values, which a plain char may
  // hold.
  EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '='; }));
  EXPECT_EQ(EncryptionUtility::Decrypt(line), json);
}

TEST_F(OrvanSaveTest, LoadAppliesTheRecordInBothForms) {
  for (const DataConfig& config : {OrvanSave::defaultConfig, kScrambled}) {
    owner_.record = {7, true, "caf\xC3\xA9"};
    owner_.Save(config);
    // Clearing the record and the counter makes sure that the values checked below come from the
    // file and not from before the save.
    owner_.record = {};
    owner_.applied = 0;
    const auto result = owner_.Load(config);
    ASSERT_TRUE(result.loadSuccess);
    ASSERT_EQ(result.data.size(), 1u);
    EXPECT_EQ(result.data[0].name, "caf\xC3\xA9");
    EXPECT_EQ(owner_.applied, 1);
    EXPECT_EQ(owner_.record.count, 7);
    EXPECT_EQ(owner_.record.name, "caf\xC3\xA9");
  }
}

TEST_F(OrvanSaveTest, TheOtherFormFailsSilently) {
  owner_.Save(kScrambled);
  CaptureSink log;
  // Base64 text is not a JSON object, and JSON braces are not Base64 characters, so either
  // mismatch ends in a failed parse or decode.
  EXPECT_FALSE(owner_.Load().loadSuccess);
  owner_.Save();
  EXPECT_FALSE(owner_.Load(kScrambled).loadSuccess);
  EXPECT_EQ(owner_.applied, 0);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(OrvanSaveTest, MissingMembersKeepDefaultsAndTheMarkIsOptional) {
  struct Case {
    std::string raw;
    TestRecord expected;
  };
  // In the last case the count has the wrong type and keeps its default 0, while the flag beside
  // it is still read. The second case also shows that an unknown member is skipped.
  const std::vector<Case> cases = {
      {kBom + R"({"count":5})", {5, false, "none"}},
      {R"({"name":"nomark","other":[1]})", {0, false, "nomark"}},
      {kBom + R"({"count":"five","flag":true})", {0, true, "none"}},
  };
  for (const auto& c : cases) {
    WriteRaw(owner_, c.raw);
    const auto result = OrvanSave::LoadData(owner_);
    ASSERT_TRUE(result.loadSuccess) << c.raw;
    EXPECT_EQ(result.data[0].count, c.expected.count) << c.raw;
    EXPECT_EQ(result.data[0].flag, c.expected.flag) << c.raw;
    EXPECT_EQ(result.data[0].name, c.expected.name) << c.raw;
  }
}

TEST_F(OrvanSaveTest, MissingOrDamagedFilesFailSilently) {
  struct Case {
    std::string raw;  // nullopt-like marker "<none>" means no file
    DataConfig config;
  };
  // The cases cover each stage in turn: no file, nothing but white space, text that is not exactly
  // one complete JSON object, invalid Base64, and valid Base64 whose decoded text is an array or
  // is cut short.
  const std::vector<Case> cases = {
      {"<none>", OrvanSave::defaultConfig},
      {"", OrvanSave::defaultConfig},
      {kBom, OrvanSave::defaultConfig},
      {" \r\n\t", OrvanSave::defaultConfig},
      {kBom + "  \n", kScrambled},
      {"", kScrambled},
      {kBom + "not json", OrvanSave::defaultConfig},
      {kBom + "[1,2]", OrvanSave::defaultConfig},
      {kBom + R"({"count":1} {"count":2})", OrvanSave::defaultConfig},
      {kBom + R"({"count":1)", OrvanSave::defaultConfig},
      {kBom + "Zm9v\n", kScrambled},
      {kBom + "@@@@", kScrambled},
      {kBom + EncryptionUtility::Encrypt("[]"), kScrambled},
      {kBom + EncryptionUtility::Encrypt("{\"count\":"), kScrambled},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(FileOf(owner_));
    if (c.raw != "<none>") WriteRaw(owner_, c.raw);
    CaptureSink log;
    const auto result = owner_.Load(c.config);
    EXPECT_FALSE(result.loadSuccess) << c.raw;
    EXPECT_TRUE(result.data.empty()) << c.raw;
    EXPECT_EQ(owner_.applied, 0) << c.raw;
    EXPECT_TRUE(log.Entries().empty()) << c.raw;
  }
}

// A shorter record leaves none of the longer one behind (atomicity under a crash is the file
// layer's, tested there by killing writers).
TEST_F(OrvanSaveTest, SaveReplacesTheWholeFile) {
  owner_.record.name = std::string(500, 'a');
  owner_.Save();
  owner_.record.name = "b";
  owner_.Save();
  EXPECT_EQ(ReadRaw(owner_), kBom + R"({"count":3,"flag":true,"name":"b"})");
  // The single name also shows that a successful save leaves no helper file beside the record.
  EXPECT_EQ(Names(FileOf(owner_).parent_path()), std::vector<std::string>{"gameData.json"});
}

TEST_F(OrvanSaveTest, FailedWriteIsLoggedAndKeepsNoTemporaryFile) {
  // The entry inside makes the folder non-empty, so a plain file cannot take its place.
  std::filesystem::create_directories(FileOf(owner_) / "blocker");  // a folder where the file goes
  CaptureSink log;
  owner_.Save();
  const auto errors = log.Texts(LogLevel::Error);
  // ASSERT stops the test here, because reading errors[0] from an empty list would be undefined.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Error Saving Data: Could not write ")) << errors[0];
  EXPECT_EQ(Names(FileOf(owner_).parent_path()), std::vector<std::string>{"gameData.json"});
}

TEST_F(OrvanSaveTest, UncreatableFolderIsLogged) {
  // The data folder must exist before a plain file can be put at the save root. That file then
  // blocks every folder below it, so the save fails before it gets to writing.
  std::filesystem::create_directories(data_.path());
  ASSERT_TRUE(engine::FileSystem::WriteAllText(Root(), "a file where the save folder goes"));
  CaptureSink log;
  owner_.Save();
  const auto errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("Error Saving Data: Could not create folder ")) << errors[0];
}

TEST_F(OrvanSaveTest, FailureToMakeTheRecordIsLoggedWithItsType) {
  class Throwing : public TestOwner {
    // The override is private here but is still reached, because access is checked against the
    // interface through which the store calls it.
    TestRecord IGetAttributes() const override { throw std::runtime_error("record unavailable"); }
  } owner;
  CaptureSink log;
  owner.Save();
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Error Saving Data: std::runtime_error: record unavailable"});
  // The root folder is absent because the record is made before anything on disk is touched.
  EXPECT_FALSE(std::filesystem::exists(Root()));
}

TEST_F(OrvanSaveTest, UnsafeSubFolderOrIdIsRefused) {
  struct Case {
    std::string subFolder;
    std::string saveID;
  };
  // The last sub-folder needs an explicit length of 3, since a string built from the bare literal
  // would end at the zero byte and be the valid name "a".
  const std::vector<Case> cases = {
      {"", "id"}, {"Zorp", ""}, {"..", "escape"}, {".", "id"}, {"Zorp", ".."}, {"a/b", "id"}, {"Zorp", "../../x"},
      {"Zorp", "sub/id"}, {"a\\b", "id"}, {"/abs", "id"}, {std::string("a\0b", 3), "id"},
  };
  // A record that escaped the save folder would land here or further up.
  ASSERT_TRUE(engine::FileSystem::CreateDirectories(Root()));
  for (const auto& c : cases) {
    TestOwner owner;
    owner.subFolder = c.subFolder;
    owner.saveID = c.saveID;
    CaptureSink log;
    owner.Save();
    const auto saveErrors = log.Texts(LogLevel::Error);
    ASSERT_EQ(saveErrors.size(), 1u) << c.subFolder << "|" << c.saveID;
    EXPECT_TRUE(saveErrors[0].starts_with("Error Saving Data: Refused unsafe save path: ")) << saveErrors[0];
    // Clearing the save's error leaves the load and the delete to account for the 2 counted below.
    // A refused path is logged even on load, unlike a missing file.
    log.Clear();
    EXPECT_FALSE(owner.Load().loadSuccess);
    OrvanSave::DeleteData(owner);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << c.subFolder << "|" << c.saveID;
  }
  // Nothing may appear beside the save folder or inside it, so a refused save does not even create
  // a sub-folder.
  EXPECT_EQ(Names(data_.path()), std::vector<std::string>{"OrvanSave"});
  EXPECT_TRUE(Names(Root()).empty());
}

TEST_F(OrvanSaveTest, DeleteDataRemovesOneRecord) {
  TestOwner other;
  // Both records share one sub-folder, so the deletion has to pick its file by id.
  other.saveID = "other";
  owner_.Save();
  other.Save();
  CaptureSink log;
  OrvanSave::DeleteData(owner_);
  EXPECT_FALSE(OrvanSave::LoadData(owner_).loadSuccess);
  EXPECT_TRUE(OrvanSave::LoadData(other).loadSuccess);
  OrvanSave::DeleteData(owner_);  // already gone
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(OrvanSaveTest, DeleteRootFolderRemovesEveryRecord) {
  {
    CaptureSink log;
    OrvanSave::DeleteRootFolder();  // nothing there yet
    EXPECT_TRUE(log.Entries().empty());
  }
  TestOwner item;
  item.subFolder = "item";
  item.saveID = "hat";
  owner_.Save(kScrambled);
  item.Save();
  CaptureSink log;
  OrvanSave::DeleteRootFolder();
  EXPECT_FALSE(std::filesystem::exists(Root()));
  // The load uses the form the record was saved in; with the other form it would fail even if the
  // file were still there.
  EXPECT_FALSE(owner_.Load(kScrambled).loadSuccess);
  EXPECT_FALSE(item.Load().loadSuccess);
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace orvan::testing
