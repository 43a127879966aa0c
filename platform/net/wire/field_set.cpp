/*
 * Converts field sets to and from their compact bytes and merges changed fields into a fuller set.
 * Encoding sizes the buffer first, then writes the slot mask followed by the fields. Decoding
 * reads the whole mask into a slot list before walking the lengths, because the fields themselves
 * carry no slot numbers. The owning decoder runs the view decoder and copies its results.
 */
#include "platform/net/wire/field_set.h"

#include <array>

namespace engine::net {
namespace {

constexpr size_t kMaxFieldBytes = 0x3FFF;  // two LEB128 bytes

// Relies on ascending order: the last field has the highest slot. Slot 9 needs 9 / 7 + 1 = 2
// bytes; an empty set still needs one.
size_t MaskBytes(const FieldSet& fields) { return fields.empty() ? 1 : fields.back().slot / 7 + 1; }

}  // namespace

size_t EncodedFieldSize(size_t byteCount) { return (byteCount < 0x80 ? 1 : 2) + byteCount; }

size_t EncodedFieldsSize(const FieldSet& fields) {
  size_t n = MaskBytes(fields);
  for (const Field& f : fields) n += EncodedFieldSize(f.bytes.size());
  return n;
}

void AppendFieldBytes(std::span<const uint8_t> bytes, std::vector<uint8_t>& out) {
  const size_t n = bytes.size() > kMaxFieldBytes ? kMaxFieldBytes : bytes.size();
  if (n < 0x80) {
    out.push_back(static_cast<uint8_t>(n));
  } else {
    // Low seven bits first: a length of 300 is written as 0xAC, 0x02.
    out.push_back(static_cast<uint8_t>(0x80 | (n & 0x7F)));
    out.push_back(static_cast<uint8_t>(n >> 7));
  }
  out.insert(out.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
}

std::vector<uint8_t> EncodeFields(const FieldSet& fields) {
  std::vector<uint8_t> out;
  out.reserve(EncodedFieldsSize(fields));
  AppendFields(fields, [](size_t) { return true; }, out);
  return out;
}

bool DecodeFields(std::span<const uint8_t> bytes, std::vector<FieldView>& out) {
  out.clear();
  size_t pos = 0;
  std::array<uint16_t, kMaxFields> slots;
  size_t slotCount = 0;
  for (size_t maskByte = 0;; ++maskByte) {
    if (pos >= bytes.size() || maskByte * 7 >= kMaxFields) return false;
    const uint8_t m = bytes[pos++];
    if (maskByte > 0 && (m & 0x7F) == 0 && !(m & 0x80)) return false;  // one spelling: no empty tail
    for (unsigned bit = 0; bit < 7; ++bit) {
      const size_t slot = maskByte * 7 + bit;
      if (!(m & (1u << bit))) continue;
      // Mask byte 36 starts at slot 252, so its top three slot bits would pass the limit of 256
      // and overrun `slots`.
      if (slot >= kMaxFields) return false;
      slots[slotCount++] = static_cast<uint16_t>(slot);
    }
    if (!(m & 0x80)) break;
  }
  for (size_t i = 0; i < slotCount; ++i) {
    if (pos >= bytes.size()) return false;
    size_t n = bytes[pos++];
    if (n & 0x80) {
      if (pos >= bytes.size() || bytes[pos] & 0x80 || bytes[pos] == 0) return false;  // shortest form only
      n = (n & 0x7F) | static_cast<size_t>(bytes[pos++]) << 7;
    }
    // Comparing with the remaining count avoids an overflow that pos + n could have.
    if (bytes.size() - pos < n) return false;
    out.push_back({slots[i], bytes.subspan(pos, n)});
    pos += n;
  }
  return pos == bytes.size();
}

bool DecodeFields(std::span<const uint8_t> bytes, FieldSet& out) {
  std::vector<FieldView> views;
  const bool ok = DecodeFields(bytes, views);
  out.clear();
  // The views point into `bytes`, so each field is copied; after a failure these are the fields
  // read before it.
  for (const FieldView& v : views) out.push_back({v.slot, std::vector<uint8_t>(v.bytes.begin(), v.bytes.end())});
  return ok;
}

void MergeFields(FieldSet& into, const FieldSet& changes) {
  FieldSet merged;
  merged.reserve(into.size() + changes.size());
  size_t i = 0, j = 0;
  while (i < into.size() || j < changes.size()) {
    if (j == changes.size() || (i < into.size() && into[i].slot < changes[j].slot)) {
      merged.push_back(std::move(into[i++]));
    } else {
      // On equal slots the old field is skipped and the change takes its place.
      if (i < into.size() && into[i].slot == changes[j].slot) ++i;
      merged.push_back(changes[j++]);
    }
  }
  into = std::move(merged);
}

}  // namespace engine::net
