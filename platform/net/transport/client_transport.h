#pragma once
// The transport a game client connects to the session service with when nothing else is set:
// ENet on the desktop, the browser's WebSocket in a page (there a page can open no UDP socket).
#include <memory>

#include "platform/net/transport/transport.h"

namespace engine::net {

std::unique_ptr<Transport> DefaultClientTransport();

}  // namespace engine::net
