/*
 * Turns the network settings text into a NetworkConfig that is complete whatever the text holds.
 * ReadNetworkConfig fetches the file and passes its text to ParseNetworkConfig, which starts from
 * the struct's defaults and overwrites a field only after its value passes the type and range
 * checks. Fields are judged one by one, so a bad port leaves a good address in force, and an
 * absent key keeps its default without a warning.
 */
#include "apps/zorp/network_config.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/net/wire/messages.h"

namespace zorp {

namespace {

constexpr size_t kMaxAddressBytes = 253;  // the longest host name

void Warn(const std::string& what) { engine::Log::Warning("Network config: " + what); }

// A host name or a numeric address: letters, digits, '.', '-', ':' (IPv6).
bool IsAddress(const std::string& text) {
  if (text.empty() || text.size() > kMaxAddressBytes) return false;
  // The cast matters: std::isalnum is undefined for a negative char, which a non-ASCII byte can
  // be.
  for (char c : text)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':')) return false;
  return true;
}

// Printable ASCII without spaces, within what a session request carries.
bool IsAppVersion(const std::string& text) {
  if (text.empty() || text.size() > engine::net::kMaxAppVersionBytes) return false;
  // Bytes above 127 fail whether char is signed (negative, so below the space) or unsigned (above
  // '~').
  for (char c : text)
    if (c <= ' ' || c > '~') return false;
  return true;
}

}  // namespace

NetworkConfig ParseNetworkConfig(std::string_view text) {
  NetworkConfig config;
  // With exceptions off, broken text gives a discarded value instead of throwing.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Warn("not a JSON object; using the defaults");
    return config;
  }
  if (auto it = root.find("serviceAddress"); it != root.end()) {
    if (it->is_string() && IsAddress(it->get<std::string>())) config.serviceAddress = it->get<std::string>();
    else Warn("\"serviceAddress\" must be a host name or address; using " + config.serviceAddress);
  }
  if (auto it = root.find("servicePort"); it != root.end()) {
    // Checked at 64 bits before narrowing: 65536 would otherwise wrap to port 0. 80.5 and "80" are
    // not integers and are refused too.
    if (it->is_number_integer() && it->get<int64_t>() >= 1 && it->get<int64_t>() <= 65535)
      config.servicePort = static_cast<uint16_t>(it->get<int64_t>());
    else Warn("\"servicePort\" must be a whole number from 1 to 65535; using " + std::to_string(config.servicePort));
  }
  if (auto it = root.find("websocketPort"); it != root.end()) {
    if (it->is_number_integer() && it->get<int64_t>() >= 0 && it->get<int64_t>() <= 65535)
      config.websocketPort = static_cast<uint16_t>(it->get<int64_t>());
    else Warn("\"websocketPort\" must be a whole number from 0 to 65535; using " + std::to_string(config.websocketPort));
  }
  if (auto it = root.find("appVersion"); it != root.end()) {
    if (it->is_string() && IsAppVersion(it->get<std::string>())) config.appVersion = it->get<std::string>();
    else Warn("\"appVersion\" must be 1 to 32 printable characters without spaces; using " + config.appVersion);
  }
  return config;
}

NetworkConfig ReadNetworkConfig(const std::filesystem::path& file) {
  const auto text = engine::FileSystem::ReadAllText(file);
  if (!text) {
    Warn("cannot read " + file.string() + "; using the defaults");
    return {};
  }
  return ParseNetworkConfig(*text);
}

}  // namespace zorp
