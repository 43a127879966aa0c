/*
 * Holds the definitions that the two static rewarded-video events need outside their struct.
 */
#include "game/meta/rewards/rewarded_ad_events.h"

namespace zorp::rewards {

engine::WorldLocal<engine::Event<const Payload&>> RewardedAdEvents::OnRewardedAdComplete;
engine::WorldLocal<engine::Event<>> RewardedAdEvents::OnRewardedAdClosed;

}  // namespace zorp::rewards
