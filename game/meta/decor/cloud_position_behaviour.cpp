/*
 * Splits the work between a scene-change handler, which picks the goal, and Update, which eases
 * toward it. Update disables the component on arrival and the handler enables it again, so the
 * subscription has to outlast the disabled spells. The velocity is kept when the goal changes, so
 * a turn in mid-glide starts from the present speed.
 */
#include "game/meta/decor/cloud_position_behaviour.h"

#include <limits>

#include "platform/engine/math/mathf.h"
#include "platform/engine/scene_manager.h"

namespace zorp {

void CloudPositionBehaviour::Start() {
  positionGoal = mainMenuPosition;
  subscription_ = world().scenes().activeSceneChanged.Subscribe(
      this, [this](engine::Scene*, engine::Scene* next) { ActiveSceneChanged(next); });
  subscribed_ = true;
}

void CloudPositionBehaviour::OnDestroy() {
  if (subscribed_) world().scenes().activeSceneChanged.Unsubscribe(subscription_);
}

void CloudPositionBehaviour::ActiveSceneChanged(engine::Scene* next) {
  SetEnabled(true);
  positionGoal = next && next->name() == "MainMenu" ? mainMenuPosition : gameplayPosition;
}

void CloudPositionBehaviour::Update() {
  const engine::Vector3 position =
      engine::SmoothDamp(transform().position(), positionGoal, positionVel, smoothTime,
                         std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
  transform().SetPosition(position);
  // Compares squares: a gap of 0.008 gives 0.000064 and stops the updates.
  if ((positionGoal - position).SqrMagnitude() <= 0.0001f) SetEnabled(false);
}

}  // namespace zorp
