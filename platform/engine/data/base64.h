#pragma once
// Base64 with the standard alphabet (A-Z a-z 0-9 + /) and "=" padding, on one line.
//
// Decoding is strict because its input comes from files a user can edit: any character outside
// the alphabet (whitespace and line breaks included), a length that is not a multiple of four,
// misplaced or excess padding, or non-zero bits after the last full byte all fail the decode.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Base64 {
 public:
  static std::string Encode(std::span<const std::uint8_t> bytes);
  static std::string Encode(std::string_view bytes);
  static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};

}  // namespace engine
