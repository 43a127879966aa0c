#pragma once
// A channel switch that keeps its state between runs as the saved toggle record
// "OrvanSave/Audio/<saveID>.json" ({"isOn": true}), the same record a saved settings toggle writes.
#include <string>

#include "toolkit/foundation/save/orvan_save_asset.h"
#include "toolkit/foundation/save/toggle_save_object.h"
#include "toolkit/interface/audio/audio_types.h"

namespace orvan {

class SavedChannelSwitch : public IOrvanSaveAsset<ToggleSaveObject> {
 public:
  // type: SFX, Music or Ambience (the channels with a switch).
  SavedChannelSwitch(std::string saveID, AudioType type) : saveID_(std::move(saveID)), type_(type) {}

  // Reads the record and switches the channel to it; without a readable record the channel keeps
  // its state and nothing is written. Returns the channel's state afterwards.
  bool Restore();
  // Switches the channel and writes the record.
  void Set(bool isOn);
  bool isOn() const { return isOn_; }

  ToggleSaveObject IGetAttributes() const override { return ToggleSaveObject{isOn_}; }
  void ISetAttributes(ToggleSaveObject record) override { isOn_ = record.isOn; }
  std::string ISaveID() const override { return saveID_; }
  std::string ISubFolder() const override { return "Audio"; }

 private:
  void Apply() const;

  std::string saveID_;
  AudioType type_;
  bool isOn_ = true;
};

}  // namespace orvan
