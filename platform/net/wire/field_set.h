#pragma once
// A state blob as fields: some or all of an object's networked properties, each named by its slot
// (the property's position among the object's properties). Deltas carry the changed slots only;
// the service merges them into the full set it keeps for late joiners without knowing the types.
//
// Bytes: a slot bit set (7 slots per byte, low slot first; the top bit says another byte
// follows; a last byte of no slots only when it is the only one), then for each present slot in
// ascending order its length (LEB128 in its shortest form, at most 2 bytes) and its bytes. Every
// field set has exactly one spelling.
#include <cstdint>
#include <span>
#include <vector>

namespace engine::net {

inline constexpr size_t kMaxFields = 256;

struct Field {
  uint16_t slot = 0;
  std::vector<uint8_t> bytes;
  bool operator==(const Field&) const = default;
};

// Fields in ascending slot order, each slot at most once.
using FieldSet = std::vector<Field>;

// A field seen where it lies in the encoded bytes, valid as long as they are.
struct FieldView {
  uint16_t slot = 0;
  std::span<const uint8_t> bytes;
};

std::vector<uint8_t> EncodeFields(const FieldSet& fields);
// Appends the encoding of the fields `take(index)` selects to `out`: a set of those fields alone.
template <class Take>
void AppendFields(const FieldSet& fields, Take take, std::vector<uint8_t>& out);
// False (and `out` unspecified) unless the bytes are exactly one well-formed field set.
bool DecodeFields(std::span<const uint8_t> bytes, FieldSet& out);
// The same check, seeing the fields in place: nothing is copied and `out` keeps its memory.
bool DecodeFields(std::span<const uint8_t> bytes, std::vector<FieldView>& out);
// Writes `changes` over `into` (both ascending): the merged set holds every slot of either.
void MergeFields(FieldSet& into, const FieldSet& changes);
// The size EncodeFields would give, and the share of it one field of `byteCount` bytes takes.
size_t EncodedFieldsSize(const FieldSet& fields);
size_t EncodedFieldSize(size_t byteCount);

}  // namespace engine::net

namespace engine::net {

// One field's length and bytes (its slot goes in the set's bit set).
void AppendFieldBytes(std::span<const uint8_t> bytes, std::vector<uint8_t>& out);

template <class Take>
void AppendFields(const FieldSet& fields, Take take, std::vector<uint8_t>& out) {
  const size_t maskAt = out.size();
  size_t maskBytes = 1;
  for (size_t i = 0; i < fields.size(); ++i)
    if (take(i)) maskBytes = fields[i].slot / 7 + 1u;
  out.resize(maskAt + maskBytes, 0x80);
  out.back() = 0;
  for (size_t i = 0; i < fields.size(); ++i)
    if (take(i)) out[maskAt + fields[i].slot / 7] |= static_cast<uint8_t>(1u << (fields[i].slot % 7));
  for (size_t i = 0; i < fields.size(); ++i)
    if (take(i)) AppendFieldBytes(fields[i].bytes, out);
}

}  // namespace engine::net
