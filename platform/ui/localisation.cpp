/*
 * Holds a world's list of locale codes and an index into it, and turns codes into English names.
 * LoadLocales and SystemPreferredLocale are static and yield the two inputs that Initialise takes;
 * LocalisationStarter passes its own copies of them on when it starts, so its fields must be
 * filled before then. After that the list stays fixed and SelectLocale moves the index, which is
 * -1 only while the list is empty.
 */
#include "platform/ui/localisation.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/json.h"
#include "platform/engine/world.h"
#include "platform/engine/world_local.h"

namespace engine::ui {

namespace {

WorldLocal<Localisation> current;

// Reduces a code to its lower-case language part, so "pt-BR" and "PT" both give "pt". Without a
// dash, find gives npos and substr keeps the whole code.
std::string Language(std::string_view code) {
  const size_t dash = code.find('-');
  std::string language(code.substr(0, dash));
  // tolower is undefined for negative values, so a plain char has to pass through unsigned char
  // first.
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return language;
}

const std::map<std::string, std::string, std::less<>>& Languages() {
  static const std::map<std::string, std::string, std::less<>> names{
      {"ar", "Arabic"},   {"cs", "Czech"},    {"da", "Danish"},    {"de", "German"},     {"el", "Greek"},
      {"en", "English"},  {"es", "Spanish"},  {"fi", "Finnish"},   {"fr", "French"},     {"he", "Hebrew"},
      {"hi", "Hindi"},    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},
      {"ko", "Korean"},   {"nl", "Dutch"},    {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"},
      {"ro", "Romanian"}, {"ru", "Russian"},  {"sv", "Swedish"},   {"th", "Thai"},       {"tr", "Turkish"},
      {"uk", "Ukrainian"}, {"vi", "Vietnamese"}, {"zh", "Chinese"}};
  return names;
}

const std::map<std::string, std::string, std::less<>>& Qualifiers() {
  static const std::map<std::string, std::string, std::less<>> names{
      {"Hans", "Simplified"}, {"Hant", "Traditional"}, {"AR", "Argentina"},  {"AT", "Austria"},
      {"AU", "Australia"},    {"BE", "Belgium"},       {"BR", "Brazil"},     {"CA", "Canada"},
      {"CH", "Switzerland"},  {"CN", "China"},         {"DE", "Germany"},    {"ES", "Spain"},
      {"FR", "France"},       {"GB", "United Kingdom"}, {"HK", "Hong Kong"}, {"IE", "Ireland"},
      {"IN", "India"},        {"IT", "Italy"},         {"JP", "Japan"},      {"KR", "South Korea"},
      {"MX", "Mexico"},       {"NL", "Netherlands"},   {"NZ", "New Zealand"}, {"PT", "Portugal"},
      {"TW", "Taiwan"},       {"US", "United States"}};
  return names;
}

}  // namespace

Localisation& Localisation::Current() { return current.Get(); }

void Localisation::Initialise(std::vector<std::string> locales, std::string_view systemPreferred) {
  locales_ = std::move(locales);
  selected_ = locales_.empty() ? -1 : 0;
  for (size_t i = 0; i < locales_.size(); ++i)
    if (locales_[i] == systemPreferred) {
      selected_ = static_cast<int>(i);
      break;
    }
  // Index 0 with a different code there means the exact search found nothing. With {"en", "pt-BR"}
  // and "pt-PT", the languages "pt" match and index 1 is selected; with "fr" nothing matches and
  // index 0 stays. The first entry of a language wins, so list order matters.
  if (selected_ == 0 && !locales_.empty() && locales_[0] != systemPreferred) {
    for (size_t i = 0; i < locales_.size(); ++i)
      if (Language(locales_[i]) == Language(systemPreferred)) {
        selected_ = static_cast<int>(i);
        break;
      }
  }
  initialised_ = true;
}

std::string Localisation::selectedLocale() const {
  return selected_ < 0 ? std::string() : locales_[static_cast<size_t>(selected_)];
}

// The event fires after selected_ has changed, so a listener that asks for selectedLocale()
// already gets the new code. Initialise sets the index directly and raises nothing.
void Localisation::SelectLocale(int index) {
  if (index < 0 || index >= static_cast<int>(locales_.size()) || index == selected_) return;
  selected_ = index;
  selectedLocaleChanged.Invoke(locales_[static_cast<size_t>(index)]);
}

std::vector<std::string> Localisation::LoadLocales(const std::filesystem::path& dataFolder) {
  const std::filesystem::path file = dataFolder / kFile;
  std::vector<std::string> out;
  if (const auto text = FileSystem::ReadAllText(file)) {
    // The last argument turns parse exceptions off: malformed text gives a discarded value, which
    // fails is_object() and ends in the English fallback.
    const json::Json parsed = json::Json::parse(*text, nullptr, false);
    if (parsed.is_object() && parsed.contains("locales") && parsed["locales"].is_array())
      for (const json::Json& entry : parsed["locales"])
        if (entry.is_string() && !entry.get<std::string>().empty()) out.push_back(entry.get<std::string>());
  }
  if (out.empty()) {
    Log::Warning("No locales in " + file.string() + "; using English only");
    out = {"en"};
  }
  return out;
}

std::string Localisation::SystemPreferredLocale() {
  // The first variable that is set and not empty decides; later ones are not consulted, even when
  // it holds "C".
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    std::string locale(value);
    // Cuts the encoding and modifier before the comparison below, so "C.UTF-8" becomes "C" and
    // gives "en".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX" || locale.empty()) return "en";
    for (char& c : locale)
      if (c == '_') c = '-';
    return locale;
  }
  return "en";
}

std::string Localisation::EnglishName(std::string_view code) {
  const std::string language = Language(code);
  const auto found = Languages().find(language);
  std::string name = found == Languages().end() ? std::string(code) : found->second;
  if (found == Languages().end()) return name;
  const size_t dash = code.find('-');
  if (dash == std::string_view::npos) return name;
  // Everything after the first dash is one qualifier, matched with its case. "zh-Hant-TW" looks up
  // "Hant-TW", finds nothing and gives "Chinese (Hant-TW)".
  const std::string_view qualifier = code.substr(dash + 1);
  const auto q = Qualifiers().find(qualifier);
  return name + " (" + (q == Qualifiers().end() ? std::string(qualifier) : q->second) + ")";
}

void LocalisationStarter::Start() { Localisation::Current().Initialise(locales, systemPreferred); }

}  // namespace engine::ui
