#pragma once
// LocalAdMediation: an honest local stand-in for the ad-mediation SDK. It shows no real ads: a
// "shown" ad is a full-screen stand-in screen titled "Local test ad (stand-in)" that lasts its
// length (headless, only the time runs), and its events follow the script. One ad at a time.
//
// data/config/ads.json holds the keys the game passes and the stand-in's script:
//   {"appKey": "7e41b09cf", "interstitialAdUnitId": "kq2wzd5ye7mpxva4",
//    "childDirectedKey": "...", "standIn": {
//      "initialise": STEP, "rewardedAvailable": true, "rewardedShow": STEP,
//      "rewardedEnding": "rewardThenClose" | "closeThenReward" | "closeWithoutReward",
//      "interstitialLoad": STEP, "interstitialShow": STEP, "adSeconds": 3}}
// where STEP is {"outcome": "succeed" | "fail" | "silent", "delaySeconds": N} (stand_in_script.h).
#include <filesystem>
#include <map>
#include <memory>

#include "platform/services/ad_mediation.h"
#include "platform/services/stand_in_journal.h"
#include "platform/services/stand_in_script.h"

namespace engine::services {

// How a rewarded video that opened ends: the SDK reports the reward and the close separately,
// in either order, or closes without a reward (the viewer skipped it).
enum class RewardedEnding { RewardThenClose, CloseThenReward, CloseWithoutReward };

struct AdMediationScript {
  StandInStep initialise;
  bool rewardedAvailable = true;
  StandInStep rewardedShow;  // succeed: opened, then the ending; fail: show failed
  RewardedEnding rewardedEnding = RewardedEnding::RewardThenClose;
  StandInStep interstitialLoad;  // succeed: loaded; fail: load failed
  StandInStep interstitialShow;  // succeed: displayed, then closed; fail: display failed
  double adSeconds = 3.0;        // how long a shown ad covers the screen
};

struct AdMediationConfig {
  std::string appKey = "7e41b09cf";
  std::string interstitialAdUnitId = "kq2wzd5ye7mpxva4";
  // The metadata key by which the mediated network is told the user is a child.
  std::string childDirectedKey = "local_network_child_directed";
  AdMediationScript standIn;

  static constexpr const char* kFile = "config/ads.json";  // below the data folder
  static AdMediationConfig Load(const std::filesystem::path& dataFolder);
  static AdMediationConfig FromJson(const json::Json& object);
};

class LocalAdMediation final : public IAdMediation {
 public:
  static constexpr const char* kAdTitle = "Local test ad (stand-in)";
  static constexpr const char* kTestSuiteTitle = "Ad integration test suite (local stand-in)";

  explicit LocalAdMediation(AdMediationScript script = {});
  ~LocalAdMediation() override;

  // Tests change the script between calls; a call reads it when it is made.
  AdMediationScript& script();
  const StandInJournal& journal() const;
  bool consent() const;
  const std::map<std::string, std::string>& metaData() const;
  bool applicationPaused() const;
  bool initialised() const;  // answered with success

  void SetConsent(bool consent) override;
  void SetMetaData(const std::string& key, const std::string& value) override;
  void ValidateIntegration() override;
  std::string PluginVersion() const override;
  void Initialise(const std::string& appKey, const std::string& userId, const std::vector<AdFormat>& formats) override;
  void SetApplicationPaused(bool paused) override;
  void LaunchTestSuite() override;
  bool IsRewardedVideoAvailable() const override;
  void ShowRewardedVideo(const std::string& placement = {}) override;
  std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;

  struct State;

 private:
  std::shared_ptr<State> state_;
  std::shared_ptr<bool> alive_;
};

}  // namespace engine::services
