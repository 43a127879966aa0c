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

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void Preferences::Load() {
  const auto text = FileSystem::ReadAllText(file_);
  if (!text) return;
  json::Json root;
  bool damaged = !json::Parse(*text, root) || !root.is_object();
  if (!damaged) {
    for (const auto& [key, value] : root.items()) {
      int integer = 0;
      float number = 0.0f;
      if (value.is_number_integer() && json::Codec<int>::Read(value, integer, nullptr)) {
        values_[key] = integer;
      } else if (value.is_number_float() && json::Codec<float>::Read(value, number, nullptr)) {
        values_[key] = number;
      } else if (value.is_string()) {
        values_[key] = value.get<std::string>();
      } else {
        damaged = true;
      }
    }
  }
  if (damaged) Log::Warning("Preferences file is damaged and was ignored in part or whole: \"" + file_.string() + "\"");
}

template <class T>
const T* Preferences::Find(std::string_view key) const {
  const auto it = values_.find(key);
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
  ++revision_;
}
void Preferences::SetFloat(std::string_view key, float value) {
  values_.insert_or_assign(std::string(key), value);
  ++revision_;
}
void Preferences::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  ++revision_;
}

bool Preferences::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Preferences::DeleteKey(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
  ++revision_;
}

void Preferences::DeleteAll() {
  values_.clear();
  ++revision_;
}

bool Preferences::Save() {
  json::Json root = json::Json::object();
  for (const auto& [key, value] : values_) {
    json::Json& slot = root[key];
    if (const int* i = std::get_if<int>(&value)) slot = *i;
    else if (const float* f = std::get_if<float>(&value)) slot = json::ShortestDouble(*f);
    else slot = std::get<std::string>(value);
  }
  FileResult result = FileResult::Success();
  if (!file_.parent_path().empty()) result = FileSystem::CreateDirectories(file_.parent_path());
  if (result) result = FileSystem::WriteAllText(file_, json::Dump(root));
  if (!result) Log::Error("Could not save preferences: " + result.error());
  return result.ok();
}

Preferences& Preferences::Default() {
  std::lock_guard lock(gDefaultMutex);
  if (!gDefault) gDefault = std::make_shared<Preferences>(FileSystem::Default().persistentDataPath() / kFileName);
  return *gDefault;
}

std::shared_ptr<Preferences> Preferences::SetDefault(std::shared_ptr<Preferences> preferences) {
  std::lock_guard lock(gDefaultMutex);
  std::swap(gDefault, preferences);
  return preferences;
}

}  // namespace engine
