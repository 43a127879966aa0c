#include "platform/net/service/stored_state.h"

#include <algorithm>

namespace engine::net {

bool StoredState::Apply(const FieldSet& changes, size_t maxBytes) {
  // The common case, slots the state already holds, is written in place.
  std::vector<size_t> at;
  at.reserve(changes.size());
  size_t size = EncodedFieldsSize(fields_);
  for (const Field& change : changes) {
    auto it = std::lower_bound(fields_.begin(), fields_.end(), change.slot,
                               [](const Field& f, uint16_t slot) { return f.slot < slot; });
    if (it == fields_.end() || it->slot != change.slot) break;
    size = size + EncodedFieldSize(change.bytes.size()) - EncodedFieldSize(it->bytes.size());
    at.push_back(static_cast<size_t>(it - fields_.begin()));
  }
  if (at.size() == changes.size()) {
    if (size > maxBytes) return false;
    bool changed = false;
    for (size_t i = 0; i < changes.size(); ++i) {
      Field& field = fields_[at[i]];
      if (field.bytes == changes[i].bytes) continue;
      if (!changed) ++version_;
      changed = true;
      field.bytes = changes[i].bytes;
      versions_[at[i]] = version_;
    }
    return true;
  }
  FieldSet merged = fields_;
  MergeFields(merged, changes);
  if (EncodedFieldsSize(merged) > maxBytes) return false;
  const uint32_t version = version_ + 1;
  std::vector<uint32_t> versions(merged.size(), version);
  bool changed = false;
  // Both lists ascend by slot: walk the old one alongside to keep unchanged fields' versions.
  size_t old = 0;
  for (size_t i = 0; i < merged.size(); ++i) {
    while (old < fields_.size() && fields_[old].slot < merged[i].slot) ++old;
    if (old < fields_.size() && fields_[old] == merged[i]) versions[i] = versions_[old];
    else changed = true;
  }
  fields_ = std::move(merged);
  versions_ = std::move(versions);
  if (changed) version_ = version;
  return true;
}

FieldSet StoredState::Since(uint32_t acked) const {
  FieldSet out;
  for (size_t i = 0; i < fields_.size(); ++i)
    if (versions_[i] > acked) out.push_back(fields_[i]);
  return out;
}

}  // namespace engine::net
