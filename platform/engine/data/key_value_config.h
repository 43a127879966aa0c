#pragma once
// The config reader the services share: settings from "key = value" lines (# starts a comment)
// and from a command line of "--key value" pairs, where "--config FILE" names such a file and
// the command line wins over it. Each tool keeps its own keys: it applies one setting through a
// callback that returns an error text, or empty when the setting was taken.
#include <charconv>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace engine {

using ApplySetting = std::function<std::string(const std::string& key, const std::string& value)>;

// Applies the lines in order; the first error, prefixed with its line number, or empty.
std::string ApplyKeyValueText(const std::string& text, const ApplySetting& apply);

struct KeyValueArgumentsResult {
  std::string error;  // empty when every setting was taken
  bool helpRequested = false;
};

// "--help" or "-h" anywhere asks for help and applies nothing. Otherwise the config file's
// settings come first, then the command line's in order; the first error stops.
KeyValueArgumentsResult ApplyKeyValueArguments(const std::vector<std::string>& args, const ApplySetting& apply);

// Without spaces, tabs and carriage returns at either end.
std::string TrimSpaces(const std::string& text);

// The whole text as a number in [min, max] (NaN never is); `out` is left alone otherwise.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
  T value{};
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !(value >= min && value <= max)) return false;
  out = value;
  return true;
}

}  // namespace engine
