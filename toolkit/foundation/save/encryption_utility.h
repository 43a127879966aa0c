#pragma once
// Scrambling of saved records: UTF-8 bytes XOR a repeating passphrase, as one Base64 line.
//
// This only keeps a record from being read or edited as plain text; it is no protection (no
// salt, no initialisation vector, no integrity check). The passphrase is a setting
// (data/config/save.json, read at start-up by LoadKeyConfig); changing it makes every existing
// scrambled record unreadable, so the shipped setting and kDefaultKey must stay equal.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace orvan {

class EncryptionUtility {
 public:
  static constexpr std::string_view kDefaultKey = "k3v9_t7wq2_xm4p8_r1zd6_hy";
  static constexpr std::string_view kConfigFile = "config/save.json";  // below the data folder

  // 25 characters, each a lower-case letter, a digit or "_".
  static bool IsValidKey(std::string_view key);
  static const std::string& Key();
  // Reads {"passphrase":"..."}; a missing, damaged or invalid setting keeps kDefaultKey and logs
  // one warning.
  static void LoadKeyConfig(const std::filesystem::path& configFile);

  static std::string Encrypt(std::string_view plainText);
  // nullopt when the text is not strict Base64; ill-formed UTF-8 after unscrambling becomes U+FFFD.
  static std::optional<std::string> Decrypt(std::string_view cipherText);
};

}  // namespace orvan
