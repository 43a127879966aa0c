/*
 * Maps the flags onto the default preferences store through one pair of helpers, which fix how a
 * flag is written and read back.
 */
#include "game/match/privacy/ad_consent_manager.h"

#include "platform/engine/data/preferences.h"

namespace zorp {

namespace {
// Only a stored 1 counts as true: a missing key takes the caller's default, and a value such as 2
// reads as false.
bool Read(const char* key, int missing) { return engine::Preferences::Default().GetInt(key, missing) == 1; }
void Write(const char* key, bool value) { engine::Preferences::Default().SetInt(key, value ? 1 : 0); }
}  // namespace

bool AdConsentManager::ConsentGiven() { return Read(kConsentGivenKey, 0); }
void AdConsentManager::SetConsentGiven(bool value) { Write(kConsentGivenKey, value); }
bool AdConsentManager::IsChild() { return Read(kIsChildKey, 1); }
void AdConsentManager::SetIsChild(bool value) { Write(kIsChildKey, value); }
bool AdConsentManager::AcceptedTerms() { return Read(kAcceptedTermsKey, 0); }
void AdConsentManager::SetAcceptedTerms(bool value) { Write(kAcceptedTermsKey, value); }
void AdConsentManager::Save() { engine::Preferences::Default().Save(); }

}  // namespace zorp
