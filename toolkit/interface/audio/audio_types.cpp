/*
 * Generates, tests and prints the random 128-bit ids that tell voices apart.
 */
#include "toolkit/interface/audio/audio_types.h"

#include <algorithm>

namespace orvan {

SoundId SoundId::New(engine::Random& random) {
  SoundId id;
  for (size_t i = 0; i < id.bytes.size(); i += 4) {
    const uint32_t word = random.NextUInt();
    // Lowest byte first: the word 0x11223344 is stored as 44 33 22 11.
    for (size_t b = 0; b < 4; ++b) id.bytes[i + b] = static_cast<uint8_t>(word >> (8 * b));
  }
  // These two steps fix six bits, which leaves 122 random ones and means a new id is never all
  // zero.
  id.bytes[6] = static_cast<uint8_t>((id.bytes[6] & 0x0F) | 0x40);  // version 4
  id.bytes[8] = static_cast<uint8_t>((id.bytes[8] & 0x3F) | 0x80);  // variant 1
  return id;
}

bool SoundId::IsZero() const {
  return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; });
}

std::string SoundId::ToString() const {
  static const char* kHex = "0123456789abcdef";
  std::string text;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Each byte gives two digits, so the dashes fall after 8, 12, 16 and 20 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0F]);
  }
  return text;
}

}  // namespace orvan
