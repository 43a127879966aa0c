/*
 * Keeps typed values in memory and merges them with a JSON file when saving. Setters and DeleteKey
 * update values_ and leave a mark in changed_; Save rereads the file, replays those marks over it
 * and writes the result, which also becomes the new values_. DeleteAll sets cleared_, which makes
 * Save skip the reread. gDefaultMutex guards the default pointer alone, so threads that share one
 * object must do their own locking.
 */
#include "platform/engine/data/preferences.h"

#include <mutex>
#include <utility>

#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/json.h"

namespace engine {
namespace {

std::mutex gDefaultMutex;
std::shared_ptr<Preferences> gDefault;

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  if (ReadFile(values_)) Log::Warning("Preferences file is damaged and was ignored in part or whole: \"" + file_.string() + "\"");
}

bool Preferences::ReadFile(std::map<std::string, Value, std::less<>>& into) const {
  const auto text = FileSystem::ReadAllText(file_);
  // A file that cannot be read does not count as damaged, so a first run without one logs no
  // warning here.
  if (!text) return false;
  json::Json root;
  bool damaged = !json::Parse(*text, root) || !root.is_object();
  if (!damaged) {
    for (const auto& [key, value] : root.items()) {
      int integer = 0;
      float number = 0.0f;
      // The JSON number's kind picks the type: 3 is read as an int and 3.5 as a float. An integer
      // the int codec refuses is not retried as a float; its entry is left out and the file counts
      // as damaged.
      if (value.is_number_integer() && json::Codec<int>::Read(value, integer, nullptr)) {
        into[key] = integer;
      } else if (value.is_number_float() && json::Codec<float>::Read(value, number, nullptr)) {
        into[key] = number;
      } else if (value.is_string()) {
        into[key] = value.get<std::string>();
      } else {
        damaged = true;
      }
    }
  }
  return damaged;
}

template <class T>
const T* Preferences::Find(std::string_view key) const {
  const auto it = values_.find(key);
  // get_if gives null when the key holds another type, so the getters treat a type mismatch like a
  // missing key.
  return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  // The mark is set even when the value is unchanged, so Save still writes it over what another
  // copy stored meanwhile.
  changed_.insert_or_assign(std::string(key), true);
}
void Preferences::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
  changed_.insert_or_assign(std::string(key), true);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  changed_.insert_or_assign(std::string(key), true);
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
  // The mark is kept even when the key is absent here, because the file may have gained it since
  // loading.
  changed_.insert_or_assign(std::string(key), false);
}

void Preferences::DeleteAll() {
  values_.clear();
  // Older marks no longer matter; while cleared_ holds, Save writes values_ whole, including
  // values set after this call.
  changed_.clear();
  cleared_ = true;
}

bool Preferences::Save() {
  // Another copy of the game may share the file and have saved since this one loaded it: only
  // what changed here is written over what the file holds now (all of it after DeleteAll).
  if (!cleared_) {
    std::map<std::string, Value, std::less<>> merged;
    // If the file now holds a = 9 and b = 2, and only b was set here, to 5, the merge gives a = 9
    // and b = 5.
    ReadFile(merged);
    for (const auto& [key, set] : changed_) {
      if (!set) {
        if (const auto it = merged.find(key); it != merged.end()) merged.erase(it);
      } else if (const auto it = values_.find(key); it != values_.end()) {
        merged.insert_or_assign(key, it->second);
      }
    }
    // This happens before the write, so values_ takes in the other copy's entries even if writing
    // fails. The marks are cleared only after success, so a later Save replays them.
    values_ = std::move(merged);
  }
  json::Json root = json::Json::object();
  for (const auto& [key, value] : values_) {
    json::Json& slot = root[key];
    if (const int* i = std::get_if<int>(&value)) slot = *i;
    else if (const float* f = std::get_if<float>(&value)) slot = json::ShortestDouble(*f);
    else slot = std::get<std::string>(value);
  }
  FileResult result = FileResult::Success();
  // A bare file name has an empty parent path and needs no folder.
  if (!file_.parent_path().empty()) result = FileSystem::CreateDirectories(file_.parent_path());
  if (result) result = FileSystem::WriteAllText(file_, json::Dump(root));
  if (!result) {
    Log::Error("Could not save preferences: " + result.error());
    return false;
  }
  changed_.clear();
  cleared_ = false;
  return true;
}

Preferences& Preferences::Default() {
  std::lock_guard lock(gDefaultMutex);
  if (!gDefault) gDefault = std::make_shared<Preferences>(FileSystem::Default().persistentDataPath() / kFileName);
  // The reference carries no ownership: once SetDefault replaces the object, it stays valid only
  // while someone holds the pointer returned there.
  return *gDefault;
}

std::shared_ptr<Preferences> Preferences::SetDefault(std::shared_ptr<Preferences> preferences) {
  std::lock_guard lock(gDefaultMutex);
  std::swap(gDefault, preferences);
  return preferences;
}

}  // namespace engine
