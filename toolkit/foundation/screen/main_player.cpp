/*
 * Awake makes this component the world's recorded player and builds the lookup from the editor's
 * list. The static getters go through Recorded(), which throws when no live player is recorded. A
 * player that wakes later replaces the earlier one.
 */
#include "toolkit/foundation/screen/main_player.h"

#include <stdexcept>

#include "platform/engine/game_object.h"

namespace orvan {

engine::WorldLocal<engine::Ref<MainPlayer>> MainPlayer::instance_;

MainPlayer* MainPlayer::Instance() { return instance_->Get(); }

MainPlayer& MainPlayer::Recorded() {
  MainPlayer* recorded = Instance();
  if (!recorded) throw std::logic_error("no MainPlayer is awake in this world");
  return *recorded;
}

engine::Transform& MainPlayer::GetPlayerRootTransform() { return *Recorded().playerTransform_; }
// The head and both animators are returned as pointers and may be null, so callers must check
// them.
engine::Transform* MainPlayer::GetPlayerHeadTransform() { return Recorded().playerHeadTransform.Get(); }
engine::animation::Animator* MainPlayer::GetPlayerAnim() { return Recorded().playerAnim_.Get(); }
engine::animation::Animator* MainPlayer::GetPlayerTalkAnim() { return Recorded().playerTalkAnim.Get(); }

engine::Transform* MainPlayer::GetPlayerTransform(const std::string& key) {
  // A known key can still give null when its transform is unset or gone.
  return Recorded().mainPlayerTransformsDict_.at(key).Get();
}

void MainPlayer::Awake() {
  *instance_ = this;
  playerTransform_ = &transform();
  playerAnim_ = GetComponent<engine::animation::Animator>();
  // Without clearing, entries left from an earlier run would be taken for duplicate ids.
  mainPlayerTransformsDict_.clear();
  for (const auto& entry : mainPlayerTransforms) {
    // emplace reports false for an id already present, so a duplicate raises an error and does not
    // hide the second transform.
    if (!mainPlayerTransformsDict_.emplace(entry.id, entry._transform).second)
      throw std::invalid_argument("MainPlayer transform id used twice: " + entry.id);
  }
}

}  // namespace orvan
