/*
 * Finds and opens a gyroscope through SDL's sensor layer, reports its reading on every poll, and
 * shuts the layer down only if it started it.
 */
#include "platform/input/sdl_gyroscope.h"

namespace engine::input {

std::shared_ptr<SdlGyroscope> SdlGyroscope::Open() {
  bool owns = false;
  if (SDL_WasInit(SDL_INIT_SENSOR) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return nullptr;
    owns = true;
  }
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
    // A gyroscope that will not open is skipped and the next one is tried.
    if (SDL_Sensor* sensor = SDL_SensorOpen(i)) return std::shared_ptr<SdlGyroscope>(new SdlGyroscope(sensor, owns));
  }
  if (owns) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  return nullptr;
}

SdlGyroscope::~SdlGyroscope() {
  // The sensor closes first, while its subsystem is still running.
  SDL_SensorClose(sensor_);
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void SdlGyroscope::Poll() {
  SDL_SensorUpdate();
  float data[3] = {0, 0, 0};
  if (SDL_SensorGetData(sensor_, data, 3) == 0) Report({data[0], data[1], data[2]});
}

}  // namespace engine::input
