#pragma once
// Room names as players type them: two players who type the same name in any letter case, with
// stray spaces around it, ask for the same session.
#include <string>
#include <string_view>

namespace zorp {

// Lower case by Unicode's simple case mapping, control characters removed, trimmed, and capped
// at the service's name length without splitting a character.
std::string NormaliseRoomName(std::string_view typed);

}  // namespace zorp
