#pragma once
// PoolObjectProvider: makes and takes back the objects of every network object a runner spawns.
// Released copies are parked (switched off) in a free queue per template and handed out again,
// oldest first, before any new copy is made.
#include <cstdint>
#include <deque>
#include <map>

#include "platform/engine/core.h"
#include "platform/net/client/runner_interfaces.h"

namespace zorp {

class PoolObjectProvider : public engine::Component, public engine::net::INetworkObjectProvider {
 public:
  // Answer "retry" while the runner loads or unloads a scene, so nothing lands in a half-built one.
  bool DelayIfSceneManagerIsBusy = true;

  engine::net::AcquireResult AcquireTemplateInstance(engine::net::NetworkRunner& runner,
                                                     const engine::net::AcquireContext& context,
                                                     engine::GameObject*& instance) override;
  void ReleaseInstance(engine::net::NetworkRunner& runner, const engine::net::ReleaseContext& context) override;

  // At most this many parked copies per template; 0 or less: no limit.
  void SetMaxPoolCount(int count) { _maxPoolCount = count; }
  size_t ParkedCount(uint32_t templateId) const;

 private:
  engine::GameObject* InstantiateTemplate(engine::net::NetworkRunner& runner, uint32_t templateId,
                                          const engine::Template& source);
  void DestroyTemplateInstance(engine::GameObject& instance, uint32_t templateId);

  std::map<uint32_t, std::deque<engine::Ref<engine::GameObject>>> _free;
  int _maxPoolCount = 0;
};

}  // namespace zorp
