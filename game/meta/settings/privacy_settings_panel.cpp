/*
 * Switches between the main and tracking pages and connects the personalised-ads toggle to the
 * stored consent and the ad service. Links and page buttons are set up at once, but the toggle and
 * the user id wait until the game manager is ready. A change of the toggle is set, saved and then
 * passed to ad mediation.
 */
#include "game/meta/settings/privacy_settings_panel.h"

#include "game/match/privacy/ad_consent_manager.h"
#include "game/match/spine/game_manager.h"
#include "platform/engine/data/preferences.h"
#include "platform/services/ad_mediation.h"
#include "platform/ui/button.h"

namespace zorp {

void PrivacySettingsPanel::ShowSettingsPanel() {
  SetShowPanel(true);
  // Each opening starts on the main page, whichever page was showing before.
  OpenMainPanel();
}

void PrivacySettingsPanel::OpenMainPanel() {
  if (trackingPanel) trackingPanel->SetShowPanel(false);
  if (mainPanel) mainPanel->SetShowPanel(true);
}

void PrivacySettingsPanel::OpenTrackingPanel() {
  if (mainPanel) mainPanel->SetShowPanel(false);
  if (trackingPanel) trackingPanel->SetShowPanel(true);
}

engine::Routine PrivacySettingsPanel::Run() {
  if (openPrivacyUrl) openPrivacyUrl->url = privacyPolicyUrl;
  if (openTermsUrl) openTermsUrl->url = termsOfUseUrl;
  if (openSettingsBtn && openSettingsBtn->Btn()) openSettingsBtn->Btn()->onClick.Subscribe(this, [this] { OpenTrackingPanel(); });
  if (backToPrivacyBtn && backToPrivacyBtn->Btn()) backToPrivacyBtn->Btn()->onClick.Subscribe(this, [this] { OpenMainPanel(); });
  // IsChild and ConsentGiven are read only after this wait; the page buttons above already work
  // during it.
  co_await engine::WaitUntil([] { return GameManager::Ready(); });
  if (personalisedAdsToggle) {
    if (AdConsentManager::IsChild()) {
      personalisedAdsToggle->SetIsOnWithoutNotify(false);
      personalisedAdsToggle->gameObject().SetActive(false);
    } else {
      personalisedAdsToggle->SetIsOnWithoutNotify(AdConsentManager::ConsentGiven());
      personalisedAdsToggle->onValueChanged.Subscribe(this, [this](bool value) { PersonalisedAdsChanged(value); });
    }
  }
  // The id is read once per start, so one written later does not appear in a panel that is already
  // running.
  if (userAdMediationID) userAdMediationID->SetText(engine::Preferences::Default().GetString(kAdMediationUserIdKey));
}

void PrivacySettingsPanel::PersonalisedAdsChanged(bool value) {
  AdConsentManager::SetConsentGiven(value);
  AdConsentManager::Save();
  engine::services::AdMediation().SetConsent(value);
}

}  // namespace zorp
