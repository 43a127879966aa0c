/*
 * Plays out an ad SDK's calls and events from a script. A call is written to the journal, checked
 * against the current state, and then answered through AnswerLater with the scripted delay, or not
 * at all when the step is Silent. An ad that gets through opens a screen on the StandInStage, and
 * the callback given to that screen reports how the ad ended. Rewarded videos and interstitials
 * share one State, whose adInProgress flag keeps them from overlapping. Initialise has to succeed
 * before an interstitial can load or a rewarded video can show.
 */
#include "platform/services/local_ad_mediation.h"

#include "platform/services/stand_in_stage.h"

namespace engine::services {

// Held by shared_ptr in the mediation object and in each interstitial it creates, so an
// interstitial can outlive its creator. A change made through script() is therefore seen by
// interstitials that already exist.
struct LocalAdMediation::State {
  AdMediationScript script;
  StandInJournal journal{"ad-mediation"};
  bool consent = false;
  std::map<std::string, std::string> metaData;
  bool paused = false;
  bool initialised = false;
  bool adInProgress = false;  // from an accepted show until the ad closes or fails
};

namespace {

using State = LocalAdMediation::State;

constexpr const char* kNetwork = "local stand-in";
const AdError kNotInitialised{101, "the ad-mediation SDK is not initialised", "initialise the SDK before asking for ads"};
const AdError kNoVideo{102, "no rewarded video is available", "no mediated network had a rewarded video to serve"};
const AdError kAnotherAd{103, "another ad is showing", "one ad shows at a time; wait for the one showing to close"};
const AdError kNotLoaded{104, "the interstitial is not loaded", "load the interstitial and wait for its loaded event"};
const AdError kScripted{105, "scripted failure (local stand-in)", "the stand-in's script asked this step to fail"};

// The length is read from the script when the screen opens, whereas the outcome and delay of a
// show are fixed when the show is asked for.
StandInScreen AdScreen(const State& s, const AdInfo& info) {
  return {LocalAdMediation::kAdTitle,
          {info.format + " for ad unit '" + info.adUnitId + "'", "No real ad is shown: this is a local stand-in.",
           "Its events follow the script in data/config/ads.json."},
          s.script.adSeconds};
}

// Two flags guard the callbacks. alive_ tells whether the C++ object still exists, and destroyed_
// whether the game has called Destroy on an object it may still hold.
class LocalInterstitialAd final : public IInterstitialAd {
 public:
  LocalInterstitialAd(std::shared_ptr<State> state, std::string unit)
      : state_(std::move(state)), unit_(std::move(unit)), alive_(std::make_shared<bool>(true)) {}
  ~LocalInterstitialAd() override { *alive_ = false; }

  const std::string& adUnitId() const override { return unit_; }
  bool IsReady() const override {
    state_->journal.Write("interstitial " + unit_ + " ready? " + (ready_ ? "true" : "false"));
    return ready_ && !destroyed_;
  }

  void Load() override {
    State& s = *state_;
    s.journal.Write("load interstitial " + unit_);
    if (Ignored()) return;
    // Even a refusal that needs no wait goes through Raise, with delay 0, so that Destroy can
    // still suppress its event.
    if (!s.initialised) return Raise(0, [this] { LoadFailed(kNotInitialised); });
    // The step is copied now, so a script changed during the delay does not affect this load.
    const StandInStep step = s.script.interstitialLoad;
    if (step.outcome == StandInOutcome::Silent) return;
    if (step.outcome == StandInOutcome::Fail) return Raise(step.delaySeconds, [this] { LoadFailed(kScripted); });
    Raise(step.delaySeconds, [this] {
      ready_ = true;
      state_->journal.Write("event interstitial loaded: " + Info().ToString());
      onLoaded.Invoke(Info());
    });
  }

  void Show() override {
    State& s = *state_;
    s.journal.Write("show interstitial " + unit_);
    if (Ignored()) return;
    if (!ready_) return Raise(0, [this] { DisplayFailed(kNotLoaded); });
    if (s.adInProgress) return Raise(0, [this] { DisplayFailed(kAnotherAd); });
    const StandInStep step = s.script.interstitialShow;
    // Both the Silent and the Fail branch leave before ready_ is cleared, so the interstitial
    // stays loaded and Show can be called again without another Load.
    if (step.outcome == StandInOutcome::Silent) return;
    if (step.outcome == StandInOutcome::Fail) return Raise(step.delaySeconds, [this] { DisplayFailed(kScripted); });
    ready_ = false;  // a shown interstitial must be loaded again
    s.adInProgress = true;
    Raise(step.delaySeconds, [this] {
      // Holds its own reference to the state, because the screen may end after this object is
      // gone. The alive flag is held weakly, so the callback does not keep it in existence.
      const auto ended = [this, state = state_, alive = std::weak_ptr<bool>(alive_)] {
        state->adInProgress = false;  // the ad is over even when its object is gone
        const auto flag = alive.lock();
        // The order matters: destroyed_ is read through this, so it may be looked at only once the
        // flag has shown that the object exists.
        if (!flag || !*flag || destroyed_) return;
        state_->journal.Write("event interstitial closed: " + Info().ToString());
        onClosed.Invoke(Info());
      };
      if (!StandInStage::Current().ShowScreen(AdScreen(*state_, Info()), ended)) {
        state_->adInProgress = false;
        return DisplayFailed(kAnotherAd);
      }
      state_->journal.Write("event interstitial displayed: " + Info().ToString());
      onDisplayed.Invoke(Info());
    });
  }

  // Does not take down a screen that is already up: that screen runs to its end and frees the ad
  // slot, but no closed event follows.
  void Destroy() override {
    state_->journal.Write("destroy interstitial " + unit_);
    destroyed_ = true;
    ready_ = false;
  }

 private:
  bool Ignored() {
    if (destroyed_) state_->journal.Write("ignored: interstitial " + unit_ + " was destroyed");
    return destroyed_;
  }
  // destroyed_ is tested when the work runs, not when it is queued, so an event still waiting when
  // Destroy is called is dropped.
  void Raise(double delay, std::function<void()> work) {
    AnswerLater(alive_, delay, [this, work = std::move(work)] {
      if (!destroyed_) work();
    });
  }
  AdInfo Info() const { return {unit_, AdFormatName(AdFormat::Interstitial), kNetwork, {}}; }
  void LoadFailed(const AdError& e) {
    state_->journal.Write("event interstitial load failed: " + e.ToString());
    onLoadFailed.Invoke(e);
  }
  void DisplayFailed(const AdError& e) {
    state_->journal.Write("event interstitial display failed: " + e.ToString());
    onDisplayFailed.Invoke(e, Info());
  }

  std::shared_ptr<State> state_;
  std::string unit_;
  std::shared_ptr<bool> alive_;
  bool ready_ = false;
  bool destroyed_ = false;
};

}  // namespace

LocalAdMediation::LocalAdMediation(AdMediationScript script)
    : state_(std::make_shared<State>()), alive_(std::make_shared<bool>(true)) {
  state_->script = std::move(script);
}

// Clearing the flag, rather than just letting go of it, also stops a callback that has locked its
// weak reference while another owner keeps the flag in existence.
LocalAdMediation::~LocalAdMediation() { *alive_ = false; }

AdMediationScript& LocalAdMediation::script() { return state_->script; }
const StandInJournal& LocalAdMediation::journal() const { return state_->journal; }
bool LocalAdMediation::consent() const { return state_->consent; }
const std::map<std::string, std::string>& LocalAdMediation::metaData() const { return state_->metaData; }
bool LocalAdMediation::applicationPaused() const { return state_->paused; }
bool LocalAdMediation::initialised() const { return state_->initialised; }

void LocalAdMediation::SetConsent(bool consent) {
  state_->journal.Write(std::string("set consent ") + (consent ? "true" : "false"));
  state_->consent = consent;
}

void LocalAdMediation::SetMetaData(const std::string& key, const std::string& value) {
  state_->journal.Write("set metadata " + key + " = " + value);
  state_->metaData[key] = value;
}

void LocalAdMediation::ValidateIntegration() {
  state_->journal.Write("validate integration: a local stand-in, nothing to validate");
}

std::string LocalAdMediation::PluginVersion() const {
  state_->journal.Write("plugin version");
  return "local stand-in 1.0";
}

void LocalAdMediation::Initialise(const std::string& appKey, const std::string& userId,
                                  const std::vector<AdFormat>& formats) {
  std::string names;
  for (AdFormat f : formats) names += (names.empty() ? "" : ",") + std::string(AdFormatName(f));
  State& s = *state_;
  s.journal.Write("initialise appKey=" + appKey + " userId=" + userId + " formats=" + names);
  const StandInStep step = s.script.initialise;
  // Builds the callback for a failure without running it. initialised is left as it was, so a
  // failed second attempt does not undo an earlier success.
  const auto fail = [this](AdError e) {
    return [this, e] {
      state_->journal.Write("event initialisation failed: " + e.ToString());
      onInitialisationFailed.Invoke(e);
    };
  };
  // Tested before the scripted outcome, so an empty key is reported even when the script says
  // Silent or succeed; only the script's delay applies.
  if (appKey.empty()) return AnswerLater(alive_, step.delaySeconds, fail({106, "the app key is empty", "the game passed no application key"}));
  if (step.outcome == StandInOutcome::Silent) return;
  if (step.outcome == StandInOutcome::Fail) return AnswerLater(alive_, step.delaySeconds, fail(kScripted));
  AnswerLater(alive_, step.delaySeconds, [this, names] {
    // Set before the event goes out, so a handler of onInitialised can load or show an ad straight
    // away.
    state_->initialised = true;
    const AdSdkConfiguration configuration{"local ad-mediation stand-in, formats " + names + ", no real ads"};
    state_->journal.Write("event initialised: " + configuration.text);
    onInitialised.Invoke(configuration);
  });
}

void LocalAdMediation::SetApplicationPaused(bool paused) {
  state_->journal.Write(std::string("application paused ") + (paused ? "true" : "false"));
  state_->paused = paused;
}

void LocalAdMediation::LaunchTestSuite() {
  State& s = *state_;
  s.journal.Write("launch test suite");
  std::vector<std::string> lines = {std::string("initialised: ") + (s.initialised ? "yes" : "no"),
                                    std::string("consent: ") + (s.consent ? "given" : "not given")};
  for (const auto& [key, value] : s.metaData) lines.push_back("metadata " + key + " = " + value);
  lines.push_back("No real SDK is present: this is a local stand-in.");
  // No end callback is needed, as the suite takes no ad slot and raises no events.
  if (!StandInStage::Current().ShowScreen({kTestSuiteTitle, lines, 5.0}, nullptr))
    s.journal.Write("test suite not shown: another stand-in screen is showing");
}

bool LocalAdMediation::IsRewardedVideoAvailable() const {
  const State& s = *state_;
  // An interstitial in progress also makes this false, since both kinds of ad use the same slot.
  const bool available = s.initialised && s.script.rewardedAvailable && !s.adInProgress;
  state_->journal.Write(std::string("rewarded video available? ") + (available ? "true" : "false"));
  return available;
}

void LocalAdMediation::ShowRewardedVideo(const std::string& placement) {
  State& s = *state_;
  s.journal.Write("show rewarded video" + (placement.empty() ? std::string() : " at " + placement));
  const AdInfo info{"rewarded", AdFormatName(AdFormat::RewardedVideo), kNetwork, placement};
  // Makes a callback that frees the ad slot and then reports the error. The slot is freed first,
  // so a handler asking for availability does not find it still taken.
  const auto failed = [this, info](AdError e) {
    return [this, info, e] {
      state_->adInProgress = false;
      state_->journal.Write("event rewarded show failed: " + e.ToString());
      onRewardedShowFailed.Invoke(e, info);
    };
  };
  if (!s.initialised) return AnswerLater(alive_, 0, failed(kNotInitialised));
  // Does not use failed here: that would clear adInProgress, which belongs to the ad now showing,
  // and let a further ad start over it.
  if (s.adInProgress) return AnswerLater(alive_, 0, [this, info] {
      state_->journal.Write("event rewarded show failed: " + kAnotherAd.ToString());
      onRewardedShowFailed.Invoke(kAnotherAd, info);
    });
  if (!s.script.rewardedAvailable) return AnswerLater(alive_, 0, failed(kNoVideo));
  const StandInStep step = s.script.rewardedShow;
  // Leaves before the slot is taken, because no later event would come to free it.
  if (step.outcome == StandInOutcome::Silent) return;
  s.adInProgress = true;
  if (step.outcome == StandInOutcome::Fail) return AnswerLater(alive_, step.delaySeconds, failed(kScripted));
  // Fixed at the time of the call, like the step, so a later script change does not alter how this
  // video ends.
  const RewardedEnding ending = s.script.rewardedEnding;
  AnswerLater(alive_, step.delaySeconds, [this, info, ending, failed] {
    const auto rewarded = [this, info] {
      state_->journal.Write("event rewarded: " + info.placement);
      onRewarded.Invoke(info.placement, info);
    };
    const auto closed = [this, info] {
      state_->adInProgress = false;
      state_->journal.Write("event rewarded closed: " + info.ToString());
      onRewardedClosed.Invoke(info);
    };
    const bool shown = StandInStage::Current().ShowScreen(
        AdScreen(*state_, info), [this, ending, rewarded, closed, alive = std::weak_ptr<bool>(alive_)] {
          // rewarded and closed both work through this, so neither may run before the flag has
          // been checked.
          const auto flag = alive.lock();
          if (!flag || !*flag) return;
          if (ending == RewardedEnding::RewardThenClose) rewarded();
          closed();
          // In this order the reward arrives when the slot is already free, so another ad may have
          // been requested by then. With CloseWithoutReward only closed runs.
          if (ending == RewardedEnding::CloseThenReward) AnswerLater(alive_, 0, rewarded);  // a frame later
        });
    // The second pair of parentheses runs the callback at once: the scripted delay has already
    // passed, and the slot taken above must be freed.
    if (!shown) return failed(kAnotherAd)();
    state_->journal.Write("event rewarded opened: " + info.ToString());
    onRewardedOpened.Invoke(info);
  });
}

std::shared_ptr<IInterstitialAd> LocalAdMediation::CreateInterstitial(const std::string& adUnitId) {
  state_->journal.Write("create interstitial " + adUnitId);
  // Creating one does not require initialisation; Load checks that. A new interstitial starts out
  // not ready.
  return std::make_shared<LocalInterstitialAd>(state_, adUnitId);
}

AdMediationConfig AdMediationConfig::FromJson(const json::Json& object) {
  AdMediationConfig c;
  const StandInReader r(object, kFile);
  r.Text("appKey", c.appKey, 64);
  r.Text("interstitialAdUnitId", c.interstitialAdUnitId, 64);
  r.Text("childDirectedKey", c.childDirectedKey, 64);
  const StandInReader s = r.Child("standIn");
  AdMediationScript& script = c.standIn;
  s.Step("initialise", script.initialise);
  s.Bool("rewardedAvailable", script.rewardedAvailable);
  s.Step("rewardedShow", script.rewardedShow);
  int ending = static_cast<int>(script.rewardedEnding);
  // The names must stay in the order of RewardedEnding, because the number is cast back to it:
  // closeThenReward stands at index 1, the value of CloseThenReward.
  s.Choice("rewardedEnding", ending, {"rewardThenClose", "closeThenReward", "closeWithoutReward"});
  script.rewardedEnding = static_cast<RewardedEnding>(ending);
  s.Step("interstitialLoad", script.interstitialLoad);
  s.Step("interstitialShow", script.interstitialShow);
  s.Number("adSeconds", script.adSeconds, 0.0, 120.0);
  return c;
}

// Only the reading of the file happens here; FromJson takes a parsed object, so a configuration
// can also be built without a file.
AdMediationConfig AdMediationConfig::Load(const std::filesystem::path& dataFolder) {
  return FromJson(StandInReader::LoadObject(dataFolder, kFile));
}

}  // namespace engine::services
