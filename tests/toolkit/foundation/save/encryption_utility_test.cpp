/*
 * Checks the text form used for saved records, which is an XOR with a repeating key followed by
 * Base64, and the loading of that key from a JSON setting. The key is static state shared by all
 * callers, so a test that loads another one affects every later call until the key is loaded
 * again.
 */
#include "toolkit/foundation/save/encryption_utility.h"

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/engine/data/base64.h"
#include "platform/engine/data/files.h"
#include "tests/platform/engine/data/temporary_folder.h"

namespace orvan {
namespace {

using engine::CaptureSink;
using engine::LogLevel;

// Restores the built-in passphrase whatever a test loaded.
class EncryptionUtilityTest : public ::testing::Test {
 protected:
  void TearDown() override { EncryptionUtility::LoadKeyConfig(ShippedConfig()); }
  static std::filesystem::path ShippedConfig() {
    // The path points into the source tree through a build macro, so the tests read the real
    // setting file and need the tree present when they run.
    return std::filesystem::path(ZORP_SOURCE_DIR) / "data" / EncryptionUtility::kConfigFile;
  }
  std::filesystem::path WriteConfig(const std::string& text) {
    const auto file = folder_.path() / "save.json";
    // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
    // function that returns one.
    EXPECT_TRUE(engine::FileSystem::WriteAllText(file, text));
    return file;
  }
  engine::testing::TemporaryFolder folder_;
};

TEST_F(EncryptionUtilityTest, EmptyTextStaysEmpty) {
  EXPECT_EQ(EncryptionUtility::Encrypt(""), "");
  EXPECT_EQ(EncryptionUtility::Decrypt(""), "");
}

TEST_F(EncryptionUtilityTest, XorsEachByteWithTheRepeatingKey) {
  const std::string_view key = EncryptionUtility::kDefaultKey;
  std::string expected;
  const std::string plain(30, 'a');  // longer than the key, so it wraps
  // Once i reaches the key's length, the modulo starts again at its first byte. The result may
  // hold any byte value, which is why it is compared in Base64.
  for (size_t i = 0; i < plain.size(); ++i) expected += static_cast<char>(plain[i] ^ key[i % key.size()]);
  EXPECT_EQ(EncryptionUtility::Encrypt(plain), engine::Base64::Encode(expected));
}

TEST_F(EncryptionUtilityTest, RoundTripsAnyText) {
  // The samples include two-byte and four-byte UTF-8 characters and a text that wraps around the
  // key many times.
  for (const std::string& text : std::vector<std::string>{"{}", "{\"name\":\"caf\xC3\xA9 \xF0\x9F\x98\x80\"}", "x", std::string(1000, 'z')})
    EXPECT_EQ(EncryptionUtility::Decrypt(EncryptionUtility::Encrypt(text)), text);
}

TEST_F(EncryptionUtilityTest, DecryptRejectsBadBase64AndRepairsBadUtf8) {
  // A failed decode gives no value at all, unlike the empty string that empty input gives. Even
  // one trailing line break, as in the next case, makes the input invalid.
  EXPECT_FALSE(EncryptionUtility::Decrypt("{\"a\":1}"));
  EXPECT_FALSE(EncryptionUtility::Decrypt("Zm9v\n"));
  // Scrambled bytes that unscramble to a lone 0xFF come back as U+FFFD.
  const char lone = static_cast<char>(0xFF ^ EncryptionUtility::kDefaultKey[0]);
  EXPECT_EQ(EncryptionUtility::Decrypt(engine::Base64::Encode(std::string(1, lone))), "\xEF\xBF\xBD");
}

TEST_F(EncryptionUtilityTest, ShippedSettingMatchesTheBuiltInKey) {
  CaptureSink log;
  EncryptionUtility::LoadKeyConfig(ShippedConfig());
  EXPECT_EQ(EncryptionUtility::Key(), EncryptionUtility::kDefaultKey);
  // A setting that failed to load would leave the same key in place but log a warning, so the
  // empty log is what proves the file was accepted.
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_TRUE(EncryptionUtility::IsValidKey(EncryptionUtility::kDefaultKey));
}

TEST_F(EncryptionUtilityTest, ValidSettingReplacesTheKey) {
  // 25 characters from the accepted set: the letters a to w, an underscore and a digit.
  const std::string other = "abcdefghijklmnopqrstuvw_9";
  EncryptionUtility::LoadKeyConfig(WriteConfig(R"({"passphrase":")" + other + R"("})"));
  EXPECT_EQ(EncryptionUtility::Key(), other);
  // The new key starts with 'a', so scrambling "a" gives a single zero byte.
  EXPECT_EQ(EncryptionUtility::Encrypt("a"), engine::Base64::Encode(std::string(1, 'a' ^ 'a')));
}

TEST_F(EncryptionUtilityTest, MissingOrInvalidSettingKeepsTheBuiltInKeyWithAWarning) {
  // The last three break one rule each: 26 characters, upper-case letters, and a hyphen, the
  // latter two at the accepted length of 25.
  const std::vector<std::string> invalid = {
      "",
      "not json",
      "[]",
      R"({"other":"x"})",
      R"({"passphrase":7})",
      R"({"passphrase":"short"})",
      R"({"passphrase":"abcdefghijklmnopqrstuvwxyz"})",  // 26 characters
      R"({"passphrase":"ABCDEFGHIJKLMNOPQRSTUVWXY"})",
      R"({"passphrase":"abcdefghijklmnopqrstuvw-9"})",
  };
  for (const auto& text : invalid) {
    // Loading a valid other key first means the built-in key can only come back through a real
    // reset. The sink is created afterwards, so it counts the warning of the second load alone.
    EncryptionUtility::LoadKeyConfig(WriteConfig(R"({"passphrase":"abcdefghijklmnopqrstuvw_9"})"));
    CaptureSink log;
    EncryptionUtility::LoadKeyConfig(WriteConfig(text));
    EXPECT_EQ(EncryptionUtility::Key(), EncryptionUtility::kDefaultKey) << text;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << text;
  }
  CaptureSink log;
  EncryptionUtility::LoadKeyConfig(folder_.path() / "missing.json");
  EXPECT_EQ(EncryptionUtility::Key(), EncryptionUtility::kDefaultKey);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace orvan
