#pragma once
// GameObject: a named node of a scene's hierarchy that carries components.
//
// A game object owns its children and its components; a scene owns its root objects. The first
// component is always the transform. activeInHierarchy is the object's own flag and its parents'.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  // Creates an active object in the current world: under `parent` (in its scene) or as a root
  // of the scene being built, else of the active scene. TTransform lets UI objects carry a
  // rect transform.
  template <class TTransform = Transform>
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Transform, TTransform>);
    return CreateWith(std::move(name), parent, std::make_unique<TTransform>());
  }

  ~GameObject() override;

  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation wakes and enables what became active, in hierarchy order; deactivation disables it
  // and stops the routines hosted there.
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Moves this object under `newParent` (null: root of its scene) at the end of the sibling list.
  // With worldPositionStays the world placement is kept, else the local one.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  size_t siblingIndex() const;
  void SetSiblingIndex(size_t index);
  // First descendant (depth-first) whose name matches; "a/b" walks names child by child.
  GameObject* Find(const std::string& path) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T> T* GetComponent() const {
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (c->IsAlive())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // Depth-first, this object first, children in sibling order.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& ch : children_)
      if (ch->IsAlive())
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T> T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (includeInactive || g->activeInHierarchy())
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
  }

  // Every component in attachment order (the transform first), including ones being destroyed.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

 protected:
  void DestroyNow() override;
  void ScheduleDestroy(float delaySeconds) override;

 private:
  friend class Component;
  friend class Scene;
  friend class SceneManager;
  friend class World;
  friend class Lifecycle;

  GameObject(World& world, std::string name);
  static GameObject* CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
  void Attach(std::unique_ptr<Component> component);
  void DetachComponent(Component& component);
  void SetSceneRecursive(Scene* scene);
  std::unique_ptr<GameObject> TakeFromOwner();
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (const auto& ch : children_)
      if (ch->IsAlive()) ch->CollectInChildren(out, includeInactive);
  }

  // Recomputes activeInHierarchy_ from the parent's and passes a change down the subtree.
  void RefreshActiveInHierarchy();

  World* world_;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // activeSelf_ of this object and every parent, kept as flags and parents change, because the
  // frame asks it of every component several times a frame.
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// Component template members that need GameObject.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return gameObject_->GetComponentInParent<T>(includeInactive);
}

// World queries that need GameObject.
template <class T> T* World::FindFirstObjectByType() const {
  T* found = nullptr;
  ForEachLoadedScene([&](Scene& scene) {
    if (found) return;
    for (GameObject* root : scene.GetRootGameObjects())
      if ((found = root->GetComponentInChildren<T>(false))) return;
  });
  return found;
}
template <class T> std::vector<T*> World::FindObjectsByType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachLoadedScene([&](Scene& scene) {
    for (GameObject* root : scene.GetRootGameObjects())
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  });
  return out;
}

}  // namespace engine
