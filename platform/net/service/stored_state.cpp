#include "platform/net/service/stored_state.h"

#include <algorithm>
#include <array>

namespace engine::net {

bool StoredState::Apply(std::span<const FieldView> changes, size_t maxBytes) {
  if (changes.size() > kMaxFields) return false;  // more than distinct slots can be
  // The common case, slots the state already holds, is written in place.
  std::array<uint16_t, kMaxFields> at;
  size_t held = 0;
  size_t size = EncodedFieldsSize(fields_);
  for (const FieldView& change : changes) {
    auto it = std::lower_bound(fields_.begin(), fields_.end(), change.slot,
                               [](const Field& f, uint16_t slot) { return f.slot < slot; });
    if (it == fields_.end() || it->slot != change.slot) break;
    size = size + EncodedFieldSize(change.bytes.size()) - EncodedFieldSize(it->bytes.size());
    at[held++] = static_cast<uint16_t>(it - fields_.begin());
  }
  if (held == changes.size()) {
    if (size > maxBytes) return false;
    bool changed = false;
    for (size_t i = 0; i < changes.size(); ++i) {
      Field& field = fields_[at[i]];
      if (std::ranges::equal(field.bytes, changes[i].bytes)) continue;
      if (!changed) ++version_;
      changed = true;
      field.bytes.assign(changes[i].bytes.begin(), changes[i].bytes.end());
      versions_[at[i]] = version_;
    }
    return true;
  }
  // New slots (an object's first state, rarely later): the set is built again.
  FieldSet added;
  for (const FieldView& change : changes) added.push_back({change.slot, {change.bytes.begin(), change.bytes.end()}});
  FieldSet merged = fields_;
  MergeFields(merged, added);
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

void StoredState::EncodeSince(uint32_t acked, std::vector<uint8_t>& out) const {
  out.clear();
  AppendFields(fields_, [&](size_t i) { return versions_[i] > acked; }, out);
}

}  // namespace engine::net
