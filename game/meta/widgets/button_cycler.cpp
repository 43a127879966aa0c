/*
 * Keeps currentIndex and options together and sends each change through UpdateDisplay, which
 * writes the label and raises onValueChanged. Arrow clicks move the index and go through
 * ApplySelection, which also selects the locale in locale mode. The options come from the scene,
 * from SetOptions or from LocaleRoutine.
 */
#include "game/meta/widgets/button_cycler.h"

#include <algorithm>

#include "platform/ui/localisation.h"

namespace zorp {

using engine::ui::Localisation;

void ButtonCycler::Start() {
  if (leftButton) leftButton->onClick.Subscribe(this, [this] { CycleLeft(); });
  if (rightButton) rightButton->onClick.Subscribe(this, [this] { CycleRight(); });
  if (useLocales)
    StartRoutine(LocaleRoutine());
  else
    UpdateDisplay();
}

engine::Routine ButtonCycler::LocaleRoutine() {
  // The locale list and the selected index are read only once localisation reports itself ready;
  // until then the authored options stay in place.
  co_await engine::WaitUntil([] { return Localisation::Current().initialised(); });
  const Localisation& localisation = Localisation::Current();
  options.clear();
  currentIndex = 0;
  const auto& locales = localisation.availableLocales();
  for (size_t i = 0; i < locales.size(); ++i) {
    options.push_back(DisplayName(locales[i]));
    if (static_cast<int>(i) == localisation.selectedIndex()) currentIndex = static_cast<int>(i);
  }
  UpdateDisplay();
}

std::string ButtonCycler::DisplayName(const std::string& code) const {
  // The first matching entry wins, so a duplicate code further down the table has no effect.
  for (const auto& [locale, name] : localeDisplayNames)
    if (locale == code) return name;
  return Localisation::EnglishName(code);
}

void ButtonCycler::CycleLeft() {
  const int n = static_cast<int>(options.size());
  if (n == 0) return;
  // With four options, index 0 gives (4 + 0 - 1) % 4 = 3. The second + n is for an authored
  // negative index, since % keeps the sign in C++: -6 gives -3, then 1.
  currentIndex = ((n + currentIndex - 1) % n + n) % n;
  ApplySelection();
}

void ButtonCycler::CycleRight() {
  const int n = static_cast<int>(options.size());
  if (n == 0) return;
  currentIndex = ((currentIndex + 1) % n + n) % n;
  ApplySelection();
}

void ButtonCycler::ApplySelection() {
  if (useLocales) Localisation::Current().SelectLocale(currentIndex);
  UpdateDisplay();
}

void ButtonCycler::SetOptions(std::vector<std::string> newOptions, int defaultIndex) {
  // Leaves locale mode, so a later arrow click does not take an index into these options for a
  // locale's index.
  useLocales = false;
  options = std::move(newOptions);
  // The empty case is split off because std::clamp with an upper bound of -1 below 0 is undefined.
  currentIndex = options.empty() ? 0 : std::clamp(defaultIndex, 0, static_cast<int>(options.size()) - 1);
  UpdateDisplay();
}

std::string ButtonCycler::GetCurrentOption() const {
  if (currentIndex < 0 || currentIndex >= static_cast<int>(options.size())) return {};
  return options[static_cast<size_t>(currentIndex)];
}

void ButtonCycler::UpdateDisplay() {
  if (options.empty()) return;
  currentIndex = std::clamp(currentIndex, 0, static_cast<int>(options.size()) - 1);
  // A copy, so a listener that replaces options during the event does not invalidate the string
  // being passed.
  const std::string option = options[static_cast<size_t>(currentIndex)];
  if (label) label->SetText(option);
  onValueChanged.Invoke(currentIndex, option);
}

}  // namespace zorp
