#pragma once
// References to tasks from scene components.
//
// TaskObject is what a scene authors: a task asset, or a scene object that carries a task
// component. TaskRef is what it resolves to when the component is created: it keeps an asset
// alive, and reads as empty once a component task is destroyed.
#include <memory>

#include "platform/engine/core.h"
#include "toolkit/foundation/tasks/itask.h"

namespace orvan {

class TaskRef {
 public:
  TaskRef() = default;
  explicit TaskRef(std::shared_ptr<ITask> asset) : asset_(std::move(asset)) {}
  explicit TaskRef(ITask* component) : component_(component) {}

  ITask* Get() const { return asset_ ? asset_.get() : component_.Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  ITask* operator->() const { return Get(); }

 private:
  std::shared_ptr<ITask> asset_;
  engine::Ref<ITask> component_;
};

class TaskObject {
 public:
  TaskObject() = default;
  TaskObject(std::shared_ptr<ITask> asset) : asset_(std::move(asset)) {}
  TaskObject(engine::GameObject* sceneObject) : sceneObject_(sceneObject), isSceneObject_(sceneObject != nullptr) {}

  // Nothing was authored.
  bool empty() const { return !asset_ && !isSceneObject_; }
  // The asset, or the scene object's first task component (none when it has none).
  TaskRef Resolve() const {
    if (asset_) return TaskRef(asset_);
    if (auto* object = sceneObject_.Get()) return TaskRef(object->GetComponent<ITask>());
    return TaskRef();
  }

 private:
  std::shared_ptr<ITask> asset_;
  engine::Ref<engine::GameObject> sceneObject_;
  bool isSceneObject_ = false;
};

}  // namespace orvan
