#include "game/match/session/room_name.h"

#include <locale.h>
#include <wctype.h>

#include "platform/engine/data/utf8.h"
#include "platform/net/client/session_names.h"

namespace zorp {

namespace {

// The C.UTF-8 character table knows every Unicode letter's case; it is opened once and never
// becomes the process's global locale, so nothing else changes behaviour.
locale_t UnicodeLocale() {
  static locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

char32_t Lower(char32_t c) {
  if (c < 0x80) return (c >= U'A' && c <= U'Z') ? c + 32 : c;
  if (locale_t locale = UnicodeLocale()) return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale));
  return c;
}

}  // namespace

std::string NormaliseRoomName(std::string_view typed) {
  std::u32string text = engine::Utf8::Decode(typed);
  for (char32_t& c : text) c = Lower(c);
  return engine::net::SanitizeSessionName(engine::Utf8::Encode(text));
}

}  // namespace zorp
