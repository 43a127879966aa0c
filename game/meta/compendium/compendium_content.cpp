/*
 * Reads a JSON file into a CompendiumContent; an unreadable file and text that does not parse end
 * alike, with a warning and a default-built result.
 */
#include "game/meta/compendium/compendium_content.h"

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"

namespace zorp {

CompendiumContent CompendiumContent::Load(const std::string& file) {
  const auto text = engine::FileSystem::ReadAllText(file);
  auto content = text ? engine::json::FromText<CompendiumContent>(*text) : std::nullopt;
  if (content) return *content;
  engine::Log::Warning("Could not read the compendium's texts: \"" + file + "\"");
  return {};
}

}  // namespace zorp
