/*
 * Parses text under size and depth limits, prints it compactly and shortens floats for output.
 * Parse applies both limits before the library sees the text, and reports bad syntax as false
 * instead of throwing.
 */
#include "platform/engine/data/json.h"

#include <charconv>
#include <system_error>

#include "platform/engine/base/log.h"

namespace engine::json {
namespace {

// Nesting depth of a JSON text, counting brackets outside strings. The parser checks the
// syntax; this only keeps a hostile text from nesting without bound.
bool DepthWithin(std::string_view text, size_t limit) {
  size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // An escaped quote does not end the string, so a bracket after it is still not counted.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // The depth > 0 test keeps a stray closing bracket from wrapping the unsigned counter.
      --depth;
    }
  }
  return true;
}

}  // namespace

double ShortestDouble(float value) {
  char buffer[64];
  // Going through text turns 0.1f into the double 0.1; plain widening would print as
  // 0.10000000149011612.
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  double result = value;
  if (written.ec == std::errc()) std::from_chars(buffer, written.ptr, result);
  return result;
}

bool Parse(std::string_view text, Json& out) {
  if (text.size() > kMaxTextBytes || !DepthWithin(text, kMaxDepth)) return false;
  out = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  return !out.is_discarded();
}

void ReportWrongType(std::string_view source, std::string_view member) {
  Log::Error(std::string(source) + ": \"" + std::string(member) + "\" has the wrong type and was left out");
}

std::string Dump(const Json& value) {
  // The library's default handler would throw on ill-formed UTF-8.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine::json
