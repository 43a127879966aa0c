#pragma once
// OpenURLButton: opens a web address in the system browser when the button on its object is
// clicked.
#include <string>

#include "platform/engine/component.h"

namespace orvan {

class OpenURLButton : public engine::Component {
 public:
  std::string url = "https://example.com";

  void OnClick();

 protected:
  void Start() override;
};

}  // namespace orvan
