/*
 * Each finder adds its tagged buttons to the world's map when it wakes and takes them out when it
 * is destroyed; lookups read that map without needing a finder.
 */
#include "toolkit/foundation/screen/button_finder.h"

namespace orvan {

engine::WorldLocal<std::map<std::string, engine::Ref<engine::ui::Button>>> ButtonFinder::buttons_;

void ButtonFinder::Awake() {
  // emplace leaves an existing entry alone, which is what makes the first registration win.
  for (const ButtonTag& entry : _buttons) buttons_->emplace(entry.tag, entry.button);
}

void ButtonFinder::OnDestroy() {
  auto& buttons = *buttons_;
  for (const ButtonTag& entry : _buttons) {
    auto it = buttons.find(entry.tag);
    // Another finder may own the tag: its button stays.
    if (it != buttons.end() && it->second.Get() == entry.button.Get()) buttons.erase(it);
  }
}

bool ButtonFinder::TryFindButton(const std::string& tag, engine::ui::Button*& btn) {
  auto it = buttons_->find(tag);
  // `btn` is written on failure too, so a stale pointer from the caller never survives a miss.
  btn = it == buttons_->end() ? nullptr : it->second.Get();
  return btn != nullptr;
}

}  // namespace orvan
