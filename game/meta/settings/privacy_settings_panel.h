#pragma once
// PrivacySettingsPanel: two pages. The main page carries the privacy-policy and terms-of-use
// links (their addresses come from configuration) and the way to the tracking page; the
// tracking page carries the personalised-ads toggle and the ad-mediation user id.
//
// A child never sees the toggle (it is switched off and hidden, and nothing listens to it). For
// an adult the toggle shows the stored consent and only then listens, so opening the panel
// writes nothing; a change is saved in the preferences at once and passed to the ad SDK at once
// (the SDK keeps a consent given before its start, and a started one must not wait for the next
// run to learn of a withdrawn consent).
#include <string>

#include "game/meta/settings/settings_panel_base.h"
#include "platform/engine/core.h"
#include "platform/ui/graphic.h"
#include "platform/ui/toggle.h"
#include "toolkit/foundation/screen/open_url_button.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp {

class PrivacySettingsPanel : public SettingsPanelBase {
 public:
  // Written by the ad-mediation manager when the SDK first starts.
  static constexpr const char* kAdMediationUserIdKey = "AdMediationUserID";

  engine::Ref<orvan::OrvanUIPanel> mainPanel;
  engine::Ref<orvan::OrvanUIPanel> trackingPanel;
  engine::Ref<orvan::OrvanUIButton> privacyBtn;
  engine::Ref<orvan::OrvanUIButton> termsOfUseBtn;
  engine::Ref<orvan::OrvanUIButton> backToPrivacyBtn;
  engine::Ref<orvan::OrvanUIButton> openSettingsBtn;
  engine::Ref<orvan::OpenURLButton> openPrivacyUrl;
  engine::Ref<orvan::OpenURLButton> openTermsUrl;
  std::string privacyPolicyUrl;
  std::string termsOfUseUrl;
  engine::Ref<engine::ui::Toggle> personalisedAdsToggle;
  engine::Ref<engine::ui::Text> userAdMediationID;

  void ShowSettingsPanel() override;
  void OpenMainPanel();
  void OpenTrackingPanel();
  void PersonalisedAdsChanged(bool value);

 protected:
  void Start() override { StartRoutine(Run()); }

 private:
  engine::Routine Run();
};

}  // namespace zorp
