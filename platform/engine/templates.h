#pragma once
// Object templates: named, reusable factories for object hierarchies.
//
// A template's builder authors the objects and components on a fresh root; World::Instantiate
// runs it with waking suspended, then wakes the finished copy in hierarchy order. Templates can
// be held by value (a component's "prefab" field) or registered by name for data to refer to.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Transform;

struct Template {
  using Builder = std::function<void(GameObject& root)>;
  using RootTransform = std::function<std::unique_ptr<Transform>()>;

  Template() = default;
  Template(std::string templateName, Builder builder, RootTransform root = {})
      : name(std::move(templateName)), build(std::move(builder)), rootTransform(std::move(root)) {}

  std::string name;
  Builder build;
  // The root's transform (a UI copy needs a rectangle); empty: a plain transform.
  RootTransform rootTransform;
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
