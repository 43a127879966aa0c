#pragma once
// Who may send a remote call and whom it reaches: the rules every RemoteCall declares and the
// service enforces.
#include <cstdint>

namespace engine::net {

enum class CallTarget : uint8_t { All = 0, StateAuthority = 1 };

// Bit flags of the peers allowed to send a call.
enum CallSource : uint8_t {
  kSourceStateAuthority = 1,
  kSourceInputAuthority = 2,
  kSourceProxies = 4,
  kSourceAny = 7,
};

}  // namespace engine::net
