/*
 * Logs scene loads and unloads through subscriptions, and polls at the end of each frame for
 * initialisation, which it logs once; the poll removes itself when GameManager is ready too.
 */
#include "apps/zorp/startup_trace.h"

#include <memory>

#include "game/match/spine/game_manager.h"
#include "platform/engine/core.h"
#include "toolkit/interface/scenes/scene_initialisation.h"

namespace zorp {

void TraceStartUp(engine::World& world) {
  world.scenes().sceneLoaded.Subscribe([](engine::Scene* scene, engine::LoadSceneMode mode) {
    engine::Log::Info("Scene loaded: " + scene->name() + (mode == engine::LoadSceneMode::Additive ? " (additive)" : " (single)"));
  });
  world.scenes().sceneUnloaded.Subscribe([](engine::Scene* scene) { engine::Log::Info("Scene unloaded: " + scene->name()); });
  auto initiated = std::make_shared<bool>(false);
  // Shared because the callback is built before AddFrameHook returns the id it later needs to
  // remove itself.
  auto hook = std::make_shared<engine::FrameHookId>(0);
  *hook = world.AddFrameHook(engine::FramePhase::EndOfFrame, 1000, [&world, initiated, hook] {
    if (!*initiated && *orvan::SceneInitialisation::Initiated) {
      *initiated = true;
      engine::Log::Info("SceneInitialisation.Initiated");
    }
    if (*initiated && GameManager::Ready()) world.RemoveFrameHook(*hook);
  });
}

}  // namespace zorp
