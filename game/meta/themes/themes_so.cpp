/*
 * Reads the theme file into tables of shared colours and answers accent lookups from the one
 * published asset. Load only builds an asset; GetColour sees it after Initialise has put it in
 * _instance, which ThemeColourManager does in AwakeInit.
 */
#include "game/meta/themes/themes_so.h"

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/json.h"

namespace zorp::theme_colours {

namespace {

// Shares ownership, so the published asset outlives the manager that published it until another
// replaces it.
engine::WorldLocal<std::shared_ptr<ThemesSO>> _instance;

ThemesSO::Themes ReadTheme(const engine::json::Json& theme) {
  ThemesSO::Themes out;
  if (!theme.is_object() || !theme.contains("accentColours") || !theme["accentColours"].is_array()) return out;
  for (const auto& entry : theme["accentColours"]) {
    const auto colour = entry.is_string() ? engine::Color::FromHex(entry.get<std::string>()) : std::nullopt;
    // An unreadable entry is stored as null, not skipped, because position is the accent's number:
    // if entry 1 of three were dropped, Accent_2 would move to slot 1 and Accent_1 would show its
    // colour.
    out.accentColours.push_back(colour ? std::make_shared<orvan::SharedColorValuesSO>(*colour) : nullptr);
  }
  return out;
}

}  // namespace

std::shared_ptr<ThemesSO> ThemesSO::Instance() { return *_instance; }

// shared_from_this needs a shared_ptr that already owns the object; on a plain local ThemesSO it
// throws std::bad_weak_ptr.
void ThemesSO::Initialise() { *_instance = shared_from_this(); }

std::optional<engine::Color> ThemesSO::GetColour(ThemeColours colour) {
  const std::shared_ptr<ThemesSO>& themes = *_instance;
  const int index = static_cast<int>(colour);
  if (!themes) {
    engine::Log::Warning("No theme is published; accent " + std::to_string(index) + " keeps the authored colour");
    return std::nullopt;
  }
  const auto& table = themes->mobileGamesTheme.accentColours;
  // The bounds are tested before the entry is read. With five entries, Accent_5 fails the range
  // test, while a null in slot 3 fails only the last one.
  if (index < 0 || index >= static_cast<int>(table.size()) || !table[static_cast<size_t>(index)]) {
    engine::Log::Warning("The theme has no accent " + std::to_string(index) + "; the authored colour stays");
    return std::nullopt;
  }
  return table[static_cast<size_t>(index)]->ColorValue();
}

std::shared_ptr<ThemesSO> ThemesSO::Load(const std::string& file) {
  auto themes = std::make_shared<ThemesSO>();
  const auto text = engine::FileSystem::ReadAllText(file);
  engine::json::Json root;
  if (!text || !engine::json::Parse(*text, root) || !root.is_object()) {
    engine::Log::Warning("Could not read the theme \"" + file + "\"");
    // Callers get an empty asset, never null, so it can still be published and each lookup then
    // warns.
    return themes;
  }
  if (root.contains("wexloTheme")) themes->wexloTheme = ReadTheme(root["wexloTheme"]);
  if (root.contains("mobileGamesTheme")) themes->mobileGamesTheme = ReadTheme(root["mobileGamesTheme"]);
  return themes;
}

void ThemeColourManager::AwakeInit() {
  if (_themesSO) _themesSO->Initialise();
}

}  // namespace zorp::theme_colours
