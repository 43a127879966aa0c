/*
 * Keeps the object tree and the lifecycle callbacks in step. Objects are owned through unique_ptr
 * lists, so a move takes the pointer out of one list and puts it into another. A change of active
 * state first updates the cached activeInHierarchy_ flags of the subtree, and only then do the
 * Lifecycle passes run Awake, OnEnable or OnDisable. Destruction runs the callbacks, marks the
 * subtree dead, then hands its memory to the world through Bury. Callbacks can change the tree, so
 * the passes walk snapshots of children and test liveness again.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/base/log.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace engine {

namespace {
// Live children at the moment of the call: callbacks may reparent or destroy them meanwhile.
std::vector<Ref<GameObject>> SnapshotChildren(const GameObject& g) {
  std::vector<Ref<GameObject>> out;
  out.reserve(g.childCount());
  for (const auto& c : g.children()) out.emplace_back(c.get());
  return out;
}
}  // namespace

// ---- Lifecycle passes ------------------------------------------------------------------------

void Lifecycle::ActivateComponent(Component& c) {
  GameObject& g = c.gameObject();
  if (!c.IsAlive() || !g.activeInHierarchy() || g.world().wakeSuspended()) return;
  if (!c.awoken_) {
    // Set before the call, so that an activation re-entered from Awake cannot run Awake twice.
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed the component or switched its object off; OnEnable must not follow
    // then.
    if (!c.IsAlive() || !g.IsAlive() || !g.activeInHierarchy()) return;
  }
  if (c.enabled_ && !c.enableCalled_) {
    c.SetEnableCalled(true);
    c.OnEnable();
  }
}

void Lifecycle::Activate(GameObject& g) {
  if (!g.IsAlive() || !g.activeInHierarchy()) return;
  // By index, because a callback may add components and reallocate the vector. One added meanwhile
  // is reached too, and its awoken_ and enableCalled_ flags turn the second activation into a
  // no-op.
  for (size_t i = 0; i < g.components_.size(); ++i) {
    Component* c = g.components_[i].get();
    if (!c->IsAlive()) continue;
    ActivateComponent(*c);
    if (!g.IsAlive() || !g.activeInHierarchy()) return;
  }
  // The parent test leaves out a child that an earlier callback moved elsewhere.
  for (auto& child : SnapshotChildren(g))
    if (child && child->parent() == &g) Activate(*child);
}

void Lifecycle::Deactivate(GameObject& g) {
  if (!g.IsAlive()) return;
  for (size_t i = 0; i < g.components_.size(); ++i) {
    Component* c = g.components_[i].get();
    g.world().StopRoutinesOf(*c);
    if (c->IsAlive() && c->enableCalled_) {
      c->SetEnableCalled(false);
      c->OnDisable();
    }
  }
  for (auto& child : SnapshotChildren(g))
    if (child && child->parent() == &g) Deactivate(*child);
}

// Works in two passes: OnDestroy runs while this object and its components still count as alive,
// the children are destroyed next, and only then are this object's components and the object
// itself marked dead. Setting destroying_ first makes a DestroyNow from a callback return at once.
void Lifecycle::DestroyTree(GameObject& g) {
  g.destroying_ = true;
  for (size_t i = 0; i < g.components_.size(); ++i) {
    Component* c = g.components_[i].get();
    if (!c->IsAlive() || c->destroying_) continue;
    c->destroying_ = true;
    g.world().StopRoutinesOf(*c);
    g.world().CancelInvokes(*c, nullptr);
    if (c->awoken_) c->OnDestroy();
  }
  for (auto& child : SnapshotChildren(g))
    if (child) DestroyTree(*child);
  for (auto& c : g.components_) {
    if (c->IsAlive()) {
      g.world().UnregisterComponent(*c);
      c->MarkDead();
    }
  }
  g.MarkDead();
}

// ---- GameObject --------------------------------------------------------------------------------

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::CreateWith(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
  World& world = parent ? parent->world() : World::Current();
  std::unique_ptr<GameObject> owned(new GameObject(world, std::move(name)));
  GameObject* g = owned.get();
  g->transform_ = transform.get();
  transform->gameObject_ = g;
  // The transform does not go through Attach, which would activate it before the object has a
  // parent and a scene.
  world.RegisterComponent(*transform);
  g->components_.push_back(std::move(transform));

  if (parent && parent->gameObject().IsAlive()) {
    GameObject& p = parent->gameObject();
    g->parent_ = &p;
    g->activeInHierarchy_ = p.activeInHierarchy_;
    g->scene_ = p.scene_;
    p.children_.push_back(std::move(owned));
    p.transform_->OnTransformChildrenChanged();
  } else {
    Scene* scene = world.creationScene();
    g->scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }
  if (!world.wakeSuspended()) Lifecycle::Activate(*g);
  return g;
}

// Stops where nothing changes: under a parent being switched on, a child whose activeSelf_ is
// false stays inactive, so its subtree is not visited.
void GameObject::RefreshActiveInHierarchy() {
  const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // the subtree already agrees with this object
  activeInHierarchy_ = now;
  for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || !IsAlive()) return;
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  RefreshActiveInHierarchy();
  const bool now = activeInHierarchy();
  // Under an inactive parent both values are false, so only the flag changes and no callback runs.
  if (!was && now && !world_->wakeSuspended()) Lifecycle::Activate(*this);
  else if (was && !now) Lifecycle::Deactivate(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  world_->RegisterComponent(c);
  components_.push_back(std::move(component));
  Lifecycle::ActivateComponent(c);
}

void GameObject::DetachComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
  if (it == components_.end()) return;
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  world_->Bury(std::move(owned));
}

// Unlinks this object and returns its ownership, or null if the list does not hold it. parent_
// keeps its old value here, so the old parent gets the notification; SetParent overwrites it
// afterwards.
std::unique_ptr<GameObject> GameObject::TakeFromOwner() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<GameObject>& g) { return g.get() == this; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  world_->NoteHierarchyChange();
  if (parent_) parent_->transform_->OnTransformChildrenChanged();
  return owned;
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this || !IsAlive()) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      Log::Error("Cannot parent " + name_ + " under its own descendant");
      return;
    }
  // World placement has to be read before the move, because the new parent changes what it is
  // derived from.
  const Vector3 position = transform_->position();
  const Quaternion rotation = transform_->rotation();
  const Vector3 scale = transform_->lossyScale();
  const bool wasActive = activeInHierarchy();

  std::unique_ptr<GameObject> owned = TakeFromOwner();
  parent_ = newParent;
  RefreshActiveInHierarchy();
  if (newParent) {
    SetSceneRecursive(newParent->scene_);
    newParent->children_.push_back(std::move(owned));
    newParent->transform_->OnTransformChildrenChanged();
  } else {
    scene_->roots_.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    transform_->SetPosition(position);
    transform_->SetRotation(rotation);
    const Vector3 parentScale = newParent ? newParent->transform_->lossyScale() : Vector3::One();
    // A world scale of 6 under a parent scale of 3 gives 2 locally; a zero parent scale leaves the
    // world value undivided.
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    transform_->SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
  }
  transform_->ParentChanged();
  // Activation callbacks run last, so they see the new links, flags and placement.
  const bool nowActive = activeInHierarchy();
  if (!wasActive && nowActive && !world_->wakeSuspended()) Lifecycle::Activate(*this);
  else if (wasActive && !nowActive) Lifecycle::Deactivate(*this);
}

size_t GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  const size_t from = siblingIndex();
  index = std::min(index, list.size() - 1);
  if (from == index) return;
  // The index is the place after removal: moving A to 2 in A, B, C leaves B, C and then inserts A
  // at the end.
  std::unique_ptr<GameObject> owned = std::move(list[from]);
  list.erase(list.begin() + static_cast<long>(from));
  list.insert(list.begin() + static_cast<long>(index), std::move(owned));
  world_->NoteHierarchyChange();
  if (parent_) parent_->transform_->OnTransformChildrenChanged();
}

// A direct child wins over a deeper match that comes earlier in the tree. With a path, only the
// first live child named like the head is followed, without trying later namesakes, and the last
// name may match at any depth below it.
GameObject* GameObject::Find(const std::string& path) const {
  const size_t slash = path.find('/');
  if (slash != std::string::npos) {
    GameObject* first = nullptr;
    const std::string head = path.substr(0, slash);
    for (const auto& c : children_)
      if (c->IsAlive() && c->name_ == head) { first = c.get(); break; }
    return first ? first->Find(path.substr(slash + 1)) : nullptr;
  }
  for (const auto& c : children_)
    if (c->IsAlive() && c->name_ == path) return c.get();
  for (const auto& c : children_)
    if (c->IsAlive())
      if (GameObject* hit = c->Find(path)) return hit;
  return nullptr;
}

void GameObject::DestroyNow() {
  if (destroying_ || !IsAlive()) return;
  destroying_ = true;
  // Deactivation goes first so that OnDisable precedes OnDestroy; the object leaves its owner's
  // list only after both.
  if (activeInHierarchy()) Lifecycle::Deactivate(*this);
  Lifecycle::DestroyTree(*this);
  if (auto owned = TakeFromOwner()) world_->Bury(std::move(owned));
}

void GameObject::ScheduleDestroy(float delaySeconds) { world_->DeferDestroy(*this, delaySeconds); }

}  // namespace engine
