#pragma once
// Lists of records saved by reference, each entry tagged with its concrete class.
//
// A std::vector<std::shared_ptr<Base>> field is written as a JSON array of entries
//
//   [{"type":"WinStreakProgress","data":{"achievementID":"100_a","completed":false,...}}, ...]
//
// where "type" is the tag the concrete class was registered under and "data" is that class's
// record (its own Fields(), which may extend Base's). Reading creates every entry as an object of
// the class its tag names. An entry whose tag is unknown, or that has no string "type", is
// dropped and reported in ReadReport::droppedTags (a missing tag as ""); the other entries keep
// their order. A "data" that is missing or not an object gives an entry with default fields.
//
// Tags are part of the saved form: renaming one makes existing entries unreadable. Register
// every class before the first read or write; entries of an unregistered class cannot be written
// (std::logic_error) and null entries are left out.
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/data/json.h"

namespace engine::json {

template <class Base>
class TypeRegistry {
  static_assert(std::has_virtual_destructor_v<Base>, "entries are told apart by their dynamic type");

 public:
  using List = std::vector<std::shared_ptr<Base>>;

  // One registry per base class for the process: registrations describe code, not game state.
  static TypeRegistry& Shared() {
    static TypeRegistry registry;
    return registry;
  }

  // Registering the same class under the same tag again does nothing; an empty tag, reusing a tag
  // for another class, or giving one class two tags is a programming error (std::logic_error).
  template <class Derived>
    requires std::derived_from<Derived, Base> && Record<Derived> && std::default_initializable<Derived>
  void Register(const std::string& tag) {
    if (tag.empty()) throw std::logic_error("TypeRegistry: empty tag");
    std::lock_guard lock(mutex_);
    const std::type_index type(typeid(Derived));
    const auto byTag = byTag_.find(tag);
    const auto byType = tagOfType_.find(type);
    if (byTag != byTag_.end() || byType != tagOfType_.end()) {
      if (byTag != byTag_.end() && byType != tagOfType_.end() && byType->second == tag) return;
      throw std::logic_error("TypeRegistry: conflicting registration of tag \"" + tag + "\"");
    }
    tagOfType_.emplace(type, tag);
    byTag_.emplace(tag, Binding{
                            [] { return std::make_shared<Derived>(); },
                            [](const Base& entry) { return json::ToJson(static_cast<const Derived&>(entry)); },
                            [](const Json& data, Base& entry, ReadReport* report) {
                              json::FromJson(data, static_cast<Derived&>(entry), report);
                            },
                        });
  }

  Json Write(const List& list) const {
    std::lock_guard lock(mutex_);
    Json out = Json::array();
    for (const auto& entry : list) {
      if (!entry) continue;
      const auto tag = tagOfType_.find(std::type_index(typeid(*entry)));
      if (tag == tagOfType_.end())
        throw std::logic_error(std::string("TypeRegistry: unregistered class ") + typeid(*entry).name());
      Json item = Json::object();
      item["type"] = tag->second;
      item["data"] = byTag_.at(tag->second).write(*entry);
      out.push_back(std::move(item));
    }
    return out;
  }

  // False (list untouched) when j is not an array.
  bool Read(const Json& j, List& list, ReadReport* report) const {
    if (!j.is_array()) return false;
    std::lock_guard lock(mutex_);
    List entries;
    for (const auto& item : j) {
      std::string tagText;
      if (item.is_object())
        if (const auto tag = item.find("type"); tag != item.end() && tag->is_string()) tagText = tag->get<std::string>();
      const auto binding = byTag_.find(tagText);
      if (binding == byTag_.end()) {
        if (report) report->droppedTags.push_back(tagText);
        continue;
      }
      std::shared_ptr<Base> entry = binding->second.make();
      if (const auto data = item.find("data"); data != item.end()) binding->second.read(*data, *entry, report);
      entries.push_back(std::move(entry));
    }
    list = std::move(entries);
    return true;
  }

 private:
  struct Binding {
    std::function<std::shared_ptr<Base>()> make;
    std::function<Json(const Base&)> write;
    std::function<void(const Json&, Base&, ReadReport*)> read;
  };

  // Recursive: an entry's record may itself hold a list of the same base.
  mutable std::recursive_mutex mutex_;
  std::unordered_map<std::string, Binding> byTag_;
  std::unordered_map<std::type_index, std::string> tagOfType_;
};

template <class Base>
struct Codec<std::vector<std::shared_ptr<Base>>> {
  static Json Write(const std::vector<std::shared_ptr<Base>>& list) { return TypeRegistry<Base>::Shared().Write(list); }
  static bool Read(const Json& j, std::vector<std::shared_ptr<Base>>& list, ReadReport* report) {
    return TypeRegistry<Base>::Shared().Read(j, list, report);
  }
};

}  // namespace engine::json
