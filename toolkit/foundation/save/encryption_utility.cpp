/*
 * Turns text into one Base64 line and back by XOR with a process-wide passphrase. Encrypt repairs
 * the UTF-8, scrambles and encodes; Decrypt decodes, applies the same XOR and repairs the result.
 * Both use the key current at the call, so LoadKeyConfig belongs before the first scrambled load
 * or save.
 */
#include "toolkit/foundation/save/encryption_utility.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/base/log.h"
#include "platform/engine/data/base64.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/json.h"
#include "platform/engine/data/utf8.h"

namespace orvan {
namespace {

struct SaveConfig {
  std::string passphrase;
  static constexpr auto Fields() { return std::make_tuple(engine::Field("passphrase", &SaveConfig::passphrase)); }
};

std::string& CurrentKey() {
  static std::string key(EncryptionUtility::kDefaultKey);
  return key;
}

// XOR undoes itself, so one routine serves both directions. With a 25-character key, byte 25 meets
// key[0] again. An empty key would make the modulo divide by zero; IsValidKey's length test rules
// that out.
void Scramble(std::vector<std::uint8_t>& bytes) {
  const std::string& key = EncryptionUtility::Key();
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= static_cast<std::uint8_t>(key[i % key.size()]);
}

}  // namespace

bool EncryptionUtility::IsValidKey(std::string_view key) {
  return key.size() == 25 && std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
         });
}

const std::string& EncryptionUtility::Key() { return CurrentKey(); }

void EncryptionUtility::LoadKeyConfig(const std::filesystem::path& configFile) {
  // Reset first, so both early returns leave the default even if an earlier call had set another
  // key.
  CurrentKey() = kDefaultKey;
  const auto text = engine::FileSystem::ReadAllText(configFile);
  if (!text) {
    engine::Log::Warning("Save config missing, using the built-in passphrase: \"" + configFile.string() + "\"");
    return;
  }
  const auto config = engine::json::FromText<SaveConfig>(*text);
  if (!config || !IsValidKey(config->passphrase)) {
    engine::Log::Warning("Save config invalid, using the built-in passphrase: \"" + configFile.string() + "\"");
    return;
  }
  CurrentKey() = config->passphrase;
}

std::string EncryptionUtility::Encrypt(std::string_view plainText) {
  const std::string text = engine::Utf8::Sanitize(plainText);
  std::vector<std::uint8_t> bytes(text.begin(), text.end());
  Scramble(bytes);
  return engine::Base64::Encode(bytes);
}

std::optional<std::string> EncryptionUtility::Decrypt(std::string_view cipherText) {
  auto bytes = engine::Base64::Decode(cipherText);
  // Only bad Base64 fails here; a different key still yields text, just garbled.
  if (!bytes) return std::nullopt;
  Scramble(*bytes);
  return engine::Utf8::Sanitize(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace orvan
