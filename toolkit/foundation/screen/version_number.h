#pragma once
// VersionNumber: shows the application's version after a prefix, e.g. "Version 1.2.0".
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/ui/graphic.h"

namespace orvan {

class VersionNumber : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> versionText;

  // Stores the prefix and shows it with the version.
  void UpdatePrefix(std::string prefix);
  void UpdateText();

  // The prefix and the version joined by exactly one blank (the default prefix already ends in
  // one). An empty prefix gives the version alone.
  static std::string Compose(const std::string& prefix, const std::string& version);

  const std::string& prefix() const { return _prefix; }

 protected:
  void Start() override { UpdateText(); }

 private:
  std::string _prefix = "Version ";
};

}  // namespace orvan
