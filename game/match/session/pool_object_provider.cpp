/*
 * Supplies a runner with instances of registered network templates, preferring parked copies over
 * new ones. An acquire finds the template by id, takes a copy, moves it to its scene and counts it
 * in the template table; a release parks or destroys the copy and counts it out. Both directions
 * meet in _free, the map of queues keyed by template id.
 */
#include "game/match/session/pool_object_provider.h"

#include "platform/net/client/network_object.h"
#include "platform/net/client/network_runner.h"
#include "platform/net/client/network_settings.h"

namespace zorp {

using engine::net::AcquireResult;

AcquireResult PoolObjectProvider::AcquireTemplateInstance(engine::net::NetworkRunner& runner,
                                                          const engine::net::AcquireContext& context,
                                                          engine::GameObject*& instance) {
  // Cleared first, so a Retry or Failed answer leaves the caller with null and not a stale
  // pointer.
  instance = nullptr;
  if (DelayIfSceneManagerIsBusy && runner.IsSceneManagerBusy()) return AcquireResult::Retry;
  engine::net::NetworkTemplateTable& table = engine::net::NetworkSettings::Current().templates;
  const engine::Template* source = table.Find(context.templateId);
  if (!source) {
    engine::Log::Error("Network template " + std::to_string(context.templateId) + " is not registered");
    return AcquireResult::Failed;
  }
  try {
    instance = InstantiateTemplate(runner, context.templateId, *source);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Network template could not be made: ") + e.what());
    return AcquireResult::Failed;
  }
  if (context.dontDestroyOnLoad) runner.MakeDontDestroyOnLoad(*instance);
  else runner.MoveToRunnerScene(*instance);
  // Reached only on success, so the table counts no failed attempt; ReleaseInstance gives the
  // count back.
  table.InstanceCreated(context.templateId);
  return AcquireResult::Success;
}

engine::GameObject* PoolObjectProvider::InstantiateTemplate(engine::net::NetworkRunner& runner, uint32_t templateId,
                                                            const engine::Template& source) {
  // The lookup creates an empty queue on first use. DestroyTemplateInstance parks only where a
  // queue already exists, so this line is what opens a template id for pooling.
  auto& queue = _free[templateId];
  // A parked copy whose scene unloaded meanwhile is gone; skip it.
  while (!queue.empty()) {
    engine::GameObject* parked = queue.front().Get();
    queue.pop_front();
    if (!parked) continue;
    parked->SetActive(true);
    return parked;
  }
  return runner.world().Instantiate(source);
}

void PoolObjectProvider::ReleaseInstance(engine::net::NetworkRunner&, const engine::net::ReleaseContext& context) {
  // An object already being destroyed must not be parked or destroyed again; only its count is
  // returned.
  if (!context.isBeingDestroyed && context.object) {
    engine::GameObject& instance = context.object->gameObject();
    if (engine::net::NetworkSettings::Current().templates.Find(context.templateId))
      DestroyTemplateInstance(instance, context.templateId);
    else
      engine::Object::Destroy(&instance);
  }
  engine::net::NetworkSettings::Current().templates.InstanceReleased(context.templateId);
}

void PoolObjectProvider::DestroyTemplateInstance(engine::GameObject& instance, uint32_t templateId) {
  auto it = _free.find(templateId);
  // With a limit of 2 and two entries queued, a third copy is destroyed. The cast is evaluated
  // only for a positive limit, since a negative one would become a huge unsigned number.
  if (it != _free.end() && (_maxPoolCount <= 0 || it->second.size() < static_cast<size_t>(_maxPoolCount))) {
    it->second.emplace_back(&instance);
    instance.SetActive(false);
    return;
  }
  engine::Object::Destroy(&instance);
}

size_t PoolObjectProvider::ParkedCount(uint32_t templateId) const {
  auto it = _free.find(templateId);
  if (it == _free.end()) return 0;
  size_t live = 0;
  // Counts only references that still resolve, so the result can be smaller than the queue.
  for (const auto& ref : it->second) live += ref ? 1 : 0;
  return live;
}

}  // namespace zorp
