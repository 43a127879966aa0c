/*
 * Keeps one audio channel's on/off state in step with the sound service and the saved record, with
 * isOn_ as the value that Apply sends out and Save stores.
 */
#include "toolkit/interface/audio/saved_channel_switch.h"

#include "toolkit/interface/audio/orvan_sfx.h"

namespace orvan {

bool SavedChannelSwitch::Restore() {
  // Read from the service first, so that a failed load still returns the channel's present state.
  isOn_ = OrvanSFX::GetAudioEnabled(type_);
  if (Load().loadSuccess) Apply();
  return isOn_;
}

void SavedChannelSwitch::Set(bool isOn) {
  isOn_ = isOn;
  Apply();
  Save();
}

void SavedChannelSwitch::Apply() const {
  OrvanSFX* service = OrvanSFX::Instance().Get();
  if (service == nullptr) return;
  switch (type_) {
    case AudioType::SFX: service->SFXToggleChanged(isOn_); break;
    case AudioType::Music: service->MusicToggleChanged(isOn_); break;
    case AudioType::Ambience: service->AmbienceToggleChanged(isOn_); break;
    case AudioType::Dialogue: break;  // dialogue has no switch of its own
  }
}

}  // namespace orvan
