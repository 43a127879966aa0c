/*
 * Runs the gate as one routine that hides the controls, waits for scene initialisation, and then
 * either leaves at once or wires the controls and shows the age panel. From there the button
 * handlers carry the flow: confirming the age swaps to the terms panel, and accepting the terms
 * stores the flags and leaves. Both ways out meet in LeaveGate.
 */
#include "game/match/privacy/privacy_menu.h"

#include "game/match/privacy/ad_consent_manager.h"
#include "toolkit/interface/scenes/scene_initialisation.h"

namespace zorp {

void PrivacyMenu::Awake() {
  if (characterGO) characterGO->SetActive(false);
}

void PrivacyMenu::Start() { StartRoutine(Run()); }

engine::Routine PrivacyMenu::Run() {
  if (acceptButton) acceptButton->SetShowUI(false);
  if (confirmAgeButton) confirmAgeButton->SetShowUI(false);
  if (characterGO) characterGO->SetActive(false);
  co_await engine::WaitUntil([] { return *orvan::SceneInitialisation::Initiated; });
  if (AdConsentManager::AcceptedTerms()) {
    LeaveGate();
    co_return;
  }
  if (messageTxt) messageTxt->SetText(androidMessagePanel);
  if (personalisedAdsToggle) personalisedAdsToggle->gameObject().SetActive(true);
  co_await engine::NextFrame();
  co_await engine::NextFrame();

  if (characterGO) characterGO->SetActive(true);
  if (acceptButton && acceptButton->Btn()) acceptButton->Btn()->onClick.Subscribe(this, [this] { TermsAccepted(); });
  if (over13AgeToggle) over13AgeToggle->onValueChanged.Subscribe(this, [this](bool on) { Over13AgeToggleChanged(on); });
  if (confirmAgeButton && confirmAgeButton->Btn())
    confirmAgeButton->Btn()->onClick.Subscribe(this, [this] { AgeConfirmed(); });
  ShowMenu();
  // Stays hidden until Over13AgeToggleChanged reports the toggle on, and hides again when it goes
  // off.
  if (confirmAgeButton) confirmAgeButton->SetShowUI(false);
  if (agePanel) agePanel->SetShowPanel(true);
  if (termsPanel) termsPanel->SetShowPanel(false);
  if (acceptButton) acceptButton->SetShowUI(false);
}

void PrivacyMenu::Over13AgeToggleChanged(bool isOn) {
  if (confirmAgeButton) confirmAgeButton->SetShowUI(isOn);
}

void PrivacyMenu::AgeConfirmed() {
  AdConsentManager::SetIsChild(false);
  if (agePanel) agePanel->SetShowPanel(false);
  if (termsPanel) termsPanel->SetShowPanel(true);
  if (acceptButton) acceptButton->SetShowUI(true);
}

void PrivacyMenu::TermsAccepted() {
  AdConsentManager::SetAcceptedTerms(true);
  // Consent needs a user not marked as a child, a toggle that exists and a toggle that is on. If
  // no age was ever stored, IsChild reads true and the result is no consent.
  AdConsentManager::SetConsentGiven(!AdConsentManager::IsChild() && personalisedAdsToggle && personalisedAdsToggle->isOn());
  // Also stores the age flag set in AgeConfirmed, which does not save by itself.
  AdConsentManager::Save();
  LeaveGate();
}

// Once only: a second accept (a double click, a key repeat) must not queue a second main menu.
void PrivacyMenu::LeaveGate() {
  if (left_) return;
  left_ = true;
  if (acceptButton) acceptButton->SetIsInteractable(false);
  if (loadMainMenu) loadMainMenu->LoadNewScene();
  if (unloadPrivacyConsent) unloadPrivacyConsent->UnloadScenes();
}

}  // namespace zorp
