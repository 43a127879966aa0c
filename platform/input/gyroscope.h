#pragma once
// The device's gyroscope: whether the device has one, switching it on, and its rotation rate
// with the sensor's bias taken out. Each world has at most one; a world without one (a desktop,
// a headless copy) reports none, and readers then leave everything as it is.
//
// Readings that are not finite (a sensor glitch, a driver that reports NaN) are dropped, so the
// last good rate stays. While off, the rate reads zero.
#include <memory>

#include "platform/engine/math/vector.h"
#include "platform/engine/world.h"

namespace engine::input {

class Gyroscope {
 public:
  virtual ~Gyroscope() = default;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Radians per second about the device's x, y and z axes.
  Vector3 rotationRateUnbiased() const { return enabled_ ? rate_ : Vector3{}; }

  // Takes a new reading (called by the device's backend once a frame).
  virtual void Poll() {}

 protected:
  virtual void OnEnabledChanged(bool) {}
  // Records a reading; a reading with a non-finite component is dropped.
  void Report(Vector3 rate);

 private:
  bool enabled_ = false;
  Vector3 rate_;
};

// A gyroscope whose readings a test sets.
class ScriptedGyroscope final : public Gyroscope {
 public:
  void SetRotationRate(Vector3 rate) { Report(rate); }
};

// The current world's gyroscope, or null when the device has none.
Gyroscope* WorldGyroscope();
// Gives `world` a gyroscope (null takes it away); it is polled at the start of every frame.
void InstallGyroscope(World& world, std::shared_ptr<Gyroscope> gyroscope);

}  // namespace engine::input
