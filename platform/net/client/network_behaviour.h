#pragma once
// NetworkBehaviour: a component of a network object with networked properties, remote calls and
// the hooks the runner calls (spawned, despawned, every network tick, the render step).
//
// Properties and calls are members declared in order; the declaration order is their number on
// the wire, so every peer must build the same class:
//
//   class Puck : public NetworkBehaviour {
//     Networked<int> food{this, 0, &Puck::OnFoodChanged};
//     RemoteCall<Vector3, float> RpcBounce{this, kSourceAny, CallTarget::StateAuthority, &Puck::Bounce};
//   };
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <vector>

#include "platform/engine/base/log.h"
#include "platform/engine/component.h"
#include "platform/net/client/net_codec.h"
#include "platform/net/client/network_object.h"
#include "platform/net/client/remote_calls.h"

namespace engine::net {

class NetworkedBase;
class RemoteCallBase;

class NetworkBehaviour : public Component {
 public:
  // The network object on this object or its nearest parent; throws when there is none.
  NetworkObject& Object() const;
  NetworkRunner* Runner() const;
  NetworkBehaviourId Id() const;
  bool HasStateAuthority() const { return Object().HasStateAuthority(); }
  bool HasInputAuthority() const { return Object().HasInputAuthority(); }
  bool IsProxy() const { return Object().IsProxy(); }
  bool IsSpawned() const;

  virtual void Spawned() {}
  virtual void Despawned(NetworkRunner& /*runner*/, bool /*hasState*/) {}
  virtual void FixedUpdateNetwork() {}
  virtual void Render() {}
  // On the state authority, just before its properties are read for sending (after the tick's
  // behaviours and physics): the place to copy engine state into networked values.
  virtual void BeforeStateSent() {}

 private:
  friend class NetworkRunner;
  friend class NetworkedBase;
  friend class RemoteCallBase;

  std::vector<NetworkedBase*> properties_;
  std::vector<RemoteCallBase*> calls_;
  mutable NetworkObject* object_ = nullptr;
  int32_t index_ = 0;
};

// --- networked properties ---------------------------------------------------------------------

class NetworkedBase {
 public:
  explicit NetworkedBase(NetworkBehaviour* owner) : owner_(owner) { owner->properties_.push_back(this); }
  virtual ~NetworkedBase() = default;
  NetworkedBase(const NetworkedBase&) = delete;
  NetworkedBase& operator=(const NetworkedBase&) = delete;

  virtual void Write(ByteWriter& w) const = 0;
  virtual void Read(ByteReader& r) = 0;
  virtual void ResetToDefault() = 0;
  // The value as it goes on the wire, written into one buffer that every property reuses: valid
  // until the next call. Change checks compare it in place instead of allocating a copy.
  const std::vector<uint8_t>& Encoded() const;

  // Remembers the current value as the one last shown, without a callback (at spawn).
  void MarkRendered();
  // The render step: the change callback runs when the value differs from the last render's.
  void RenderStep();

 protected:
  // Reading before spawn is a programming error; after the runner ended it only warns.
  void CheckAccess(bool writing) const;
  bool AfterShutdown() const;

  NetworkBehaviour* owner_;
  std::function<void()> onChanged_;
  std::vector<uint8_t> lastRendered_;
};

template <class T>
class Networked final : public NetworkedBase {
 public:
  Networked(NetworkBehaviour* owner, T spawnDefault = T{}) : NetworkedBase(owner), default_(spawnDefault), value_(spawnDefault) {}
  template <class Owner>
  Networked(Owner* owner, T spawnDefault, void (Owner::*onChanged)())
      : NetworkedBase(owner), default_(spawnDefault), value_(spawnDefault) {
    onChanged_ = [owner, onChanged] { (owner->*onChanged)(); };
  }

  T Get() const {
    CheckAccess(false);
    return value_;
  }
  operator T() const { return Get(); }
  // A write on the state authority replicates; anywhere else it is local until overwritten.
  void Set(T value) {
    CheckAccess(true);
    if (AfterShutdown()) return;
    value_ = std::move(value);
  }
  Networked& operator=(T value) {
    Set(std::move(value));
    return *this;
  }
  // Element access for networked arrays.
  template <class U = T>
  auto GetAt(size_t i) const -> decltype(std::declval<const U&>()[i]) {
    CheckAccess(false);
    return value_[i];
  }
  template <class V, class U = T>
  auto SetAt(size_t i, V item) -> decltype(std::declval<U&>()[i] = item, void()) {
    CheckAccess(true);
    if (AfterShutdown()) return;
    value_[i] = std::move(item);
  }

  void Write(ByteWriter& w) const override { NetWrite(w, value_); }
  void Read(ByteReader& r) override { NetRead(r, value_); }
  void ResetToDefault() override { value_ = default_; }

 private:
  T default_;
  T value_;
};

// --- remote calls -----------------------------------------------------------------------------

class RemoteCallBase {
 public:
  RemoteCallBase(NetworkBehaviour* owner, uint8_t sources, CallTarget target)
      : owner_(owner), sources_(sources), target_(target) {
    owner->calls_.push_back(this);
  }
  virtual ~RemoteCallBase() = default;
  RemoteCallBase(const RemoteCallBase&) = delete;
  RemoteCallBase& operator=(const RemoteCallBase&) = delete;

  uint8_t sources() const { return sources_; }
  CallTarget target() const { return target_; }
  // Runs a call that came from another peer; false when its arguments do not decode.
  virtual bool Receive(ByteReader& r, const RpcInfo& info) = 0;

 protected:
  // Runs the call here when its targets include this peer and sends it when they include others.
  // `runLocal` is called with the info of a local run.
  void Dispatch(const std::vector<uint8_t>& arguments, const std::function<void(const RpcInfo&)>& runLocal);
  size_t Index() const;

  NetworkBehaviour* owner_;
  uint8_t sources_;
  CallTarget target_;
};

template <class... Args>
class RemoteCall final : public RemoteCallBase {
 public:
  template <class Owner>
  RemoteCall(Owner* owner, uint8_t sources, CallTarget target, void (Owner::*body)(Args...))
      : RemoteCallBase(owner, sources, target) {
    body_ = [owner, body](const RpcInfo&, Args... args) { (owner->*body)(args...); };
  }
  template <class Owner>
  RemoteCall(Owner* owner, uint8_t sources, CallTarget target, void (Owner::*body)(Args..., const RpcInfo&))
      : RemoteCallBase(owner, sources, target) {
    body_ = [owner, body](const RpcInfo& info, Args... args) { (owner->*body)(args..., info); };
  }

  void operator()(Args... args) {
    ByteWriter w;
    (NetWrite(w, args), ...);
    Dispatch(w.bytes(), [&](const RpcInfo& info) { body_(info, args...); });
  }

  bool Receive(ByteReader& r, const RpcInfo& info) override {
    std::tuple<std::decay_t<Args>...> values;
    std::apply([&](auto&... v) { (NetRead(r, v), ...); }, values);
    if (!r.ok() || !r.AtEnd()) return false;
    std::apply([&](auto&... v) { body_(info, v...); }, values);
    return true;
  }

 private:
  std::function<void(const RpcInfo&, Args...)> body_;
};

}  // namespace engine::net
