/*
 * Runs the review prompt as a two-stage routine: request a flow, wait for the answer, then launch
 * with the info it carried and wait again. LoadConfig must run before StartInit, because StartInit
 * subscribes only when an achievement id is already set. A matching completion and RequestReview
 * both end in LaunchReview.
 */
#include "game/meta/social/zorp_review_manager.h"

#include "platform/services/local_review_flow.h"
#include "platform/services/stand_in_script.h"
#include "toolkit/foundation/achievements/achievement_manager.h"

namespace zorp {

void ZorpReviewManager::LoadConfig(const std::string& dataFolder) {
  const engine::json::Json object = engine::services::StandInReader::LoadObject(dataFolder, engine::services::ReviewScript::kFile);
  const auto it = object.find("reviewAchievement");
  // An absent key, a value that is not a string and an empty string all fall through to the
  // warning and leave the id as it was.
  if (it != object.end() && it->is_string() && !it->get<std::string>().empty()) {
    achievementReviewConditionId = it->get<std::string>();
    return;
  }
  engine::Log::Warning("config/review.json has no reviewAchievement; the review prompt is never asked for");
}

engine::Routine ZorpReviewManager::StartInit() {
  // The achievements are indexed by a later start step: listen to every completion and pick ours,
  // rather than to one achievement that may not be loaded yet.
  if (!achievementReviewConditionId.empty() && !subscribed_) {
    // subscribed_ keeps a second StartInit from adding another listener, which would start two
    // flows for one completion, and tells OnDestroy whether there is anything to remove.
    subscription_ = orvan::AchievementManager::onAchievementComplete().Subscribe(
        this, [this](orvan::AchievementProgress& progress) {
          if (progress.achievementID == achievementReviewConditionId) AchievementReviewConditionOnOnComplete();
        });
    subscribed_ = true;
  }
  co_return;
}

void ZorpReviewManager::OnDestroy() {
  if (subscribed_) orvan::AchievementManager::onAchievementComplete().Unsubscribe(subscription_);
  subscribed_ = false;
}

void ZorpReviewManager::RequestReview() { StartRoutine(LaunchReview()); }

void ZorpReviewManager::AchievementReviewConditionOnOnComplete() { StartRoutine(LaunchReview()); }

engine::Routine ZorpReviewManager::LaunchReview() {
  using engine::services::ReviewErrorCode;
  // Counted before the outcome is known, so refused and broken flows are included.
  ++reviewsStarted_;
  // Held in a member, not a local, so the client stays reachable until the next flow replaces it.
  _reviewManager = engine::services::ReviewFlow().MakeClient();
  engine::Future<engine::services::ReviewRequest> request = _reviewManager->RequestReviewFlow();
  // Named predicates, not temporaries, inside co_await: g++ 12 destroys some temporaries twice there.
  const std::function<bool()> requested = [request] { return request.IsDone(); };
  co_await engine::WaitUntil(requested);
  // A flow that broke without a code counts as the store's internal error.
  engine::services::ReviewRequest answer;
  answer.error = ReviewErrorCode::InternalError;
  // The value is read only from a future that did not fault; otherwise the error set above stands
  // and the routine ends below without launching.
  if (!request.IsFaulted()) answer = request.Value();
  if (answer.error != ReviewErrorCode::NoError) {
    engine::Log::Info(std::string("Error requesting review flow: ") + engine::services::ReviewErrorCodeName(answer.error));
    co_return;
  }
  // answer.info is used only past the error check, since a failed request leaves it default-made.
  engine::Future<ReviewErrorCode> launch = _reviewManager->LaunchReviewFlow(answer.info);
  const std::function<bool()> launchedYet = [launch] { return launch.IsDone(); };
  co_await engine::WaitUntil(launchedYet);
  ReviewErrorCode launched = ReviewErrorCode::InternalError;
  if (!launch.IsFaulted()) launched = launch.Value();
  if (launched != ReviewErrorCode::NoError)
    engine::Log::Info(std::string("Error launching review flow: ") + engine::services::ReviewErrorCodeName(launched));
}

}  // namespace zorp
