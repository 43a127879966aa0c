#pragma once
// Object templates: named, reusable factories for object hierarchies.
//
// A template's builder authors the objects and components on a fresh root; World::Instantiate
// runs it with waking suspended, then wakes the finished copy in hierarchy order. Templates can
// be held by value (a component's "prefab" field) or registered by name for data to refer to.
#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;

struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

class Templates {
 public:
  // Registering a name twice replaces the earlier template.
  void Register(Template t) { byName_[t.name] = std::move(t); }
  const Template* Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, Template> byName_;
};

}  // namespace engine
