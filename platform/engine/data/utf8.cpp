#include "platform/engine/data/utf8.h"

#include <cstdint>

namespace engine {
namespace {

void Append(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Utf8::kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Lead byte -> sequence length (0: never a lead byte) and the allowed range of the second byte,
// which is where overlongs, surrogates and values above U+10FFFF are ruled out.
struct LeadInfo {
  int length;
  std::uint8_t secondMin;
  std::uint8_t secondMax;
};

LeadInfo InfoOf(std::uint8_t lead) {
  if (lead < 0x80) return {1, 0, 0};
  if (lead < 0xC2) return {0, 0, 0};  // continuation bytes and overlong lead bytes C0, C1
  if (lead < 0xE0) return {2, 0x80, 0xBF};
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead < 0xF0) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead < 0xF4) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

std::string Utf8::Encode(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t c : codePoints) Append(out, c);
  return out;
}

std::u32string Utf8::Decode(std::string_view bytes) {
  std::u32string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<std::uint8_t>(bytes[i]);
    const LeadInfo info = InfoOf(lead);
    if (info.length == 1) {
      out += static_cast<char32_t>(lead);
      ++i;
      continue;
    }
    if (info.length == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    char32_t c = lead & (0x7F >> info.length);
    int taken = 1;
    for (; taken < info.length && i + taken < bytes.size(); ++taken) {
      const auto b = static_cast<std::uint8_t>(bytes[i + taken]);
      const bool fits = taken == 1 ? (b >= info.secondMin && b <= info.secondMax) : (b >= 0x80 && b <= 0xBF);
      if (!fits) break;
      c = (c << 6) | (b & 0x3F);
    }
    // A complete sequence is one character; otherwise the valid prefix is one replacement.
    out += taken == info.length ? c : kReplacement;
    i += taken;
  }
  return out;
}

std::string Utf8::Sanitize(std::string_view bytes) { return Encode(Decode(bytes)); }

}  // namespace engine
