/*
 * Settings reach the caller's callback as trimmed key and value texts, taken from a file's text or
 * from argument pairs. ApplyKeyValueArguments first collects the pairs without applying them, then
 * runs the named file through ApplyKeyValueText, then applies the pairs, so for a key given in
 * both places the command line's call comes last. The first error text ends the work, and nothing
 * here undoes the settings applied before it.
 */
#include "platform/engine/data/key_value_config.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace engine {

std::string TrimSpaces(const std::string& text) {
  const auto a = text.find_first_not_of(" \t\r");
  if (a == std::string::npos) return {};
  const auto b = text.find_last_not_of(" \t\r");
  return text.substr(a, b - a + 1);
}

std::string ApplyKeyValueText(const std::string& text, const ApplySetting& apply) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const auto hash = line.find('#');
    // The cut comes before the search for '=', so a value cannot contain '#': "name = a#b" gives
    // "a".
    if (hash != std::string::npos) line.resize(hash);
    line = TrimSpaces(line);
    if (line.empty()) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) return "line " + std::to_string(number) + ": expected key = value";
    // Only the first '=' splits the line, so "k = a=b" gives the value "a=b".
    const std::string error = apply(TrimSpaces(line.substr(0, eq)), TrimSpaces(line.substr(eq + 1)));
    if (!error.empty()) return "line " + std::to_string(number) + ": " + error;
  }
  return {};
}

KeyValueArgumentsResult ApplyKeyValueArguments(const std::vector<std::string>& args, const ApplySetting& apply) {
  KeyValueArgumentsResult result;
  std::vector<std::pair<std::string, std::string>> settings;
  std::string configFile;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      result.helpRequested = true;
      return result;
    }
    if (arg.rfind("--", 0) != 0 || i + 1 >= args.size()) {
      result.error = "expected --key value, got '" + arg + "'";
      return result;
    }
    const std::string key = arg.substr(2);
    // Stepping i here consumes the value, so it is not tested as an option itself: "--offset -5"
    // passes "-5".
    const std::string value = args[++i];
    if (key == "config") configFile = value;
    else settings.emplace_back(key, value);
  }
  if (!configFile.empty()) {
    std::ifstream file(configFile);
    if (!file) {
      result.error = "cannot read config file '" + configFile + "'";
      return result;
    }
    std::stringstream text;
    text << file.rdbuf();
    const std::string error = ApplyKeyValueText(text.str(), apply);
    if (!error.empty()) {
      result.error = configFile + ": " + error;
      return result;
    }
  }
  for (const auto& [key, value] : settings) {
    result.error = apply(key, value);
    if (!result.error.empty()) return result;
  }
  return result;
}

}  // namespace engine
