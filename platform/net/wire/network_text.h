#pragma once
// The one rule for text that arrives from the network (session names, property keys, networked
// strings): decoded as UTF-8 with every ill-formed part replaced by U+FFFD, and every control
// character (C0, DEL, C1) dropped, so logs, lists and labels never see escapes or broken bytes.
#include <string>
#include <string_view>

namespace engine::net {

std::string CleanNetworkText(std::string_view text);

}  // namespace engine::net
