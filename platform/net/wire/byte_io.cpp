/*
 * Encodes and decodes the primitive values of the wire format, with multi-byte numbers sent lowest
 * byte first. Reads all pass through Take, which checks the remaining length and moves the
 * position, and a failure sticks, so later reads yield zero or empty values. Text, blobs and
 * counts start with a 16-bit length that is checked before anything is copied.
 */
#include "platform/net/wire/byte_io.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace engine::net {

void ByteWriter::F64(double v) {
  const uint64_t bits = std::bit_cast<uint64_t>(v);
  for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(bits >> (8 * i)));
}

void ByteWriter::Text(std::string_view text) {
  // The length prefix holds at most 65535, so longer text is cut to keep prefix and bytes in
  // agreement.
  const size_t n = text.size() > 0xFFFF ? 0xFFFF : text.size();
  U16(static_cast<uint16_t>(n));
  bytes_.insert(bytes_.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n));
}

void ByteWriter::Blob(std::span<const uint8_t> blob) {
  const size_t n = blob.size() > 0xFFFF ? 0xFFFF : blob.size();
  U16(static_cast<uint16_t>(n));
  bytes_.insert(bytes_.end(), blob.begin(), blob.begin() + static_cast<std::ptrdiff_t>(n));
}

bool ByteReader::Take(size_t n, const uint8_t*& out) {
  // The position never passes the end, so this subtraction cannot wrap, whereas adding `n` to the
  // position could.
  if (!ok_ || data_.size() - pos_ < n) {
    ok_ = false;
    return false;
  }
  out = data_.data() + pos_;
  pos_ += n;
  return true;
}

uint8_t ByteReader::U8() {
  const uint8_t* p;
  return Take(1, p) ? p[0] : 0;
}

bool ByteReader::Bool() {
  const uint8_t v = U8();
  if (v > 1) ok_ = false;
  return ok_ && v == 1;
}

uint16_t ByteReader::U16() {
  const uint8_t* p;
  if (!Take(2, p)) return 0;
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ByteReader::U32() {
  const uint8_t* p;
  if (!Take(4, p)) return 0;
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

float ByteReader::F32() {
  const float v = std::bit_cast<float>(U32());
  if (!std::isfinite(v)) {
    ok_ = false;
    return 0.0f;
  }
  return ok_ ? v : 0.0f;
}

double ByteReader::F64() {
  const uint8_t* p;
  if (!Take(8, p)) return 0.0;
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= uint64_t(p[i]) << (8 * i);
  const double v = std::bit_cast<double>(bits);
  if (!std::isfinite(v)) {
    ok_ = false;
    return 0.0;
  }
  return v;
}

void ByteReader::Text(size_t maxBytes, std::string& out) {
  const uint16_t n = U16();
  if (n > maxBytes) ok_ = false;
  const uint8_t* p;
  if (!ok_ || !Take(n, p)) return out.clear();
  out.assign(reinterpret_cast<const char*>(p), n);
}

void ByteReader::Blob(size_t maxBytes, std::vector<uint8_t>& out) {
  const uint16_t n = U16();
  if (n > maxBytes) ok_ = false;
  const uint8_t* p;
  if (!ok_ || !Take(n, p)) return out.clear();
  out.assign(p, p + n);
}

size_t ByteReader::Count(size_t max, size_t minItemBytes) {
  const uint16_t n = U16();
  // With 500 bytes left and items of at least 6, no more than 83 can follow, so a count of 100
  // fails even when `max` allows it.
  if (n > max || (minItemBytes > 0 && n > remaining() / minItemBytes)) ok_ = false;
  return ok_ ? n : 0;
}

}  // namespace engine::net
