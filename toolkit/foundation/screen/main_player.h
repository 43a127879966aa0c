#pragma once
// MainPlayer: records the player's root, head and animators, and named transforms under it.
#include <map>
#include <string>
#include <vector>

#include "platform/animation/animator.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world_local.h"

namespace orvan {

class MainPlayer : public engine::Component {
 public:
  struct MainPlayerTransformLookUp {
    std::string id;
    engine::Ref<engine::Transform> _transform;
  };

  // Set in the editor.
  engine::Ref<engine::animation::Animator> playerTalkAnim;
  engine::Ref<engine::Transform> playerHeadTransform;
  std::vector<MainPlayerTransformLookUp> mainPlayerTransforms;

  static MainPlayer* Instance();
  // These need a recorded player (std::logic_error otherwise).
  static engine::Transform& GetPlayerRootTransform();
  static engine::Transform* GetPlayerHeadTransform();
  static engine::animation::Animator* GetPlayerAnim();
  static engine::animation::Animator* GetPlayerTalkAnim();
  // An unknown key is a programming error (std::out_of_range).
  static engine::Transform* GetPlayerTransform(const std::string& key);

 protected:
  // Two look-up entries with the same id are a configuration error (std::invalid_argument).
  void Awake() override;

 private:
  static MainPlayer& Recorded();

  engine::Ref<engine::Transform> playerTransform_;
  engine::Ref<engine::animation::Animator> playerAnim_;
  std::map<std::string, engine::Ref<engine::Transform>> mainPlayerTransformsDict_;

  static engine::WorldLocal<engine::Ref<MainPlayer>> instance_;
};

}  // namespace orvan
