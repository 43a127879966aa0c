#pragma once
// The labels that show a player's name. A name comes from outside (the games service, the
// opponent, the cloud board), so every one is written as plain text: rich text off and control
// characters dropped (SafeName).
//
// BasicUsernameDisplay: one label, written by whoever holds it (the seat boards, the results
// screen). WexloUsernameDisplay: the web-portal layout's label, the same here.
// SocialUserNameDisplay: the games-service name, shown at its first frame when signed in and
// updated with every name the service manager announces while enabled.
#include <string>
#include <string_view>

#include "platform/engine/core.h"
#include "platform/ui/graphic.h"

namespace zorp {

// `name` without its control characters (C0, DEL and C1), as valid UTF-8.
std::string SafeName(std::string_view name);
// Writes `name` into `label` as plain text.
void WriteName(engine::ui::Text& label, std::string_view name);

class BasicUsernameDisplay : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> usernameText;
  void SetUserName(const std::string& username);
};

class WexloUsernameDisplay : public BasicUsernameDisplay {};

class SocialUserNameDisplay : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> displayName;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::SubscriptionId subscription_ = 0;
};

}  // namespace zorp
