#pragma once
// CloudPositionBehaviour: a cloud layer that glides (critically damped) to its menu position
// while the active scene is "MainMenu" and to its gameplay position otherwise. It rests once
// within 0.01 of its goal and wakes at the next change of the active scene.
#include "platform/engine/core.h"

namespace zorp {

class CloudPositionBehaviour : public engine::Component {
 public:
  engine::Vector3 mainMenuPosition;
  engine::Vector3 gameplayPosition;
  engine::Vector3 positionGoal;
  engine::Vector3 positionVel;
  float smoothTime = 1.0f;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ActiveSceneChanged(engine::Scene* next);
  engine::SubscriptionId subscription_ = 0;
  bool subscribed_ = false;
};

}  // namespace zorp
