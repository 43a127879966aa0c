#pragma once
// What the service keeps of one object's state: every field it has heard, each with the version
// (a per-object count of applied updates) in which it last changed, so that each member can be
// sent only what changed since the version it acked.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/net/wire/field_set.h"

namespace engine::net {

class StoredState {
 public:
  // Writes `changes` (ascending slots, each once) over the stored fields; false (nothing
  // changed) when the merged state would exceed `maxBytes` encoded. Fields whose bytes are
  // unchanged keep their version.
  bool Apply(std::span<const FieldView> changes, size_t maxBytes);
  // Encodes into `out` (replacing what it held) every field changed after `acked` (all of them
  // for 0). Nothing changed after `acked` exactly when version() <= acked.
  void EncodeSince(uint32_t acked, std::vector<uint8_t>& out) const;
  const FieldSet& fields() const { return fields_; }
  uint32_t version() const { return version_; }

 private:
  FieldSet fields_;
  std::vector<uint32_t> versions_;  // parallel to fields_
  uint32_t version_ = 0;
};

}  // namespace engine::net
