#pragma once
// AdConsentManager: the three consent flags, kept as integer preferences (1 true, 0 false).
// Writes stay in memory until Save().
namespace zorp {

class AdConsentManager {
 public:
  static constexpr const char* kConsentGivenKey = "consent_given";
  static constexpr const char* kIsChildKey = "is_child";
  static constexpr const char* kAcceptedTermsKey = "accepted_terms";
  // Named for the ad service's opt-out; nothing reads or writes it yet.
  static constexpr const char* CcpaOptOutKey = "ccpa_opt_out";

  // Missing preferences read as: no consent, a child, terms not accepted.
  static bool ConsentGiven();
  static void SetConsentGiven(bool value);
  static bool IsChild();
  static void SetIsChild(bool value);
  static bool AcceptedTerms();
  static void SetAcceptedTerms(bool value);
  static void Save();
};

}  // namespace zorp
