/*
 * Reads shape descriptions from JSON and paints each valid one into an image ready for packing.
 * ParseSpriteDefinitions checks the outer structure and passes the entries one by one to
 * ReadEntry, which validates all fields before it paints. A failing entry costs only itself, while
 * a broken outer structure yields an empty list.
 */
#include "platform/render/sprite_definitions.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/base/log.h"
#include "platform/render/shape_painter.h"

namespace engine::render {

namespace {

// Upper limit in pixels for width, height, corner radius, outline width and each border side.
constexpr int kMaxSide = 2048;

using Json = nlohmann::json;

std::optional<ShapeKind> ShapeFromName(const std::string& name) {
  if (name == "box") return ShapeKind::Box;
  if (name == "roundedBox") return ShapeKind::RoundedBox;
  if (name == "circle") return ShapeKind::Circle;
  if (name == "capsule") return ShapeKind::Capsule;
  return std::nullopt;
}

// Reads one entry; a problem is described in `problem` and gives no sprite.
std::optional<SpriteSource> ReadEntry(const Json& entry, std::string& problem) {
  if (!entry.is_object()) {
    problem = "entry is not an object";
    return std::nullopt;
  }
  // A missing field gives the fallback and a wrong type rejects the entry, but a number out of
  // range is pulled to the nearest limit: a width of 5000 becomes 2048 and a width of 0 becomes 1.
  auto number = [&](const char* name, float fallback, float low, float high) -> std::optional<float> {
    if (!entry.contains(name)) return fallback;
    const Json& v = entry[name];
    if (!v.is_number() || !std::isfinite(v.get<double>())) {
      problem = std::string("'") + name + "' is not a number";
      return std::nullopt;
    }
    return std::clamp(v.get<float>(), low, high);
  };
  // An absent colour uses the fallback, whereas one that is present but not a readable string
  // rejects the entry.
  auto color = [&](const char* name, Color fallback) -> std::optional<Color> {
    if (!entry.contains(name)) return fallback;
    const Json& v = entry[name];
    std::optional<Color> parsed = v.is_string() ? Color::FromHex(v.get<std::string>()) : std::nullopt;
    if (!parsed) problem = std::string("'") + name + "' is not a colour like #RRGGBBAA";
    return parsed;
  };

  if (!entry.contains("key") || !entry["key"].is_string() || entry["key"].get<std::string>().empty()) {
    problem = "entry has no key";
    return std::nullopt;
  }
  SpriteSource source;
  source.key = entry["key"].get<std::string>();
  // A missing or non-text shape becomes an empty name, which ShapeFromName does not know, so it is
  // reported as an unknown shape.
  const std::string shapeName = entry.contains("shape") && entry["shape"].is_string() ? entry["shape"].get<std::string>() : "";
  const std::optional<ShapeKind> kind = ShapeFromName(shapeName);
  const auto width = number("width", 64, 1, kMaxSide);
  const auto height = number("height", 64, 1, kMaxSide);
  const auto radius = number("radius", 0, 0, kMaxSide);
  const auto outlineWidth = number("outlineWidth", 0, 0, kMaxSide);
  // The lower limit keeps the value above zero, because Sprite::WorldSize divides by it.
  const auto ppu = number("pixelsPerUnit", 100, 0.01f, 100000);
  const auto fill = color("fill", Color::White());
  const auto outline = color("outline", Color::Clear());
  // The fields above are all read before this check and share one problem text, so with several
  // errors the last one written is logged. An unknown shape overrides the others.
  if (!kind) problem = "unknown shape '" + shapeName + "'";
  if (!kind || !width || !height || !radius || !outlineWidth || !ppu || !fill || !outline) {
    problem = "'" + source.key + "': " + problem;
    return std::nullopt;
  }
  if (entry.contains("pivot")) {
    const Json& p = entry["pivot"];
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      problem = "'" + source.key + "': 'pivot' is not [x, y]";
      return std::nullopt;
    }
    // The pivot may lie outside the sprite: values beyond 0..1 are accepted up to 10 sprite sizes
    // either way.
    source.pivot = {std::clamp(p[0].get<float>(), -10.0f, 10.0f), std::clamp(p[1].get<float>(), -10.0f, 10.0f)};
  }
  if (entry.contains("border")) {
    const Json& b = entry["border"];
    if (!b.is_array() || b.size() != 4 || !std::all_of(b.begin(), b.end(), [](const Json& v) { return v.is_number(); })) {
      problem = "'" + source.key + "': 'border' is not [left, bottom, right, top]";
      return std::nullopt;
    }
    // Clamping happens on the double before the cast, because converting a double that does not
    // fit an int is undefined. Fractions are cut off, so 3.9 gives 3.
    auto side = [&](size_t i) { return static_cast<int>(std::clamp(b[i].get<double>(), 0.0, double{kMaxSide})); };
    source.border = {side(0), side(1), side(2), side(3)};
  }
  ShapeStyle style;
  style.kind = *kind;
  // Sizes are cut to whole pixels, so 64.9 paints 64; the minimum of 1 from the clamp means
  // neither side can reach zero.
  style.width = static_cast<int>(*width);
  style.height = static_cast<int>(*height);
  style.cornerRadius = *radius;
  style.fill = *fill;
  style.outline = *outline;
  style.outlineWidth = *outlineWidth;
  source.image = PaintShape(style);
  source.pixelsPerUnit = *ppu;
  return source;
}

}  // namespace

std::vector<SpriteSource> ParseSpriteDefinitions(std::string_view json, const std::string& sourceName) {
  std::vector<SpriteSource> sources;
  // With exceptions off, malformed text gives a discarded value, which the next check turns into a
  // warning. That check also makes the root["sprites"] lookups valid, since indexing a const
  // object needs an existing key.
  const Json root = Json::parse(json, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object() || !root.contains("sprites") || !root["sprites"].is_array()) {
    Log::Warning("Sprite definitions '" + sourceName + "' are not an object with a \"sprites\" list");
    return sources;
  }
  for (const Json& entry : root["sprites"]) {
    // Fresh for each entry, so a message cannot carry over to the next one.
    std::string problem;
    if (std::optional<SpriteSource> source = ReadEntry(entry, problem)) sources.push_back(std::move(*source));
    else Log::Warning("Sprite definitions '" + sourceName + "': " + problem + "; skipped");
  }
  return sources;
}

}  // namespace engine::render
