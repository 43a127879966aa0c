#pragma once
// The record of one saved on/off switch: "OrvanSave/Audio/<saveID>.json" holds {"isOn":true}.
// Saved toggles of a settings screen and the audio channel switches write the same record.
#include <tuple>

#include "platform/engine/data/json.h"

namespace orvan {

struct ToggleSaveObject {
  bool isOn = true;
  static constexpr auto Fields() { return std::make_tuple(engine::Field("isOn", &ToggleSaveObject::isOn)); }
};

}  // namespace orvan
