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

std::vector<uint8_t> EncodeFields(const FieldSet& fields);
// False (and `out` unspecified) unless the bytes are exactly one well-formed field set.
bool DecodeFields(std::span<const uint8_t> bytes, FieldSet& out);
// Writes `changes` over `into` (both ascending): the merged set holds every slot of either.
void MergeFields(FieldSet& into, const FieldSet& changes);
// The size EncodeFields would give, and the share of it one field of `byteCount` bytes takes.
size_t EncodedFieldsSize(const FieldSet& fields);
size_t EncodedFieldSize(size_t byteCount);

}  // namespace engine::net
