#pragma once
// The one rule for text that arrives from the network (session names, property keys, networked
// strings): decoded as UTF-8 with every ill-formed part replaced by U+FFFD, and every control
// character (C0, DEL, C1) dropped, so logs, lists and labels never see escapes or broken bytes.
#include <string>
#include <string_view>

namespace engine::net {

std::string CleanNetworkText(std::string_view text);

// Shortens well-formed UTF-8 to at most maxBytes, cutting at the start of a character. Cleaning
// can lengthen text (one bad byte becomes the three of U+FFFD), so cleaned text that goes back
// on the wire under a byte bound is cut again.
void CutToBytes(std::string& text, size_t maxBytes);

}  // namespace engine::net
