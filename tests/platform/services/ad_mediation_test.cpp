// The ad-mediation stand-in through every script: event orders, failures and silence.
#include "platform/services/local_ad_mediation.h"

#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "platform/services/stand_in_stage.h"

namespace engine::services {
namespace {

class AdMediationTest : public ::testing::Test {
 protected:
  void Make(AdMediationScript script) {
    ads_ = std::make_unique<LocalAdMediation>(script);
    ads_->onInitialised.Subscribe([this](const AdSdkConfiguration&) { Note("initialised"); });
    ads_->onInitialisationFailed.Subscribe([this](const AdError& e) { Note("initialisation failed " + std::to_string(e.code)); });
    ads_->onRewardedOpened.Subscribe([this](const AdInfo&) { Note("opened"); });
    ads_->onRewardedClosed.Subscribe([this](const AdInfo&) { Note("closed"); });
    ads_->onRewardedShowFailed.Subscribe([this](const AdError& e, const AdInfo&) { Note("show failed " + std::to_string(e.code)); });
    ads_->onRewarded.Subscribe([this](const std::string& placement, const AdInfo&) { Note("rewarded " + placement); });
  }
  // Initialises with success and forgets the events so far.
  void Start(AdMediationScript script = {}) {
    // Relies on the script's initialise step succeeding within a second. ASSERT_TRUE may be used
    // because this method returns void.
    Make(script);
    ads_->Initialise("7e41b09cf", "user", {AdFormat::RewardedVideo});
    Run(1);
    ASSERT_TRUE(ads_->initialised());
    trace_.clear();
    frames_.clear();
  }
  std::shared_ptr<IInterstitialAd> Interstitial() {
    auto ad = ads_->CreateInterstitial("kq2wzd5ye7mpxva4");
    ad->onLoaded.Subscribe([this](const AdInfo&) { Note("loaded"); });
    ad->onLoadFailed.Subscribe([this](const AdError& e) { Note("load failed " + std::to_string(e.code)); });
    ad->onDisplayed.Subscribe([this](const AdInfo&) { Note("displayed"); });
    ad->onDisplayFailed.Subscribe([this](const AdError& e, const AdInfo&) { Note("display failed " + std::to_string(e.code)); });
    ad->onClosed.Subscribe([this](const AdInfo&) { Note("closed"); });
    return ad;
  }
  // Event and frame number are pushed together, so the same index in both lists describes the same
  // event. Clear both before using indexes.
  void Note(std::string event) {
    trace_.push_back(std::move(event));
    frames_.push_back(driver_.world().time().frameCount());
  }
  // Counts 60 frames per second and adds one, so an answer due right at the end still arrives:
  // Run(0.5) steps 31 frames.
  void Run(double seconds) { driver_.StepFrames(static_cast<int>(seconds * 60) + 1); }
  StandInStage& stage() { return StandInStage::Current(); }

  TestDriver driver_;
  std::unique_ptr<LocalAdMediation> ads_;
  std::vector<std::string> trace_;
  std::vector<long> frames_;
};

TEST_F(AdMediationTest, InitialisationAnswersPerScriptOnALaterFrame) {
  struct Case {
    const char* what;
    StandInOutcome outcome;
    std::string appKey;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"succeed", StandInOutcome::Succeed, "7e41b09cf", {"initialised"}},
      {"fail", StandInOutcome::Fail, "7e41b09cf", {"initialisation failed 105"}},
      {"silent", StandInOutcome::Silent, "7e41b09cf", {}},
      {"no app key", StandInOutcome::Succeed, "", {"initialisation failed 106"}},
  };
  for (const Case& c : cases) {
    AdMediationScript script;
    // The answer is due after half a second: the single step below is too early, and Run(1) goes
    // well past it.
    script.initialise = {c.outcome, 0.5};
    Make(script);
    trace_.clear();
    ads_->Initialise(c.appKey, "user-1", {AdFormat::RewardedVideo});
    driver_.Step();
    EXPECT_TRUE(trace_.empty()) << c.what << ": nothing before the delay";
    Run(1);
    EXPECT_EQ(trace_, c.events) << c.what;
    // The flag must follow the success event: a failed or silent initialisation leaves it false.
    EXPECT_EQ(ads_->initialised(), c.events == std::vector<std::string>{"initialised"}) << c.what;
    EXPECT_EQ(ads_->journal().entries().front(), "initialise appKey=" + c.appKey + " userId=user-1 formats=RewardedVideo");
  }
}

TEST_F(AdMediationTest, RewardedVideoFollowsEveryEndingFailureAndSilence) {
  struct Case {
    const char* what;
    StandInOutcome outcome;
    RewardedEnding ending;
    bool available;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"reward then close", StandInOutcome::Succeed, RewardedEnding::RewardThenClose, true, {"opened", "rewarded spot", "closed"}},
      {"close then reward", StandInOutcome::Succeed, RewardedEnding::CloseThenReward, true, {"opened", "closed", "rewarded spot"}},
      {"close without reward", StandInOutcome::Succeed, RewardedEnding::CloseWithoutReward, true, {"opened", "closed"}},
      {"show fails", StandInOutcome::Fail, RewardedEnding::RewardThenClose, true, {"show failed 105"}},
      {"never answers", StandInOutcome::Silent, RewardedEnding::RewardThenClose, true, {}},
      {"nothing available", StandInOutcome::Succeed, RewardedEnding::RewardThenClose, false, {"show failed 102"}},
  };
  for (const Case& c : cases) {
    AdMediationScript script;
    // The show answers after 0.2 s and the ad then lasts 2 s. Run(0.5) therefore stops while the
    // ad is on screen, and Run(3) goes past its end and any late reward.
    script.rewardedShow = {c.outcome, 0.2};
    script.rewardedEnding = c.ending;
    script.rewardedAvailable = c.available;
    script.adSeconds = 2;
    Start(script);
    EXPECT_EQ(ads_->IsRewardedVideoAvailable(), c.available) << c.what;
    ads_->ShowRewardedVideo("spot");
    EXPECT_TRUE(trace_.empty()) << c.what << ": events never come within the call";
    Run(0.5);
    // The other rows open no ad, so there is no screen to look at halfway through.
    if (c.outcome == StandInOutcome::Succeed && c.available) {
      EXPECT_EQ(trace_, std::vector<std::string>{"opened"}) << c.what;
      EXPECT_TRUE(stage().IsShowingScreen()) << c.what << ": the ad covers the screen for its length";
      EXPECT_EQ(stage().screen().title, "Local test ad (stand-in)");
      EXPECT_FALSE(ads_->IsRewardedVideoAvailable()) << "one ad at a time";
    }
    Run(3);
    EXPECT_EQ(trace_, c.events) << c.what;
    EXPECT_FALSE(stage().IsShowingScreen()) << c.what;
    // Index 1 is the close and index 2 the reward. The size check keeps the indexes in range if
    // the comparison above has already failed.
    if (c.ending == RewardedEnding::CloseThenReward && trace_.size() == 3) {
      EXPECT_LT(frames_[1], frames_[2]) << "the late reward comes on a later frame than the close";
    }
  }
}

TEST_F(AdMediationTest, RewardedBeforeInitialisationFailsAndOneAdShowsAtATime) {
  // Make without Initialise, so the show is refused with 101, and that answer too waits for a
  // later frame.
  Make({});
  ads_->ShowRewardedVideo();
  Run(0.1);
  EXPECT_EQ(trace_, std::vector<std::string>{"show failed 101"});
  EXPECT_FALSE(ads_->IsRewardedVideoAvailable());

  Start();
  auto interstitial = Interstitial();
  interstitial->Load();
  Run(0.5);
  // The first call claims the screen at once, before its ad has opened. The second call and the
  // interstitial are therefore both refused with 103, and those refusals arrive before "opened".
  ads_->ShowRewardedVideo();
  ads_->ShowRewardedVideo();
  interstitial->Show();
  Run(4);
  EXPECT_EQ(trace_, (std::vector<std::string>{"loaded", "show failed 103", "display failed 103", "opened", "rewarded ", "closed"}));
}

TEST_F(AdMediationTest, InterstitialLoadsShowsAndClosesPerScript) {
  struct Case {
    const char* what;
    StandInOutcome load;
    StandInOutcome show;
    bool showWithoutLoad;
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"loaded and shown", StandInOutcome::Succeed, StandInOutcome::Succeed, false, {"loaded", "displayed", "closed"}},
      {"load fails", StandInOutcome::Fail, StandInOutcome::Succeed, false, {"load failed 105", "display failed 104"}},
      {"load never answers", StandInOutcome::Silent, StandInOutcome::Succeed, false, {"display failed 104"}},
      {"display fails", StandInOutcome::Succeed, StandInOutcome::Fail, false, {"loaded", "display failed 105"}},
      {"display never answers", StandInOutcome::Succeed, StandInOutcome::Silent, false, {"loaded"}},
      {"shown unloaded", StandInOutcome::Succeed, StandInOutcome::Succeed, true, {"display failed 104"}},
  };
  for (const Case& c : cases) {
    AdMediationScript script;
    // The load answers within the Run(0.5) below. The show needs 0.1 s plus an ad of 1 s, which
    // Run(2) covers.
    script.interstitialLoad = {c.load, 0.3};
    script.interstitialShow = {c.show, 0.1};
    script.adSeconds = 1;
    Start(script);
    auto ad = Interstitial();
    if (!c.showWithoutLoad) ad->Load();
    Run(0.5);
    // Ready needs both a Load call and a successful answer; a failed or silent load leaves the ad
    // not ready.
    EXPECT_EQ(ad->IsReady(), c.load == StandInOutcome::Succeed && !c.showWithoutLoad) << c.what;
    // Called in each row, ready or not: without a finished load it answers 104, whether the load
    // failed, stayed silent or was not requested.
    ad->Show();
    Run(2);
    EXPECT_EQ(trace_, c.events) << c.what;
    const bool displayed = std::find(trace_.begin(), trace_.end(), "displayed") != trace_.end();
    if (displayed) {
      EXPECT_FALSE(ad->IsReady()) << c.what << ": a shown interstitial must load again";
    }
  }
}

TEST_F(AdMediationTest, ADestroyedInterstitialAnswersNothing) {
  Start();
  auto ad = Interstitial();
  ad->Load();
  // Destroyed while its load is still pending, so the answer already on its way must be dropped.
  ad->Destroy();
  Run(1);
  // The test still holds the pointer, so these calls are legal. They raise no event and just leave
  // a note in the journal.
  ad->Load();
  ad->Show();
  Run(1);
  EXPECT_TRUE(trace_.empty());
  const auto& journal = ads_->journal().entries();
  EXPECT_EQ(journal.back(), "ignored: interstitial kq2wzd5ye7mpxva4 was destroyed");
}

TEST_F(AdMediationTest, ConsentMetadataPauseAndTestSuiteAreRecordedAndShownHonestly) {
  // Initialise is left out so that the journal compared at the end holds nothing but the calls
  // made here.
  Make({});
  ads_->SetConsent(true);
  ads_->SetMetaData("is_child_directed", "false");
  ads_->SetMetaData("do_not_sell", "true");
  ads_->ValidateIntegration();
  EXPECT_EQ(ads_->PluginVersion(), "local stand-in 1.0");
  ads_->SetApplicationPaused(true);
  EXPECT_TRUE(ads_->consent());
  EXPECT_EQ(ads_->metaData().at("do_not_sell"), "true");
  EXPECT_TRUE(ads_->applicationPaused());
  ads_->LaunchTestSuite();
  EXPECT_EQ(stage().screen().title, "Ad integration test suite (local stand-in)");
  const auto& lines = stage().screen().lines;
  // The suite's screen shows the metadata set earlier, one line for each key and value.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "metadata is_child_directed = false"), lines.end());
  // The journal keeps call order. Reading consent(), metaData() and applicationPaused() adds no
  // entry, while PluginVersion() does.
  EXPECT_EQ(ads_->journal().entries(),
            (std::vector<std::string>{"set consent true", "set metadata is_child_directed = false",
                                      "set metadata do_not_sell = true",
                                      "validate integration: a local stand-in, nothing to validate", "plugin version",
                                      "application paused true", "launch test suite"}));
}

TEST_F(AdMediationTest, TheWorldsApplicationPauseFeedsTheStandIn) {
  Make({});
  driver_.world().applicationPaused.Subscribe([this](bool paused) { ads_->SetApplicationPaused(paused); });
  driver_.world().SetApplicationPaused(true);
  EXPECT_TRUE(ads_->applicationPaused());
  driver_.world().SetApplicationPaused(false);
  EXPECT_FALSE(ads_->applicationPaused());
  EXPECT_EQ(ads_->journal().entries(), (std::vector<std::string>{"application paused true", "application paused false"}));
}

TEST_F(AdMediationTest, ADestroyedStandInRaisesNothingLater) {
  Make({});
  ads_->Initialise("7e41b09cf", "user", {AdFormat::RewardedVideo});
  // The answer to Initialise is still pending here. Running the world afterwards shows that it is
  // cancelled with its owner and does not reach a deleted object.
  ads_.reset();
  Run(1);
  EXPECT_TRUE(trace_.empty());
}

TEST(AdMediationConfig, ShippedFileHoldsTheKeysAndBadValuesKeepDefaults) {
  const AdMediationConfig shipped = AdMediationConfig::Load(ZORP_SOURCE_DIR "/data");
  EXPECT_EQ(shipped.appKey, "7e41b09cf");
  EXPECT_EQ(shipped.interstitialAdUnitId, "kq2wzd5ye7mpxva4");
  EXPECT_EQ(shipped.standIn.rewardedEnding, RewardedEnding::RewardThenClose);

  json::Json j;
  // Mixes bad and good values: a number for the key, a negative delay, an unknown outcome and a
  // text for the length. Each bad one falls back alone, so "silent" is kept although the delay
  // beside it is rejected.
  ASSERT_TRUE(json::Parse(R"({"appKey": 7, "standIn": {"rewardedEnding": "closeThenReward",
      "rewardedShow": {"outcome": "silent", "delaySeconds": -3}, "interstitialLoad": {"outcome": "maybe"},
      "adSeconds": "long"}})", j));
  const AdMediationConfig c = AdMediationConfig::FromJson(j);
  EXPECT_EQ(c.appKey, "7e41b09cf");
  EXPECT_EQ(c.standIn.rewardedEnding, RewardedEnding::CloseThenReward);
  EXPECT_EQ(c.standIn.rewardedShow.outcome, StandInOutcome::Silent);
  // Compared with a default-built step instead of a number, so the test still holds if the default
  // changes.
  EXPECT_EQ(c.standIn.rewardedShow.delaySeconds, StandInStep().delaySeconds);
  EXPECT_EQ(c.standIn.interstitialLoad.outcome, StandInOutcome::Succeed);
  EXPECT_EQ(c.standIn.adSeconds, AdMediationScript().adSeconds);
}

}  // namespace
}  // namespace engine::services
