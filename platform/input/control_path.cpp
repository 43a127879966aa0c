/*
 * Parses control paths and finds the controls they name. Parse splits the text into a device
 * layout plus either a usage or a list of name segments. Resolve then filters devices by layout
 * and tests each control through Matches, which compares segments with GlobMatch.
 */
#include "platform/input/control_path.h"

#include <cctype>

namespace engine::input {

namespace {

// Empty pieces are kept, so "a//b" gives three parts; Parse relies on this to refuse doubled or
// trailing slashes.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    // For the last piece end is npos, and substr cuts the oversized count to what is left.
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The casts matter because tolower is undefined for negative char values.
bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

bool GlobMatch(std::string_view pattern, std::string_view text) {
  // Classic two-pointer match with one backtrack point per '*'.
  size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && SameLetter(pattern[p], text[t])) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      // The last '*' takes one more character and matching restarts behind it. With "*ab" against
      // "aab", the first try fails at the second 'a', and the retry from there succeeds.
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::optional<ControlPath> ControlPath::Parse(std::string_view text) {
  ControlPath path;
  path.text_ = std::string(text);
  std::string_view rest;
  if (text.starts_with("*")) {
    path.layout_.assign(1, '*');  // (not = "*": g++ 12 warns falsely on the short literal)
    rest = text.substr(1);
  } else if (text.starts_with("<")) {
    const size_t close = text.find('>');
    if (close == std::string_view::npos || close == 1) return std::nullopt;
    path.layout_ = std::string(text.substr(1, close - 1));
    rest = text.substr(close + 1);
  } else {
    return std::nullopt;
  }
  if (rest.empty()) return std::nullopt;  // a bare layout names a device, not a control
  if (rest.front() != '/') return std::nullopt;
  rest.remove_prefix(1);
  // The size test keeps "{}" from becoming an empty usage, which Matches would read as no usage;
  // it stays an ordinary segment.
  if (rest.size() > 2 && rest.front() == '{' && rest.back() == '}') {
    path.usage_ = std::string(rest.substr(1, rest.size() - 2));
    return path;
  }
  path.segments_ = Split(rest, '/');
  for (const auto& segment : path.segments_)
    if (segment.empty()) return std::nullopt;
  return path;
}

bool ControlPath::MatchesDevice(const Device& device) const {
  return layout_ == "*" || device.MatchesLayout(layout_);
}

bool ControlPath::Matches(const Control& control) const {
  if (!control.device || !MatchesDevice(*control.device)) return false;
  if (!usage_.empty()) return control.HasUsage(usage_);
  const auto names = Split(control.name, '/');
  // Counts must agree, so a '*' never spans a slash: "*" matches "buttonSouth" but not
  // "leftStick/up".
  if (names.size() != segments_.size()) return false;
  for (size_t i = 0; i < names.size(); ++i)
    if (!GlobMatch(segments_[i], names[i])) return false;
  return true;
}

// Results follow device order, then control order. The pointers are borrowed from the devices.
std::vector<const Control*> ControlPath::Resolve(const std::vector<DevicePtr>& devices) const {
  std::vector<const Control*> found;
  for (const auto& device : devices) {
    if (!MatchesDevice(*device)) continue;
    for (const auto& control : device->controls())
      if (Matches(control)) found.push_back(&control);
  }
  return found;
}

}  // namespace engine::input
