/*
 * Reads the start of a file once and offers those bytes to one parser per format. Each parser
 * checks its own signature and gives no value for foreign or truncated data, so the first answer
 * is the result. No two signatures share a first byte, so the order of the parsers does not
 * matter.
 */
#include "platform/render/image_header.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine::render {

namespace {

// Enough for every header read here but a JPEG's, whose frame header may follow large segments.
constexpr std::size_t kHeaderBytes = 64 * 1024;

std::uint64_t Big16(const unsigned char* b) { return (std::uint64_t{b[0]} << 8) | b[1]; }
std::uint64_t Big32(const unsigned char* b) { return (Big16(b) << 16) | Big16(b + 2); }
std::uint64_t Little16(const unsigned char* b) { return (std::uint64_t{b[1]} << 8) | b[0]; }
std::uint32_t Little32(const unsigned char* b) { return static_cast<std::uint32_t>((Little16(b + 2) << 16) | Little16(b)); }

// Widened to 64 bits before negating, since the lowest 32-bit value has no positive counterpart:
// 0x80000000 gives 2147483648.
std::uint64_t Magnitude(std::uint32_t value) {
  const auto signedValue = static_cast<std::int32_t>(value);
  return signedValue < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(signedValue)) : value;
}

std::optional<DeclaredSize> Png(const std::vector<unsigned char>& d) {
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The 24 bytes cover the signature, the first chunk's length and type, and the two sizes at
  // offsets 16 and 20.
  if (d.size() < 24 || std::memcmp(d.data(), kSignature, 8) != 0 || std::memcmp(d.data() + 12, "IHDR", 4) != 0)
    return std::nullopt;
  return DeclaredSize{Big32(d.data() + 16), Big32(d.data() + 20)};
}

std::optional<DeclaredSize> Bmp(const std::vector<unsigned char>& d) {
  if (d.size() < 26 || d[0] != 'B' || d[1] != 'M') return std::nullopt;
  const std::uint32_t infoSize = Little32(d.data() + 14);
  if (infoSize == 12) return DeclaredSize{Little16(d.data() + 18), Little16(d.data() + 20)};  // the oldest header
  return DeclaredSize{Magnitude(Little32(d.data() + 18)), Magnitude(Little32(d.data() + 22))};  // rows may run down
}

std::optional<DeclaredSize> Gif(const std::vector<unsigned char>& d) {
  if (d.size() < 13 || (std::memcmp(d.data(), "GIF87a", 6) != 0 && std::memcmp(d.data(), "GIF89a", 6) != 0))
    return std::nullopt;
  DeclaredSize size{Little16(d.data() + 6), Little16(d.data() + 8)};
  std::size_t at = 13;
  // The low three bits give the table's size: 7 means 3 * 256 = 768 bytes, so the walk starts at
  // 781.
  if (d[10] & 0x80) at += 3u * (1u << ((d[10] & 0x07) + 1));  // the global colour table
  // The first frame may declare more than the screen: walk the extensions to its descriptor.
  while (at < d.size()) {
    if (d[at] == 0x2C) {
      if (at + 9 > d.size()) return std::nullopt;
      size.width = std::max(size.width, Little16(d.data() + at + 5));
      size.height = std::max(size.height, Little16(d.data() + at + 7));
      return size;
    }
    if (d[at] != 0x21 || at + 2 > d.size()) return std::nullopt;
    // Steps over the introducer and label, then over sub-blocks, each led by its length byte, up
    // to the zero that ends them. A length of 4 advances by 5.
    at += 2;
    while (at < d.size() && d[at] != 0) at += d[at] + 1u;
    ++at;
  }
  return std::nullopt;
}

std::optional<DeclaredSize> Jpeg(const std::vector<unsigned char>& d) {
  if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= d.size()) {
    if (d[at] != 0xFF) return std::nullopt;
    const unsigned char marker = d[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const std::size_t length = Big16(d.data() + at + 2);
    // The markers 0xC4, 0xC8 and 0xCC lie in the frame header range but do not start a frame, so
    // they are skipped like other segments.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (at + 9 > d.size()) return std::nullopt;
      // A frame header stores the height before the width.
      return DeclaredSize{Big16(d.data() + at + 7), Big16(d.data() + at + 5)};
    }
    // The length counts its own two bytes but not the marker: 16 moves on by 18. Anything below 2
    // is malformed.
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<DeclaredSize> ReadDeclaredSize(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::vector<unsigned char> head(kHeaderBytes);
  file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
  // Short files fill only part of the buffer; trimming it lets the parsers' size checks see the
  // bytes really read.
  head.resize(static_cast<std::size_t>(file.gcount()));
  for (auto read : {Png, Bmp, Gif, Jpeg})
    if (auto size = read(head)) return size;
  return std::nullopt;
}

}  // namespace engine::render
