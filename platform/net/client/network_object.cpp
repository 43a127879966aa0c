#include "platform/net/client/network_object.h"

#include "platform/net/client/network_runner.h"

namespace engine::net {

NetworkRunner* NetworkObject::Runner() const { return spawned_ ? runner_.Get() : nullptr; }

bool NetworkObject::HasStateAuthority() const {
  NetworkRunner* r = runner_.Get();
  return r && !stateAuthority_.IsNone() && r->LocalPlayer() == stateAuthority_;
}

bool NetworkObject::HasInputAuthority() const {
  NetworkRunner* r = runner_.Get();
  return r && !inputAuthority_.IsNone() && r->LocalPlayer() == inputAuthority_;
}

void NetworkObject::OnDestroy() {
  // Destroyed from outside the runner (its scene unloaded): the runner forgets it.
  if (spawned_) {
    if (NetworkRunner* r = runner_.Get()) r->ForgetDestroyed(*this);
  }
}

}  // namespace engine::net
