/*
 * Reads and writes the integer settings, checking each value on the way in rather than on the way
 * out. A bad value is corrected only in the result: the preference itself stays as it is until the
 * next Store.
 */
#include "game/meta/settings/settings_preferences.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "platform/engine/base/log.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/world_local.h"

namespace zorp::settings {

namespace {
engine::WorldLocal<std::set<std::string, std::less<>>> warnedKeys;
}  // namespace

int StoredIndex(std::string_view key, int count) {
  const int stored = engine::Preferences::Default().GetInt(key, 0);
  if (stored >= 0 && stored < count) return stored;
  // The insert succeeds only for a key not yet in the set, which limits the warning to one per
  // key. A stored 0 with an empty list gives 0 silently.
  if (stored != 0 && warnedKeys->insert(std::string(key)).second)
    engine::Log::Warning("Stored setting \"" + std::string(key) + "\" " + std::to_string(stored) +
                         " is outside its list; using 0");
  return 0;
}

int StoredVolume(std::string_view key) {
  return std::clamp(engine::Preferences::Default().GetInt(key, kDefaultVolume), 0, kMaxVolume);
}

void Store(std::string_view key, int value) {
  engine::Preferences::Default().SetInt(key, value);
  engine::Preferences::Default().Save();
}

int RoundHalfToEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace zorp::settings
