#include "platform/net/service/service_loop.h"

#include <algorithm>
#include <cmath>

namespace engine::net {

uint32_t ServiceWaitMs(const SessionService& service, const engine::Clock& clock) {
  const double untilDeadline = (service.NextDeadline() - clock.Now()) * 1000.0;
  if (!(untilDeadline > 0)) return 0;
  // Rounded up: waking a little early would only turn the loop once more for nothing.
  return static_cast<uint32_t>(std::min<double>(std::ceil(untilDeadline), kMaxServiceWaitMs));
}

void RunServiceLoop(SessionService& service, Transport& transport, const engine::Clock& clock,
                    const std::atomic<bool>& stop) {
  while (!stop.load(std::memory_order_relaxed)) {
    transport.WaitForTraffic(ServiceWaitMs(service, clock));
    service.Step();
  }
}

}  // namespace engine::net
