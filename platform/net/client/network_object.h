#pragma once
// NetworkObject: the component that makes a game object one object of the session, with an id,
// a state authority (whose writes replicate) and an input authority.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/net/client/network_types.h"

namespace engine::net {

class NetworkBehaviour;
class NetworkRunner;

class NetworkObject : public Component {
 public:
  NetworkId Id() const { return id_; }
  PlayerRef StateAuthority() const { return stateAuthority_; }
  PlayerRef InputAuthority() const { return inputAuthority_; }
  bool HasStateAuthority() const;
  bool HasInputAuthority() const;
  // A copy whose state another peer writes.
  bool IsProxy() const { return !HasStateAuthority(); }
  bool IsSpawned() const { return spawned_; }
  bool IsSceneObject() const { return sceneObject_; }
  uint32_t TemplateId() const { return templateId_; }
  // The tick of the newest state applied to this copy (the spawn's tick at first); -1 before any.
  int32_t StateTick() const { return lastStateTick_; }
  // The runner this object is spawned on; null when not spawned.
  NetworkRunner* Runner() const;
  // The object's behaviours in hierarchy order; a behaviour's index here is its id on the wire.
  const std::vector<NetworkBehaviour*>& Behaviours() const { return behaviours_; }

 protected:
  void OnDestroy() override;

 private:
  friend class NetworkRunner;
  friend class NetworkBehaviour;
  friend class NetworkedBase;
  friend class RemoteCallBase;

  NetworkId id_;
  PlayerRef stateAuthority_;
  PlayerRef inputAuthority_;
  uint32_t templateId_ = 0;
  bool spawned_ = false;
  bool sceneObject_ = false;
  bool runnerShutDown_ = false;  // access after the runner ended only warns
  Ref<NetworkRunner> runner_;
  std::vector<NetworkBehaviour*> behaviours_;
  int32_t lastStateTick_ = -1;
  uint32_t lastStateSequence_ = 0;  // a copy: the newest state message from the service applied
  bool announced_ = false;  // its spawn has gone to the service
  // The state authority: each property's last sent encoding and the message it changed in.
  std::vector<std::vector<uint8_t>> sentFields_;
  std::vector<uint32_t> fieldVersions_;
  // A copy: the authority's values as last received, which overwrite local writes.
  std::vector<std::vector<uint8_t>> receivedFields_;
};

}  // namespace engine::net
