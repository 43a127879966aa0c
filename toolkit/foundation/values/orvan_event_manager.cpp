/*
 * Runs delayed callbacks and caller-made routines as coroutines on one recorded host component per
 * world. The static entry points find or create the host, then start a routine on it. A delayed
 * routine carries the target's alive token rather than the target pointer, and tests it again
 * after its wait.
 */
#include "toolkit/foundation/values/orvan_event_manager.h"

#include "platform/engine/game_object.h"

namespace orvan {

engine::WorldLocal<engine::Ref<OrvanEventManager>> OrvanEventManager::instance_;

OrvanEventManager& OrvanEventManager::Instance() {
  if (OrvanEventManager* host = instance_->Get()) return *host;
  engine::GameObject* object = engine::GameObject::Create("Orvan Action Manager");
  return *object->AddComponent<OrvanEventManager>();  // records itself as it wakes
}

void OrvanEventManager::Awake() {
  if (instance_->Get() && instance_->Get() != this) {
    // A second copy removes its whole object and leaves the record on the first.
    engine::Object::Destroy(&gameObject());
    return;
  }
  *instance_ = this;
}

void OrvanEventManager::InvokeAfterDelay(const engine::Object* target, float delay, OrvanEvent callback) {
  // Tested before Instance(), so a request for a dead target does not create a host.
  if (!target || !target->IsAlive()) return;
  Instance().StartRoutine(AfterDelay(target->AliveToken(), delay, std::move(callback)));
}

void OrvanEventManager::InvokeAfterEndOfFrame(const engine::Object* target, OrvanEvent callback) {
  if (!target || !target->IsAlive()) return;
  Instance().StartRoutine(AfterEndOfFrame(target->AliveToken(), std::move(callback)));
}

engine::RoutineHandle OrvanEventManager::StartInactiveRoutine(std::function<engine::Routine()> factory) {
  return Instance().StartRoutine(RunMade(std::move(factory)));
}

engine::Routine OrvanEventManager::RunMade(std::function<engine::Routine()> factory) {
  // The factory lives in this frame while the routine it made runs nested inside it.
  co_await factory();
}

engine::Routine OrvanEventManager::AfterDelay(std::shared_ptr<bool> targetAlive, float delay, OrvanEvent callback) {
  co_await engine::WaitForSeconds(delay);
  // The token is shared, so it can still be read after the target is gone. An empty callback is
  // skipped because calling an empty std::function throws.
  if (*targetAlive && callback) callback();
}

engine::Routine OrvanEventManager::AfterEndOfFrame(std::shared_ptr<bool> targetAlive, OrvanEvent callback) {
  co_await engine::WaitForEndOfFrame();
  if (*targetAlive && callback) callback();
}

}  // namespace orvan
