#pragma once
// Singleton<T>: base of a scene component of which one persistent copy exists per world.
//
//   class UISelectionTracker : public orvan::Singleton<UISelectionTracker> { ... };
//   UISelectionTracker::Instance()->...
//
// Instance() returns the recorded copy, else adopts the first active T in the loaded scenes,
// else makes a new persistent object named "<type> (Singleton)" carrying a T. A copy that wakes
// while another live one is recorded destroys its own object. The record is a weak handle kept
// per world, so a destroyed copy reads as absent and the next Instance() searches again.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/engine/world_local.h"
#include "toolkit/foundation/utility/type_name.h"

namespace orvan {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    engine::Ref<T>& recorded = instance_.Get();
    if (recorded) return recorded.Get();

    engine::World& world = engine::World::Current();
    if (T* found = world.FindFirstObjectByType<T>()) {
      recorded = found;
      return found;
    }

    // The new copy wakes inside AddComponent: it records itself and becomes persistent there.
    engine::GameObject* object = engine::GameObject::Create(TypeName<T>() + " (Singleton)");
    return object->AddComponent<T>();
  }

 protected:
  // The creation hook; a T that overrides it calls this first.
  void Awake() override {
    engine::Ref<T>& recorded = instance_.Get();
    T* self = static_cast<T*>(this);
    if (recorded && recorded.Get() != self) {
      engine::Object::Destroy(&gameObject());
      return;
    }
    recorded = self;
    world().scenes().DontDestroyOnLoad(gameObject());
  }

 private:
  static inline engine::WorldLocal<engine::Ref<T>> instance_;
};

}  // namespace orvan
