#pragma once
// The key of a meter in the scene's MeterControl.
namespace orvan {

enum class MeterType {
  None = 0,
  Meter0, Meter1, Meter2, Meter3, Meter4, Meter5, Meter6, Meter7,
  Meter8, Meter9, Meter10, Meter11, Meter12, Meter13, Meter14,
};

}  // namespace orvan
