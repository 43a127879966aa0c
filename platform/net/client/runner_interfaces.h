#pragma once
// What the runner calls on the game: the runner callbacks and the object provider, both found
// as components on the runner's object.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/client/network_types.h"
#include "platform/net/wire/messages.h"

namespace engine {
class GameObject;
}

namespace engine::net {

class NetworkObject;
class NetworkRunner;

struct SessionInfo {
  bool isValid = false;
  std::string name;
  std::vector<SessionProperty> properties;
  int playerCount = 0;
  int maxPlayers = 0;
  bool isOpen = true;
  bool isVisible = true;

  std::optional<bool> Property(const std::string& key) const {
    for (const auto& p : properties)
      if (p.key == key) return p.value;
    return std::nullopt;
  }
};

// Every notification of the runner; all default to doing nothing.
class INetworkRunnerCallbacks {
 public:
  virtual ~INetworkRunnerCallbacks() = default;
  virtual void OnPlayerJoined(NetworkRunner&, PlayerRef) {}
  virtual void OnPlayerLeft(NetworkRunner&, PlayerRef) {}
  virtual void OnShutdown(NetworkRunner&, ShutdownReason) {}
  virtual void OnSessionListUpdated(NetworkRunner&, const std::vector<SessionInfo>&) {}
  virtual void OnConnectedToServer(NetworkRunner&) {}
  virtual void OnDisconnectedFromServer(NetworkRunner&) {}
  virtual void OnSceneLoadStart(NetworkRunner&) {}
  virtual void OnSceneLoadDone(NetworkRunner&) {}
};

enum class AcquireResult { Success, Failed, Retry };

struct AcquireContext {
  uint32_t templateId = 0;
  bool synchronous = true;
  bool dontDestroyOnLoad = false;
};

struct ReleaseContext {
  NetworkObject* object = nullptr;
  uint32_t templateId = 0;
  bool isBeingDestroyed = false;  // the object is going away anyway (its scene unloads)
};

// Makes and takes back the game objects of spawned network objects. An instance's root carries
// a NetworkObject.
class INetworkObjectProvider {
 public:
  virtual ~INetworkObjectProvider() = default;
  virtual AcquireResult AcquireTemplateInstance(NetworkRunner& runner, const AcquireContext& context,
                                                GameObject*& instance) = 0;
  virtual void ReleaseInstance(NetworkRunner& runner, const ReleaseContext& context) = 0;
};

// Hooks a network behaviour implements to hear of players coming and going.
class IPlayerJoined {
 public:
  virtual ~IPlayerJoined() = default;
  virtual void PlayerJoined(PlayerRef player) = 0;
};
class IPlayerLeft {
 public:
  virtual ~IPlayerLeft() = default;
  virtual void PlayerLeft(PlayerRef player) = 0;
};

}  // namespace engine::net
