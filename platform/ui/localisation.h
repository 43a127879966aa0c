#pragma once
// Localisation: the world's available locales (codes such as "en", "pt-BR", "zh-Hans") and the
// selected one. The game lists them in data (config/locales.json: {"locales": ["en", ...]});
// a LocalisationStarter initialises the list on its first frame, so users wait for
// `initialised()`. The selection starts from the system's preferred locale when it is listed
// (an exact code, else the same language), else from the first locale. Selecting another
// locale raises selectedLocaleChanged.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"

namespace engine::ui {

class Localisation {
 public:
  static constexpr const char* kFile = "config/locales.json";  // below the data folder

  // The current world's.
  static Localisation& Current();

  // Takes the list and selects the preferred locale (see above); an empty list selects nothing.
  void Initialise(std::vector<std::string> locales, std::string_view systemPreferred);
  bool initialised() const { return initialised_; }
  const std::vector<std::string>& availableLocales() const { return locales_; }
  // -1 when nothing is selected.
  int selectedIndex() const { return selected_; }
  std::string selectedLocale() const;
  // Ignored for an index outside the list or the one already selected.
  void SelectLocale(int index);

  Event<const std::string&> selectedLocaleChanged;

  // The locales of a data folder's config/locales.json; a missing or bad file gives {"en"} with
  // a warning.
  static std::vector<std::string> LoadLocales(const std::filesystem::path& dataFolder);
  // The system's preferred locale from LC_ALL, LC_MESSAGES or LANG ("pt_BR.UTF-8" gives
  // "pt-BR"); "en" when none is set or it is "C" / "POSIX".
  static std::string SystemPreferredLocale();
  // The English name of a locale code: "pt-BR" gives "Portuguese (Brazil)", "zh-Hans" gives
  // "Chinese (Simplified)"; an unknown language or region shows its code.
  static std::string EnglishName(std::string_view code);

 private:
  std::vector<std::string> locales_;
  int selected_ = -1;
  bool initialised_ = false;
};

// Initialises the world's localisation at its first frame.
class LocalisationStarter : public Component {
 public:
  std::vector<std::string> locales;
  std::string systemPreferred;

 protected:
  void Start() override;
};

}  // namespace engine::ui
