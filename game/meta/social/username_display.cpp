/*
 * Filters names one code point at a time and keeps a label in step with SocialManager. A
 * subscription held from OnEnable to OnDisable brings later names, and Start copies a name that
 * was announced before the subscription existed.
 */
#include "game/meta/social/username_display.h"

#include "game/meta/social/social_manager.h"
#include "platform/engine/data/utf8.h"

namespace zorp {

std::string SafeName(std::string_view name) {
  std::u32string kept;
  // Decoding comes first because 0x80 to 0x9F also occur as bytes inside ordinary letters: "É" is
  // C3 89 in UTF-8, and a bytewise filter would cut it in half.
  for (char32_t c : engine::Utf8::Decode(name))
    if (c >= 0x20 && !(c >= 0x7F && c <= 0x9F)) kept.push_back(c);
  return engine::Utf8::Encode(kept);
}

void WriteName(engine::ui::Text& label, std::string_view name) {
  label.richText = false;
  label.SetText(SafeName(name));
}

void BasicUsernameDisplay::SetUserName(const std::string& username) {
  if (usernameText) WriteName(*usernameText, username);
}

void SocialUserNameDisplay::OnEnable() {
  subscription_ = SocialManager::onNameUpdated->Subscribe(this, [this](const std::string& name) {
    if (displayName) WriteName(*displayName, name);
  });
}

void SocialUserNameDisplay::OnDisable() { SocialManager::onNameUpdated->Unsubscribe(subscription_); }

void SocialUserNameDisplay::Start() {
  SocialManager* manager = SocialManager::Instance->Get();
  if (manager && manager->authenticated && displayName) WriteName(*displayName, manager->displayName);
}

}  // namespace zorp
