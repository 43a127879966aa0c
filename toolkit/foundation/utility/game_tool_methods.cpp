/*
 * Backs the header's range checks and shuffles; the shuffles take their bytes and seeds from the
 * cryptographic source.
 */
#include "toolkit/foundation/utility/game_tool_methods.h"

#include <array>
#include <cmath>

namespace orvan {

float GameToolMethods::Difference(engine::Vector2 v) { return std::fabs(v.y - v.x); }

bool GameToolMethods::InRange(engine::Vector2 v, float val) { return v.x <= val && val <= v.y; }

int GameToolMethods::DrawCryptoByte() {
  std::array<std::uint8_t, 1> byte{};
  engine::CryptoRandom::Fill(byte);
  return byte[0];
}

std::uint64_t GameToolMethods::FreshSeed() {
  std::array<std::uint8_t, 8> bytes{};
  engine::CryptoRandom::Fill(bytes);
  std::uint64_t seed = 0;
  // Packs the bytes with the first one highest: after 0x01 and 0x02 the seed is 0x0102.
  for (std::uint8_t b : bytes) seed = (seed << 8) | b;
  return seed;
}

}  // namespace orvan
