#include "platform/net/service/stored_state.h"

namespace engine::net {

bool StoredState::Apply(const FieldSet& changes, size_t maxBytes) {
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
