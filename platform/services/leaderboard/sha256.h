#pragma once
// SHA-256 (FIPS 180-4), for storing hashes of access and refresh tokens instead of the tokens.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::leaderboard {

std::array<std::uint8_t, 32> Sha256(std::string_view bytes);
// Lower-case hex of the digest.
std::string Sha256Hex(std::string_view bytes);

}  // namespace engine::leaderboard
