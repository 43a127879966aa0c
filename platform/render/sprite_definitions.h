#pragma once
// Procedural sprite definitions, read from JSON:
//
//   { "sprites": [ { "key": "ui/button", "shape": "roundedBox", "width": 128, "height": 48,
//                    "radius": 12, "fill": "#FFFFFFFF", "outline": "#202020FF", "outlineWidth": 3,
//                    "pixelsPerUnit": 100, "pivot": [0.5, 0.5] } ] }
//
// An optional "border": [left, bottom, right, top] gives the texels a sliced draw keeps
// unstretched (none by default).
// shape: "box", "roundedBox", "circle" or "capsule". fill defaults to opaque white; an outline
// without a fill is written "fill": "#00000000". Sizes are limited to 1..2048 pixels. Entries
// with a missing key, an unknown shape or a malformed value are logged and skipped.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite_atlas.h"

namespace engine::render {

// sourceName names the file in log messages.
std::vector<SpriteSource> ParseSpriteDefinitions(std::string_view json, const std::string& sourceName);

}  // namespace engine::render
