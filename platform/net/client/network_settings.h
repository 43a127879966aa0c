#pragma once
// Per-world settings of the networking library: region, app version, where the session service
// is, which transport to use, the table of networked templates and the physics step hook.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/templates.h"
#include "platform/net/client/session_client.h"
#include "platform/net/service/service_config.h"
#include "platform/net/transport/transport.h"

namespace engine::net {

// Networked templates by id. The id is a hash of the template's name, so every peer that
// registers the same names agrees on the ids without exchanging them.
class NetworkTemplateTable {
 public:
  static uint32_t IdOfName(const std::string& name);

  uint32_t Register(Template t);
  const Template* Find(uint32_t id) const;
  void InstanceCreated(uint32_t id) { ++instances_[id]; }
  void InstanceReleased(uint32_t id) {
    if (instances_[id] > 0) --instances_[id];
  }
  int InstanceCount(uint32_t id) const {
    auto it = instances_.find(id);
    return it == instances_.end() ? 0 : it->second;
  }

 private:
  std::map<uint32_t, Template> templates_;
  std::map<uint32_t, int> instances_;
};

struct NetworkSettings {
  std::string fixedRegion;  // "" = best region
  std::string appVersion = "1";
  std::string serviceHost = "127.0.0.1";
  uint16_t servicePort = kDefaultServicePort;
  ClientTimeouts timeouts;
  // Runs before a runner first reaches for the service: the game hosts the service here again
  // when the copy of the game that hosted it has closed.
  std::function<void()> beforeConnect;
  // Makes the transport of each new runner; empty means ENet.
  std::function<std::unique_ptr<Transport>()> transportFactory;
  NetworkTemplateTable templates;
  // Runs after the network tick hooks of every tick, with the tick length: the physics step
  // attaches here so it always sees the state the tick just wrote.
  std::function<void(float)> physicsStep;

  // The current world's settings.
  static NetworkSettings& Current();
};

}  // namespace engine::net
