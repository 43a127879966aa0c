#pragma once
// The activation and destruction passes over a hierarchy. Internal to the engine core.
namespace engine {

class Component;
class GameObject;

class Lifecycle {
 public:
  // Wakes and enables, in hierarchy order, every component under `root` that should now be awake
  // and enabled. Stops at an object destroyed by its own callbacks (its children get nothing).
  static void Activate(GameObject& root);
  // Wakes and enables one component that was added to an active object.
  static void ActivateComponent(Component& component);
  // Disables every enabled component under `root` and stops the routines hosted there.
  static void Deactivate(GameObject& root);
  // Destroy callbacks and bookkeeping for a whole subtree (after Deactivate).
  static void DestroyTree(GameObject& root);
};

}  // namespace engine
