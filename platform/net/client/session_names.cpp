/*
 * Cleans and bounds session names and checks region codes against a fixed list, keeping no state
 * between calls.
 */
#include "platform/net/client/session_names.h"

#include <array>

#include "platform/net/wire/network_text.h"

namespace engine::net {

std::string SanitizeSessionName(std::string_view name) {
  const std::string kept = CleanNetworkText(name);
  const auto first = kept.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = kept.find_last_not_of(' ');
  std::string trimmed = kept.substr(first, last - first + 1);
  if (trimmed.size() <= kMaxSessionNameBytes) return trimmed;
  CutToBytes(trimmed, kMaxSessionNameBytes);
  // The cut can expose a space inside the name: 63 letters, a space and more text end in that
  // space after 64 bytes.
  const auto end = trimmed.find_last_not_of(' ');
  trimmed.resize(end == std::string::npos ? 0 : end + 1);
  return trimmed;
}

bool IsKnownRegion(std::string_view region) {
  static constexpr std::array<std::string_view, 6> kRegions = {"", "eu", "us", "usw", "sa", "asia"};
  for (auto r : kRegions)
    if (r == region) return true;
  return false;
}

}  // namespace engine::net
