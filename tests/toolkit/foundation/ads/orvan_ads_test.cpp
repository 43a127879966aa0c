// The ad wrapper over the ad-mediation stand-in: which callbacks each road raises, in which order,
// with which log lines, and what an unhooked wrapper or a gone owner gets.
#include "toolkit/foundation/ads/orvan_ads.h"

#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "platform/services/local_ad_mediation.h"

namespace orvan {
namespace {

using engine::LogLevel;
using engine::services::AdMediationScript;
using engine::services::LocalAdMediation;
using engine::services::RewardedEnding;
using engine::services::StandInOutcome;

class OrvanAdsTest : public ::testing::Test {
 protected:
  // Installs a started stand-in with this script and hooks the wrapper up.
  void Start(AdMediationScript script = {}) {
    ads_ = std::make_shared<LocalAdMediation>(script);
    engine::services::SetAdMediation(ads_);
    ads_->Initialise("7e41b09cf", "user", {engine::services::AdFormat::RewardedVideo});
    Run(0.5);
    host_ = engine::GameObject::Create("Host")->AddComponent<engine::Component>();
    OrvanAds::InitializeMediation("kq2wzd5ye7mpxva4", host_);
  }
  // Each callback appends one word to trace_, so a single vector shows both which callbacks came
  // and in which order. With no owner the request is tied to no object's lifetime.
  void Request(VideoAdType type, const engine::Object* owner = nullptr) {
    OrvanAds::RequestVideoAd(
        type, [this] { trace_.push_back("started"); },
        [this](VideoAdError e) { trace_.push_back(std::string("error ") + VideoAdErrorName(e)); },
        [this] { trace_.push_back("finished"); }, [this] { trace_.push_back("reward"); }, owner);
  }
  // Counts 60 frames to the second and adds one, so 0.5 steps 31 frames and 5 steps 301.
  void Run(double seconds) { driver_.StepFrames(static_cast<int>(seconds * 60) + 1); }
  // The wrapper's own log lines, without the stand-in's journal.
  std::vector<std::string> WrapperLines() const {
    std::vector<std::string> lines;
    // Keeps the text before the first colon, so "RewardedVideoOnAdShowFailedEvent : 105 ..."
    // becomes the name with its trailing space. A line without a colon is kept whole. This is why
    // some expected prefixes end in a space.
    for (const auto& text : log_.Texts(LogLevel::Info))
      if (text.find("stand-in: ") == std::string::npos) lines.push_back(text.substr(0, text.find(':')));
    return lines;
  }

  engine::TestDriver driver_;
  engine::CaptureSink log_;
  std::shared_ptr<LocalAdMediation> ads_;
  // Not owned here; it belongs to the "Host" object that Start creates.
  engine::Component* host_ = nullptr;
  std::vector<std::string> trace_;
};

TEST_F(OrvanAdsTest, EachRoadRaisesItsCallbacksAndLogLinesInOrder) {
  using V = std::vector<std::string>;
  struct Case {
    const char* what;
    AdMediationScript script;
    VideoAdType type;
    V callbacks;
    V logPrefixes;
  };
  // Each script differs from the default in one setting, so a change in the trace comes from that
  // setting alone.
  AdMediationScript closeFirst;
  closeFirst.rewardedEnding = RewardedEnding::CloseThenReward;
  AdMediationScript noVideo;
  noVideo.rewardedAvailable = false;
  AdMediationScript showFails;
  showFails.rewardedShow.outcome = StandInOutcome::Fail;
  AdMediationScript loadFails;
  loadFails.interstitialLoad.outcome = StandInOutcome::Fail;
  AdMediationScript displayFails;
  displayFails.interstitialShow.outcome = StandInOutcome::Fail;
  // A failed road gives the caller one error and nothing else, even where the wrapper logs two
  // lines. With no rewarded video available the wrapper logs nothing at all. The mid-game roads
  // begin without a loaded ad, so the load line comes before the display line.
  const Case cases[] = {
      {"rewarded, reward then close", {}, VideoAdType::Rewarded, V{"started", "reward", "finished"},
       V{"RewardedVideoOnAdOpenedEvent ", "RewardedVideoOnAdRewardedEvent ", "RewardedVideoOnAdClosedEvent "}},
      {"rewarded, close then reward", closeFirst, VideoAdType::Rewarded, V{"started", "finished", "reward"},
       V{"RewardedVideoOnAdOpenedEvent ", "RewardedVideoOnAdClosedEvent ", "RewardedVideoOnAdRewardedEvent "}},
      {"rewarded, none available", noVideo, VideoAdType::Rewarded, V{"error Unavailable"}, V{}},
      {"rewarded, show fails", showFails, VideoAdType::Rewarded, V{"error DisplayFailed"},
       V{"RewardedVideoOnAdShowFailedEvent ", "RewardedVideoOnAdShowFailedEvent "}},
      {"interstitial not ready: loaded, then shown", {}, VideoAdType::MidGame, V{"started", "finished"},
       V{"InterstitialAdOnOnAdLoaded", "InterstitialOnAdDisplayedEvent ", "InterstitialOnAdClosedEvent "}},
      {"interstitial load fails", loadFails, VideoAdType::MidGame, V{"error NotLoaded"},
       V{"InterstitialOnAdLoadFailedEvent Message", "InterstitialOnAdLoadFailedEvent"}},
      {"interstitial display fails", displayFails, VideoAdType::MidGame, V{"error DisplayFailed"},
       V{"InterstitialAdOnOnAdLoaded", "InterstitialOnAdDisplayFailedEvent "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.script);
    // Start has already run frames and logged, so both records are emptied to leave only what the
    // request causes.
    trace_.clear();
    log_.Clear();
    Request(c.type);
    Run(5);
    EXPECT_EQ(trace_, c.callbacks);
    EXPECT_EQ(WrapperLines(), c.logPrefixes);
    OrvanAds::RemoveMediationCallbacks();
  }
}

TEST_F(OrvanAdsTest, ShowFailureLogsTheErrorAndThenItsDescription) {
  AdMediationScript script;
  script.rewardedShow.outcome = StandInOutcome::Fail;
  Start(script);
  Request(VideoAdType::Rewarded);
  Run(1);
  // The full texts are searched because WrapperLines would cut off the code and description after
  // the colon.
  const auto lines = log_.Texts(LogLevel::Info);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "RewardedVideoOnAdShowFailedEvent : 105 scripted failure (local stand-in)"),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "RewardedVideoOnAdShowFailedEvent : the stand-in's script asked this step to fail"),
            lines.end());
}

TEST_F(OrvanAdsTest, UnhookedWrapperAnswersAtOnceAndShowsNothing) {
  Start();
  OrvanAds::RemoveMediationCallbacks();
  EXPECT_FALSE(OrvanAds::IsHooked());
  Request(VideoAdType::Rewarded);
  Request(VideoAdType::MidGame);
  // No frame has run since the requests, so both errors were raised inside the calls. The two
  // formats answer with different errors.
  EXPECT_EQ(trace_, (std::vector<std::string>{"error Unavailable", "error NotLoaded"}));
  const auto& journal = ads_->journal().entries();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "show rewarded video"), 0);
  // An ad the SDK still shows after the unhook reaches no callback.
  trace_.clear();
  ads_->ShowRewardedVideo();
  Run(5);
  EXPECT_TRUE(trace_.empty());
}

TEST_F(OrvanAdsTest, LaterRequestTakesTheEventsAndEmptyCallbacksAreSkipped) {
  Start();
  Request(VideoAdType::Rewarded);
  std::vector<std::string> second;
  // Sent before any frame has run, so it replaces the first request's callbacks before the ad
  // opens. Only the start callback is set; the reward and the close then meet empty functions,
  // which must be skipped rather than called.
  OrvanAds::RequestVideoAd(VideoAdType::Rewarded, [&] { second.push_back("started"); }, {}, {}, {});
  Run(5);
  // The first request gets nothing, not even an error telling it that it was replaced.
  EXPECT_TRUE(trace_.empty());
  EXPECT_EQ(second, std::vector<std::string>{"started"});
}

TEST_F(OrvanAdsTest, CallbacksOfAGoneOwnerAreSkipped) {
  Start();
  engine::GameObject* owner = engine::GameObject::Create("Confirmation");
  Request(VideoAdType::Rewarded, owner);
  Run(0.5);  // opened
  // The ad is open but not yet closed, so the reward and the finish fall due after the owner is
  // gone. Only "started", delivered while it lived, stays in the trace.
  engine::GameObject::Destroy(owner);
  Run(5);
  EXPECT_EQ(trace_, std::vector<std::string>{"started"});
}

TEST_F(OrvanAdsTest, HookingUpAgainAfterAnUnhookWorks) {
  Start();
  OrvanAds::RemoveMediationCallbacks();
  OrvanAds::InitializeMediation("kq2wzd5ye7mpxva4", host_);
  OrvanAds::InitializeMediation("kq2wzd5ye7mpxva4", host_);  // a second hook-up does not double the events
  Request(VideoAdType::Rewarded);
  Run(5);
  // A doubled subscription would show up as repeated entries here.
  EXPECT_EQ(trace_, (std::vector<std::string>{"started", "reward", "finished"}));
}

}  // namespace
}  // namespace orvan
