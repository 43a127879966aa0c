#pragma once
// Session names as the service stores them: cleaned like all networked text, surrounding spaces
// trimmed, and capped at kMaxSessionNameBytes without splitting a UTF-8 sequence.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::net {

// The longest session name the service keeps, in bytes of UTF-8.
inline constexpr size_t kMaxSessionNameBytes = 64;

std::string SanitizeSessionName(std::string_view name);

// Regions the service partitions by; "" is the best region.
bool IsKnownRegion(std::string_view region);

}  // namespace engine::net
