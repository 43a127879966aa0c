/*
 * Keeps one root alive across scenes, then finds the managers under it and runs their immediate
 * and start steps in order.
 */
#include "toolkit/foundation/managers/game_manager_base.h"

namespace orvan {

engine::WorldLocal<engine::Ref<GameManagerBase>> GameManagerBase::InstanceBase;

void GameManagerBase::Awake() {
  if (*InstanceBase) {
    engine::Object::DestroyImmediate(&gameObject());
    return;
  }
  transform().SetParent(nullptr, true);
  world().scenes().DontDestroyOnLoad(gameObject());
  // Recorded before BeginInit, so the hooks and the managers' immediate steps can already reach
  // the root through InstanceBase.
  InstanceBase = engine::Ref<GameManagerBase>(this);
  BeginInit();
  FindGameManagers();
  EndInit();
}

void GameManagerBase::FindGameManagers() {
  gameManagers_.clear();
  for (BaseManager* m : gameObject().GetComponentsInChildren<BaseManager>(false)) gameManagers_.emplace_back(m);
  // A second pass, so each immediate step runs with the list complete; a manager destroyed by an
  // earlier step is skipped.
  for (auto& m : gameManagers_)
    if (m) m->AwakeInit();
}

engine::Routine GameManagerBase::ReadyGameManagers() {
  // Works on a copy, since the routine can suspend between steps and the member list could change
  // meanwhile.
  const std::vector<engine::Ref<BaseManager>> managers = gameManagers_;
  for (const auto& manager : managers) {
    if (!manager) continue;
    engine::Routine step;
    try {
      step = manager->StartInit();
    } catch (const std::exception& e) {
      engine::Log::Error("Start step of " + manager->name() + " failed: " + e.what());
      continue;
    }
    co_await std::move(step);
  }
}

}  // namespace orvan
