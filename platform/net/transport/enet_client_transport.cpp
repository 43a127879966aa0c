/*
 * Makes ENet, with default options, the transport outgoing clients get by default.
 */
#include "platform/net/transport/client_transport.h"
#include "platform/net/transport/enet_transport.h"

namespace engine::net {

std::unique_ptr<Transport> DefaultClientTransport() { return EnetTransport::Client(); }

}  // namespace engine::net
