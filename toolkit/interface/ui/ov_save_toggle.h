#pragma once
// OV_SaveToggle: a toggle control that keeps its value between runs as the record
// "OrvanSave/Audio/<saveID>.json" ({"isOn":false}).
//
// Init (once, by OrvanSaveSettings or at the toggle's own first frame, whichever comes first)
// loads the record and sets the toggle to it, raising the toggle's value listeners as a user
// change would; only then does it add its own saving listener, beside the toggle's own, so a
// loaded value is never written back. Every later change writes the record once. Without a
// readable record the toggle keeps its authored value and writes on its first change. Two
// toggles with one id share the file: the one changed last wins at the next start.
#include <string>

#include "platform/engine/event.h"
#include "toolkit/foundation/save/orvan_save_asset.h"
#include "toolkit/foundation/save/toggle_save_object.h"
#include "toolkit/interface/ui/orvan_ui_toggle.h"

namespace orvan {

class OV_SaveToggle : public OrvanUIToggle, public IOrvanSaveAsset<ToggleSaveObject> {
 public:
  using ToggleSaveObject = orvan::ToggleSaveObject;

  std::string saveID;  // authored: the record id

  void Init();
  // The saving listener.
  void ToggleChanged(bool isOn);
  bool initiated() const { return initiated_; }

  ToggleSaveObject IGetAttributes() const override { return ToggleSaveObject{IsOn()}; }
  void ISetAttributes(ToggleSaveObject record) override;
  std::string ISaveID() const override { return saveID; }
  std::string ISubFolder() const override { return "Audio"; }

 protected:
  void Start() override;

 private:
  bool initiated_ = false;
};

// OrvanSaveSettings: at its first frame initialises every saved toggle of the loaded scenes that
// is not yet initialised, inactive ones included, so hidden panels show stored values at once.
class OrvanSaveSettings : public engine::Component {
 protected:
  void Start() override;
};

}  // namespace orvan
