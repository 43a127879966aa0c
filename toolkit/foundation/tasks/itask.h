#pragma once
// ITask: anything that can be completed and un-completed and tells listeners so.
//
// The completion state and the two events are the task's; implementers decide what Complete and
// UnComplete do. Handlers are added and removed by subscription id; raising an event without
// handlers does nothing.
#include <functional>

#include "platform/engine/event.h"

namespace orvan {

using OnCompleteTask = std::function<void()>;

class ITask {
 public:
  virtual ~ITask() = default;

  virtual void Complete() = 0;
  virtual void UnComplete() = 0;
  virtual bool IsComplete() = 0;

  virtual engine::SubscriptionId AddOnComplete(OnCompleteTask handler) { return onComplete_.Subscribe(std::move(handler)); }
  virtual void RemoveOnComplete(engine::SubscriptionId id) { onComplete_.Unsubscribe(id); }
  virtual engine::SubscriptionId AddOnUnComplete(OnCompleteTask handler) {
    return onUnComplete_.Subscribe(std::move(handler));
  }
  virtual void RemoveOnUnComplete(engine::SubscriptionId id) { onUnComplete_.Unsubscribe(id); }

 protected:
  void RaiseOnComplete() { onComplete_.Invoke(); }
  void RaiseOnUnComplete() { onUnComplete_.Invoke(); }

 private:
  engine::Event<> onComplete_;
  engine::Event<> onUnComplete_;
};

}  // namespace orvan
