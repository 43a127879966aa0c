/*
 * Both NewGuid overloads fill 16 bytes, from CryptoRandom or the caller's source, and share
 * Format, which stamps the fixed bits and prints hex.
 */
#include "platform/engine/data/guid.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

std::string Format(std::array<std::uint8_t, 16> bytes) {
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  // Keeps the low six bits, so 0xFF becomes 0xBF and the first digit is 8, 9, a or b.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0x0F];
  }
  return out;
}

}  // namespace

std::string Guid::NewGuid() {
  std::array<std::uint8_t, 16> bytes{};
  CryptoRandom::Fill(bytes);
  return Format(bytes);
}

std::string Guid::NewGuid(RandomByteSource& source) {
  std::array<std::uint8_t, 16> bytes{};
  source.Fill(bytes);
  return Format(bytes);
}

}  // namespace engine
