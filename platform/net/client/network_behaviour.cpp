/*
 * Connects behaviours, their networked properties and their remote calls to the NetworkObject
 * above them. That object's spawned and shut-down flags decide whether a property or call may be
 * used: before spawn it throws, after shutdown it warns. Properties are compared in their encoded
 * form to detect changes for the render callback. Calls are checked against this peer's roles,
 * then run here, queued on the runner, or both.
 */
#include "platform/net/client/network_behaviour.h"

#include "platform/engine/game_object.h"
#include "platform/net/client/network_runner.h"

namespace engine::net {

NetworkObject& NetworkBehaviour::Object() const {
  // A found object is cached; a miss is not, so the search repeats on the next call.
  if (!object_) object_ = GetComponentInParent<NetworkObject>(true);
  if (!object_) throw std::logic_error("network behaviour '" + name() + "' has no network object");
  return *object_;
}

NetworkRunner* NetworkBehaviour::Runner() const { return Object().Runner(); }

NetworkBehaviourId NetworkBehaviour::Id() const {
  const NetworkObject& o = Object();
  if (!o.IsSpawned()) return NetworkBehaviourId::None();
  return {o.Id(), index_};
}

bool NetworkBehaviour::IsSpawned() const {
  // Asks without throwing when there is no network object, unlike Object().
  NetworkObject* o = object_ ? object_ : GetComponentInParent<NetworkObject>(true);
  return o && o->IsSpawned();
}

// --- properties ---

bool NetworkedBase::AfterShutdown() const {
  const NetworkObject& o = owner_->Object();
  return !o.spawned_ && o.runnerShutDown_;
}

void NetworkedBase::CheckAccess(bool writing) const {
  const NetworkObject& o = owner_->Object();
  if (o.spawned_) return;
  // Returning here lets late reads still get the last value; Set and SetAt then test AfterShutdown
  // and drop the write.
  if (o.runnerShutDown_) {
    Log::Warning(std::string("networked property ") + (writing ? "written" : "read") + " after the runner shut down");
    return;
  }
  throw std::logic_error("networked property of '" + owner_->name() + "' used before spawn");
}

const std::vector<uint8_t>& NetworkedBase::Encoded() const {
  // One buffer per thread, shared by all properties, so a caller that needs the bytes for longer
  // must copy them.
  static thread_local ByteWriter scratch;
  scratch.Clear();
  Write(scratch);
  return scratch.bytes();
}

void NetworkedBase::MarkRendered() {
  // Without this, the first render step after spawn could report the starting value as a change.
  const std::vector<uint8_t>& now = Encoded();
  lastRendered_.assign(now.begin(), now.end());
}

void NetworkedBase::RenderStep() {
  const std::vector<uint8_t>& now = Encoded();
  if (now == lastRendered_) return;
  // Stored before the callback, which may change the property or reuse the shared buffer. If a
  // change from 3 to 5 makes the callback set 6, the next step compares 6 with 5 and fires again.
  lastRendered_.assign(now.begin(), now.end());
  if (onChanged_) onChanged_();
}

// --- calls ---

size_t RemoteCallBase::Index() const {
  const auto& calls = owner_->calls_;
  // The position matches declaration order, because each call adds itself to the list when
  // constructed.
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i] == this) return i;
  return 0;
}

void RemoteCallBase::Dispatch(const std::vector<uint8_t>& arguments,
                              const std::function<void(const RpcInfo&)>& runLocal) {
  NetworkObject& object = owner_->Object();
  if (!object.spawned_) {
    if (object.runnerShutDown_) {
      Log::Warning("remote call after the runner shut down");
      return;
    }
    throw std::logic_error("remote call of '" + owner_->name() + "' before spawn");
  }
  NetworkRunner* runner = object.runner_.Get();
  // Scene objects spawn while the session is still starting: their calls wait in the outbox.
  if (!runner || runner->IsShutdown()) {
    Log::Warning("remote call after the runner shut down");
    return;
  }
  uint8_t roles = 0;
  if (object.HasStateAuthority()) roles |= kSourceStateAuthority;
  if (object.HasInputAuthority()) roles |= kSourceInputAuthority;
  // A peer can hold both authorities at once, but counts as a proxy only when it holds neither.
  if (!object.HasStateAuthority() && !object.HasInputAuthority()) roles |= kSourceProxies;
  if ((roles & sources_) == 0) {
    Log::Warning("remote call of '" + owner_->name() + "' is not allowed from this peer");
    return;
  }
  const RpcInfo info{runner->LocalPlayer(), runner->Tick(), true};
  const bool toAll = target_ == CallTarget::All;
  // A call to All runs here and is also sent. For any other target exactly one happens: the state
  // authority runs it locally, and other peers only send it.
  if (toAll || object.HasStateAuthority()) runner->RunLocalCall([&] { runLocal(info); });
  if (toAll || !object.HasStateAuthority()) {
    RemoteCallMsg call;
    call.objectId = object.id_.raw;
    call.behaviourIndex = static_cast<uint8_t>(owner_->index_);
    call.callIndex = static_cast<uint8_t>(Index());
    call.target = target_;
    // A peer with both authorities making a call open only to the state authority sends just that
    // one role.
    call.sources = roles & sources_;  // the roles it calls in; the service checks it holds them
    call.tick = static_cast<uint32_t>(runner->Tick());
    call.arguments = arguments;
    if (call.arguments.size() > kMaxCallArgumentBytes) {
      Log::Error("remote call arguments too large");
      return;
    }
    runner->QueueCall(std::move(call));
  }
}

}  // namespace engine::net
