#pragma once
// The two events of a rewarded video, announced by the ad manager: a video granted its reward
// (with the payload), and a video closed or failed to show. They live beside the payloads so the
// root game manager and the owned items can listen without depending on the ad manager.
#include "game/meta/rewards/payload.h"
#include "platform/engine/core.h"

namespace zorp::rewards {

struct RewardedAdEvents {
  static engine::WorldLocal<engine::Event<const Payload&>> OnRewardedAdComplete;
  static engine::WorldLocal<engine::Event<>> OnRewardedAdClosed;
};

}  // namespace zorp::rewards
