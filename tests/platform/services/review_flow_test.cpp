// The review-flow stand-in: request and launch through every script; an info launches once.
#include "platform/services/local_review_flow.h"

#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "platform/services/stand_in_stage.h"

namespace engine::services {
namespace {

// Steps the full number of frames even if the answer comes early, then looks once. An empty result
// means "no answer by then", so a silent outcome can be compared like any other value.
template <class T>
std::optional<T> After(TestDriver& driver, const Future<T>& f, int frames = 120) {
  driver.StepFrames(frames);
  if (!f.IsDone()) return std::nullopt;
  return f.Value();
}

TEST(ReviewFlow, RequestAndLaunchFollowTheScript) {
  struct Case {
    const char* what;
    StandInOutcome request;
    StandInOutcome launch;
    // Empty where no answer is expected. When the request yields no info the loop moves on before
    // launching, so launchAnswer is not looked at for those cases.
    std::optional<ReviewErrorCode> requestAnswer;
    std::optional<ReviewErrorCode> launchAnswer;
  };
  const std::vector<Case> cases = {
      {"both succeed", StandInOutcome::Succeed, StandInOutcome::Succeed, ReviewErrorCode::NoError, ReviewErrorCode::NoError},
      {"request fails", StandInOutcome::Fail, StandInOutcome::Succeed, ReviewErrorCode::ServiceUnavailable, std::nullopt},
      {"request never answers", StandInOutcome::Silent, StandInOutcome::Succeed, std::nullopt, std::nullopt},
      {"launch fails", StandInOutcome::Succeed, StandInOutcome::Fail, ReviewErrorCode::NoError, ReviewErrorCode::InternalError},
      {"launch never answers", StandInOutcome::Succeed, StandInOutcome::Silent, ReviewErrorCode::NoError, std::nullopt},
  };
  for (const Case& c : cases) {
    TestDriver driver;
    ReviewScript script;
    script.request = {c.request, 0.3};
    script.launch = {c.launch, 0.3};
    LocalReviewFlow flow(script);
    auto client = flow.MakeClient();
    const Future<ReviewRequest> request = client->RequestReviewFlow();
    driver.Step();
    // One frame is far shorter than the scripted 0.3 seconds, so an answer here would mean the
    // delay was ignored.
    EXPECT_FALSE(request.IsDone()) << c.what;
    const std::optional<ReviewRequest> got = After(driver, request);
    // Folds "no answer" and "answered with this error" into one optional, so a single comparison
    // covers both.
    EXPECT_EQ(got ? std::optional(got->error) : std::nullopt, c.requestAnswer) << c.what;
    if (!got || !got->info) continue;
    const Future<ReviewErrorCode> launch = client->LaunchReviewFlow(got->info);
    // 30 frames get past the 0.3 second delay but not past the prompt, so the launch is still
    // pending while the title shows. The 200 frames further down outlast the prompt.
    if (c.launch == StandInOutcome::Succeed) {
      driver.StepFrames(30);
      EXPECT_EQ(StandInStage::Current().screen().title, "Review prompt (local stand-in)") << c.what;
      EXPECT_FALSE(launch.IsDone()) << c.what << ": the launch ends with the prompt";
    }
    EXPECT_EQ(After(driver, launch, 200), c.launchAnswer) << c.what;
  }
}

// The first launch uses the info up. After that come three refusals with the same error: the spent
// info, a null one, and one the test built itself.
TEST(ReviewFlow, AnInfoLaunchesOnce) {
  TestDriver driver;
  LocalReviewFlow flow;
  auto client = flow.MakeClient();
  const auto request = client->RequestReviewFlow();
  const std::shared_ptr<const ReviewInfo> info = After(driver, request)->info;
  ASSERT_TRUE(info);
  EXPECT_EQ(After(driver, client->LaunchReviewFlow(info), 200), ReviewErrorCode::NoError);
  EXPECT_EQ(After(driver, client->LaunchReviewFlow(info)), ReviewErrorCode::InvalidRequest);
  EXPECT_EQ(After(driver, flow.MakeClient()->LaunchReviewFlow(nullptr)), ReviewErrorCode::InvalidRequest);
  EXPECT_EQ(After(driver, client->LaunchReviewFlow(std::make_shared<ReviewInfo>(ReviewInfo{99}))),
            ReviewErrorCode::InvalidRequest) << "an info this flow never gave";
  EXPECT_STREQ(ReviewErrorCodeName(ReviewErrorCode::InvalidRequest), "InvalidRequest");
  // The journal keeps its entries in order, so the first is the MakeClient call at the top of this
  // test.
  EXPECT_EQ(flow.journal().entries().front(), "make client");
}

TEST(ReviewFlow, ScriptFromFile) {
  json::Json j;
  // The failed request in the first test answers ServiceUnavailable without any requestError being
  // set, so reading InternalError here shows that the key was used and not the default.
  ASSERT_TRUE(json::Parse(R"({"standIn": {"request": {"outcome": "fail"}, "requestError": "internalError",
                                           "launchError": "bogus"}})", j));
  const ReviewScript s = ReviewScript::FromJson(j);
  EXPECT_EQ(s.request.outcome, StandInOutcome::Fail);
  EXPECT_EQ(s.requestError, ReviewErrorCode::InternalError);
  EXPECT_EQ(s.launchError, ReviewErrorCode::InternalError) << "an unknown name keeps the default";
  // Reads the shipped script, so changing its request outcome in the data folder makes this check
  // fail.
  EXPECT_EQ(ReviewScript::Load(ZORP_SOURCE_DIR "/data").request.outcome, StandInOutcome::Succeed);
}

}  // namespace
}  // namespace engine::services
