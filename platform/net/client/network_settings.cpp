/*
 * Finds the current world's settings and keys networked templates by a hash of their name.
 */
#include "platform/net/client/network_settings.h"

#include "platform/engine/world_local.h"

namespace engine::net {
namespace {
const WorldLocal<NetworkSettings> gSettings;
}

NetworkSettings& NetworkSettings::Current() { return gSettings.Get(); }

uint32_t NetworkTemplateTable::IdOfName(const std::string& name) {
  uint32_t hash = 2166136261u;  // FNV-1a
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  // 0 is never handed out as an id.
  return hash == 0 ? 1 : hash;
}

uint32_t NetworkTemplateTable::Register(Template t) {
  const uint32_t id = IdOfName(t.name);
  // A second template with the same id replaces the first in place, so pointers from Find stay
  // valid.
  templates_[id] = std::move(t);
  return id;
}

const Template* NetworkTemplateTable::Find(uint32_t id) const {
  auto it = templates_.find(id);
  return it == templates_.end() ? nullptr : &it->second;
}

}  // namespace engine::net
