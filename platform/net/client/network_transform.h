#pragma once
// NetworkTransform: carries its object's placement from the state authority to every proxy.
//
// The state authority copies position (millimetres), rotation and scale into networked values just
// before its state is sent, so an object at rest sends nothing. A proxy keeps the placements it
// received with their ticks and shows the one at a render time a little behind the newest tick,
// interpolated between the two around it; the delay follows the arrival lag it observes, so one
// to three ticks of jitter stay smooth. Teleport moves the object without interpolation: proxies
// hold the old placement until the teleport's tick and then jump.
#include <cstdint>
#include <deque>

#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"
#include "platform/net/client/network_behaviour.h"

namespace engine::net {

class NetworkTransform : public NetworkBehaviour {
 public:
  // State authority only: moves the object to `position` (world space) at once, everywhere.
  void Teleport(Vector3 position);
  void Teleport(Vector3 position, Quaternion rotation);

  // The proxy's render time in ticks (fractional) and how far it sits behind this peer's tick.
  double RenderTick() const { return renderTick_; }
  double RenderDelayTicks() const { return delay_; }

  void Spawned() override;
  void BeforeStateSent() override;
  void Render() override;

 private:
  struct Sample {
    int32_t tick;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    uint8_t teleports;
  };

  double NowTick() const;
  void Capture();
  void TakeArrivals();
  void AdvanceRenderTick(double now);
  void Show();

  Networked<CompactPosition> position_{this, CompactPosition{}};
  Networked<Quaternion> rotation_{this, Quaternion::Identity()};
  Networked<Vector3> scale_{this, Vector3{1, 1, 1}};
  Networked<uint8_t> teleports_{this, uint8_t{0}};  // counts teleports; a change never interpolates

  std::deque<Sample> samples_;
  int32_t lastSampleTick_ = -1;
  double renderTick_ = 0;
  double lag_ = 0;    // peak arrival lag in ticks, decaying slowly
  double delay_ = 0;  // how far the render time aims behind this peer's tick
  bool clockSet_ = false;
};

}  // namespace engine::net
