#pragma once
// PrivacyMenu: the gate before the main menu. A user who accepted the terms before passes at
// once; anyone else confirms the age, then accepts the terms (with an optional opt-in to
// personalised ads), and only then does the main menu load.
#include <string>

#include "platform/engine/core.h"
#include "platform/ui/graphic.h"
#include "platform/ui/toggle.h"
#include "toolkit/interface/scenes/scene_components.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

class PrivacyMenu : public orvan::MenuBase {
 public:
  engine::Ref<orvan::OrvanUIPanel> agePanel;
  engine::Ref<orvan::OrvanUIPanel> termsPanel;
  engine::Ref<engine::ui::Toggle> over13AgeToggle;
  engine::Ref<orvan::OrvanUIButton> confirmAgeButton;
  engine::Ref<engine::ui::Text> messageTxt;
  std::string androidMessagePanel;
  std::string iosMessagePanel;
  engine::Ref<engine::ui::Toggle> personalisedAdsToggle;
  engine::Ref<orvan::OrvanUIButton> acceptButton;
  engine::Ref<orvan::LoadScene> loadMainMenu;
  engine::Ref<orvan::UnloadScene> unloadPrivacyConsent;
  engine::Ref<engine::GameObject> characterGO;

  void TermsAccepted();
  void Over13AgeToggleChanged(bool isOn);
  void AgeConfirmed();

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Run();
  void LeaveGate();
  bool left_ = false;
};

}  // namespace zorp
