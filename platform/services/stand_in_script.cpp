#include "platform/services/stand_in_script.h"

#include <cmath>

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"

namespace engine::services {

using Json = json::Json;

const char* StandInOutcomeName(StandInOutcome outcome) {
  switch (outcome) {
    case StandInOutcome::Succeed: return "succeed";
    case StandInOutcome::Fail: return "fail";
    case StandInOutcome::Silent: return "silent";
  }
  return "succeed";
}

Json StandInReader::LoadObject(const std::filesystem::path& dataFolder, const std::string& file) {
  const std::optional<std::string> text = FileSystem::ReadAllText(dataFolder / file);
  // A file that cannot be read is treated as an empty object without a warning; only content that
  // is there but wrong is reported.
  if (!text) return Json::object();
  Json j;
  if (!json::Parse(*text, j) || !j.is_object()) {
    Log::Warning(file + ": not a JSON object; the stand-in uses its defaults");
    return Json::object();
  }
  return j;
}

void StandInReader::Warn(const char* key, std::string_view expected) const {
  Log::Warning(file_ + ": '" + key + "' must be " + std::string(expected) + "; keeping the default");
}

void StandInReader::Step(const char* key, StandInStep& out) const {
  const StandInReader step = Child(key);
  int outcome = static_cast<int>(out.outcome);
  // The position in this list is cast back to StandInOutcome, so the names must stay in the enum's
  // order.
  step.Choice("outcome", outcome, {"succeed", "fail", "silent"});
  out.outcome = static_cast<StandInOutcome>(outcome);
  step.Number("delaySeconds", out.delaySeconds, 0.0, 600.0);
}

void StandInReader::Bool(const char* key, bool& out) const {
  const auto it = object_.find(key);
  if (it == object_.end()) return;
  if (it->is_boolean()) out = it->get<bool>();
  else Warn(key, "true or false");
}

void StandInReader::Number(const char* key, double& out, double min, double max) const {
  const auto it = object_.find(key);
  if (it == object_.end()) return;
  // NAN sends a non-number down the same path as an out-of-range one, because isfinite rejects it.
  // Both bounds are allowed values.
  const double v = it->is_number() ? it->get<double>() : NAN;
  if (std::isfinite(v) && v >= min && v <= max) out = v;
  else Warn(key, "a number from " + json::Dump(Json(min)) + " to " + json::Dump(Json(max)));
}

void StandInReader::Text(const char* key, std::string& out, size_t maxBytes) const {
  const auto it = object_.find(key);
  if (it == object_.end()) return;
  if (it->is_string() && !it->get<std::string>().empty() && it->get<std::string>().size() <= maxBytes)
    out = it->get<std::string>();
  else Warn(key, "a text of 1 to " + std::to_string(maxBytes) + " bytes");
}

void StandInReader::Choice(const char* key, int& out, std::initializer_list<const char*> names) const {
  const auto it = object_.find(key);
  if (it == object_.end()) return;
  int index = 0;
  std::string expected;
  for (const char* name : names) {
    if (it->is_string() && it->get<std::string>() == name) {
      out = index;
      return;
    }
    // Builds the warning text while searching: the first name gets the opening, later ones a
    // comma, as in: one of "succeed", "fail". The increment also keeps `index` equal to the
    // position of the next name.
    expected += (index++ ? ", \"" : "one of \"") + std::string(name) + "\"";
  }
  Warn(key, expected);
}

StandInReader StandInReader::Child(const char* key) const {
  const auto it = object_.find(key);
  if (it != object_.end() && !it->is_object()) Warn(key, "an object");
  // An absent or wrong child becomes an empty object, so reads from it find nothing and keep their
  // defaults. The label grows with each level, as in "config/review.json standIn request", so a
  // warning shows where the key sits.
  return StandInReader(it != object_.end() && it->is_object() ? *it : Json::object(), file_ + " " + key);
}

}  // namespace engine::services
