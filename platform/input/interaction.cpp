/*
 * Parses interaction text into an Interaction, starting from the defaults and overwriting what the
 * parameters name. The first problem ends parsing with a message in `error`.
 */
#include "platform/input/interaction.h"

#include <charconv>
#include <cmath>

namespace engine::input {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The number must fill the whole text: "0.2" passes, "0.2s" and "" fail. from_chars also accepts
// "inf" and "nan", which isfinite turns away.
bool ParseFloat(std::string_view text, float& out) {
  const auto* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, out);
  return result.ec == std::errc() && result.ptr == end && std::isfinite(out);
}

}  // namespace

std::optional<Interaction> ParseInteraction(std::string_view text, std::string& error) {
  text = Trim(text);
  Interaction interaction;
  if (text.empty()) return interaction;

  const size_t open = text.find('(');
  const std::string_view name = Trim(text.substr(0, open));
  if (name == "Tap") {
    interaction.kind = InteractionKind::Tap;
  } else if (name == "Press") {
    interaction.kind = InteractionKind::Press;
  } else {
    error = "unknown interaction \"" + std::string(name) + "\"";
    return std::nullopt;
  }
  if (open == std::string_view::npos) return interaction;
  if (text.back() != ')') {
    error = "interaction parameters are not closed: \"" + std::string(text) + "\"";
    return std::nullopt;
  }

  // For "Tap(duration=0.3)", open is 3 and the size 17, so the 12 characters "duration=0.3"
  // remain.
  std::string_view params = text.substr(open + 1, text.size() - open - 2);
  // Empty parentheses and a trailing comma are accepted, but an empty entry between two commas is
  // an error. When a key repeats, the last value wins.
  while (!Trim(params).empty()) {
    const size_t comma = params.find(',');
    const std::string_view pair = params.substr(0, comma);
    params = comma == std::string_view::npos ? std::string_view{} : params.substr(comma + 1);
    const size_t equals = pair.find('=');
    float value = 0;
    if (equals == std::string_view::npos || !ParseFloat(Trim(pair.substr(equals + 1)), value)) {
      error = "bad interaction parameter \"" + std::string(Trim(pair)) + "\"";
      return std::nullopt;
    }
    const std::string_view key = Trim(pair.substr(0, equals));
    // A key that does not fit the kind, such as duration on Press, falls through to the error just
    // like a value out of range.
    if (key == "pressPoint" && value > 0 && value <= 1) {
      interaction.pressPoint = value;
    } else if (key == "duration" && interaction.kind == InteractionKind::Tap && value > 0) {
      // Seconds.
      interaction.duration = value;
    } else if (key == "behavior" && interaction.kind == InteractionKind::Press && (value == 0 || value == 1 || value == 2)) {
      // The value was compared with 0, 1 and 2 exactly, so the cast loses nothing; 1.5 is refused.
      interaction.behavior = static_cast<PressBehavior>(static_cast<int>(value));
    } else {
      error = "bad interaction parameter \"" + std::string(Trim(pair)) + "\"";
      return std::nullopt;
    }
  }
  return interaction;
}

}  // namespace engine::input
