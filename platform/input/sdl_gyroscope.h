#pragma once
// SdlGyroscope: the first gyroscope SDL's sensor layer reports, read once a frame while enabled.
// SDL gives calibrated rates in radians per second, taken here as the unbiased rate.
#include <memory>

#include <SDL.h>

#include "platform/input/gyroscope.h"

namespace engine::input {

class SdlGyroscope final : public Gyroscope {
 public:
  // The device's gyroscope, or null when SDL reports none (or its sensor layer cannot start).
  static std::shared_ptr<SdlGyroscope> Open();
  ~SdlGyroscope() override;

  void Poll() override;

 private:
  SdlGyroscope(SDL_Sensor* sensor, bool ownsSubsystem) : sensor_(sensor), ownsSubsystem_(ownsSubsystem) {}
  SDL_Sensor* sensor_;
  bool ownsSubsystem_;
};

}  // namespace engine::input
