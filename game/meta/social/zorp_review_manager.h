#pragma once
// ZorpReviewManager: asks the store's review flow for a prompt when the review achievement
// completes (and on RequestReview). Whether a prompt shows is the store's decision; a failed
// request or launch logs the error code's name and nothing is retried.
//
// The review achievement's id (as the achievement manager keys it) comes from
// data/config/review.json, "reviewAchievement"; a missing one gives one warning and no prompt.
#include <memory>
#include <string>

#include "platform/engine/core.h"
#include "platform/services/review_flow.h"
#include "toolkit/foundation/managers/base_manager.h"

namespace zorp {

class ZorpReviewManager : public orvan::BaseManager {
 public:
  std::string achievementReviewConditionId;

  void LoadConfig(const std::string& dataFolder);

  void AwakeInit() override {}
  engine::Routine StartInit() override;

  void RequestReview();
  // How many review flows were started, for the developer overlay and tests.
  int reviewsStarted() const { return reviewsStarted_; }

 protected:
  void OnDestroy() override;

 private:
  void AchievementReviewConditionOnOnComplete();
  engine::Routine LaunchReview();

  std::unique_ptr<engine::services::IReviewClient> _reviewManager;
  engine::SubscriptionId subscription_ = 0;
  bool subscribed_ = false;
  int reviewsStarted_ = 0;
};

}  // namespace zorp
