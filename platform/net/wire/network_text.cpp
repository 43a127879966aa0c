/*
 * Strips control characters from decoded text and shortens UTF-8 without splitting a character.
 */
#include "platform/net/wire/network_text.h"

#include "platform/engine/data/utf8.h"

namespace engine::net {

std::string CleanNetworkText(std::string_view text) {
  std::u32string kept = engine::Utf8::Decode(text);
  std::erase_if(kept, [](char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); });
  return engine::Utf8::Encode(kept);
}

void CutToBytes(std::string& text, size_t maxBytes) {
  if (text.size() <= maxBytes) return;
  // text[cut] is the first byte dropped; while it is a continuation byte, the cut moves back.
  size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
}

}  // namespace engine::net
