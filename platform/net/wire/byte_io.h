#pragma once
// Little-endian writer and bounds-checked reader for the wire format.
//
// The reader never reads past its span: a short or oversized field marks it failed and every
// later read returns zero, so a decoder checks `ok()` once at the end instead of after each field.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::net {

class ByteWriter {
 public:
  // Little-endian. The fixed-width writes are inline: every networked value's change check
  // encodes through them each frame.
  void U8(uint8_t v) { bytes_.push_back(v); }
  void Bool(bool v) { U8(v ? 1 : 0); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
  void F64(double v);
  // Text and blobs carry a 16-bit length; callers keep them within the field's cap.
  void Text(std::string_view text);
  void Blob(std::span<const uint8_t> blob);
  void Raw(std::span<const uint8_t> raw) { bytes_.insert(bytes_.end(), raw.begin(), raw.end()); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }
  size_t size() const { return bytes_.size(); }
  // Starts over and keeps the memory: a writer reused for every message allocates only while
  // it grows to the largest one.
  void Clear() { bytes_.clear(); }

 private:
  std::vector<uint8_t> bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data) : data_(data) {}

  uint8_t U8();
  bool Bool();  // only 0 or 1 are valid
  uint16_t U16();
  uint32_t U32();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  float F32();   // non-finite values fail the read
  double F64();  // non-finite values fail the read
  // Text and blobs are read into `out`, reusing its memory; a failed read leaves it empty.
  void Text(size_t maxBytes, std::string& out);
  void Blob(size_t maxBytes, std::vector<uint8_t>& out);
  // A count that must not exceed `max`; each counted item needs at least `minItemBytes` bytes, so a
  // hostile count cannot make the decoder reserve more than the message could hold.
  size_t Count(size_t max, size_t minItemBytes);

  bool ok() const { return ok_; }
  bool AtEnd() const { return pos_ == data_.size(); }
  size_t remaining() const { return ok_ ? data_.size() - pos_ : 0; }
  void Fail() { ok_ = false; }

 private:
  bool Take(size_t n, const uint8_t*& out);

  std::span<const uint8_t> data_;
  size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace engine::net
