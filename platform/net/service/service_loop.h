#pragma once
// The loop that runs a session service on its own thread: it sleeps on the transport until a
// packet lands or the service has timed work due, so an idle service costs almost nothing and a
// busy one handles each packet the moment it arrives, once per wake-up for everything waiting.
#include <atomic>
#include <cstdint>

#include "platform/engine/clock.h"
#include "platform/net/service/session_service.h"
#include "platform/net/transport/transport.h"

namespace engine::net {

// The longest sleep between turns, which is how soon a stop is noticed. The transport wakes
// sooner while it has timers of its own (resends, keep-alives, handshake limits), so a thread
// without peers sleeps until a packet lands and costs next to nothing.
inline constexpr uint32_t kMaxServiceWaitMs = 200;

// How long the next sleep may last: until the service's next deadline, at most kMaxServiceWaitMs.
uint32_t ServiceWaitMs(const SessionService& service, const engine::Clock& clock);

// Steps `service` until `stop` is set.
void RunServiceLoop(SessionService& service, Transport& transport, const engine::Clock& clock,
                    const std::atomic<bool>& stop);

}  // namespace engine::net
