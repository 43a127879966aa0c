#pragma once
// How a local stand-in answers one kind of call: succeed, fail, or never answer, after a delay.
// Scripts come from tests or from the "standIn" member of a service's file in data/config:
//   {"outcome": "succeed" | "fail" | "silent", "delaySeconds": 0.5}
// Reading is lenient about shape, like every config file: a missing member keeps its default, a
// member of the wrong type or out of range keeps its default and is logged as a warning.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/data/json.h"

namespace engine::services {

enum class StandInOutcome { Succeed, Fail, Silent };

const char* StandInOutcomeName(StandInOutcome outcome);

struct StandInStep {
  StandInOutcome outcome = StandInOutcome::Succeed;
  double delaySeconds = 0.1;
};

// Reads one config member for a stand-in, warning under `file` about values it cannot use.
class StandInReader {
 public:
  StandInReader(const json::Json& object, std::string file) : object_(object), file_(std::move(file)) {}
  // The object of a file below the data folder; an empty object (all defaults) when missing or
  // unreadable, with a warning for an unreadable one.
  static json::Json LoadObject(const std::filesystem::path& dataFolder, const std::string& file);

  void Step(const char* key, StandInStep& out) const;
  void Bool(const char* key, bool& out) const;
  void Number(const char* key, double& out, double min, double max) const;
  void Text(const char* key, std::string& out, size_t maxBytes) const;
  // A text that must be one of `names`; gives its index.
  void Choice(const char* key, int& out, std::initializer_list<const char*> names) const;
  // The object under `key` (an empty one when missing or not an object).
  StandInReader Child(const char* key) const;
  const json::Json& object() const { return object_; }

 private:
  void Warn(const char* key, std::string_view expected) const;
  json::Json object_;
  std::string file_;
};

}  // namespace engine::services
