/*
 * Joins a prefix and the application host's version and writes the result to the referenced text,
 * if there is one.
 */
#include "toolkit/foundation/screen/version_number.h"

#include "toolkit/foundation/screen/application_host.h"

namespace orvan {

std::string VersionNumber::Compose(const std::string& prefix, const std::string& version) {
  const size_t end = prefix.find_last_not_of(" \t");
  // A prefix of blanks and tabs alone counts as empty.
  if (end == std::string::npos) return version;
  return prefix.substr(0, end + 1) + " " + version;
}

void VersionNumber::UpdatePrefix(std::string prefix) {
  _prefix = std::move(prefix);
  UpdateText();
}

void VersionNumber::UpdateText() {
  if (engine::ui::Text* text = versionText.Get()) text->SetText(Compose(_prefix, ApplicationHost::Current().version()));
}

}  // namespace orvan
