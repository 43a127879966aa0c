#pragma once
// Session names as the service stores them: cleaned like all networked text, surrounding spaces
// trimmed, and capped at kMaxSessionNameBytes without splitting a UTF-8 sequence.
#include <string>
#include <string_view>

namespace engine::net {

std::string SanitizeSessionName(std::string_view name);

// Regions the service partitions by; "" is the best region.
bool IsKnownRegion(std::string_view region);

}  // namespace engine::net
