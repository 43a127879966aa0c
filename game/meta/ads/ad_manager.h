#pragma once
// AdManager: the game's way to ask for videos. A rewarded video pays three crates or one hat not
// owned yet (drawn by TryGeneratePayload among the catalogue's rewarded-video hats); an
// interstitial runs when the player asks to play again. While a video plays the game is silent;
// when it ends or fails, the listener volume in force when it started comes back (a muted game
// stays muted). The reward and the close of a rewarded video are announced through
// OnRewardedAdComplete and OnRewardedAdClosed (rewarded_ad_events.h).
//
// An interstitial that neither starts nor fails within interstitialAnswerSeconds, or that started
// and does not close within interstitialMaxSeconds (unscaled), counts as failed (NotLoaded), so
// it never holds the caller for ever; the caller hears exactly one of finished and error.
//
// A hat video that pays out when no unowned hat was drawn grants nothing, with a warning.
#include <functional>
#include <memory>
#include <optional>

#include "game/meta/rewards/payload.h"
#include "game/meta/rewards/rewarded_ad_events.h"
#include "platform/engine/core.h"
#include "toolkit/foundation/ads/orvan_ads.h"
#include "toolkit/foundation/managers/base_manager.h"

namespace zorp {

class AdManager : public orvan::BaseManager, public rewards::RewardedAdEvents {
 public:
  static engine::WorldLocal<engine::Ref<AdManager>> Instance;

  float interstitialAnswerSeconds = 8.0f;
  float interstitialMaxSeconds = 60.0f;

  rewards::PayloadType payloadRequested() const { return payloadRequested_; }
  const std::shared_ptr<rewards::Payload>& generatedPayload() const { return generatedPayload_; }

  void SetPayloadRequest(rewards::PayloadType type) { payloadRequested_ = type; }
  bool TryGeneratePayload(rewards::PayloadType type);
  // The manager's own handlers answer; the asking screen listens to OnRewardedAdClosed.
  void WatchRewardedAd();
  void ShowInterstitialAd(orvan::OrvanAds::AdCallback adStarted, orvan::OrvanAds::AdErrorCallback adError,
                          orvan::OrvanAds::AdCallback adFinished, const engine::Object* owner = nullptr);
  // `owner` of ShowInterstitialAd: the scene object asking; its callbacks are skipped once it is gone.

  void AwakeInit() override;
  engine::Routine StartInit() override { co_return; }

  // The wrapper's handlers, public for the developer overlay's buttons.
  void ADStarted();
  void ADError(orvan::VideoAdError error);
  void ADFinished();
  void OnAdReward() {}
  void RewardedADStarted();
  void RewardedADError(orvan::VideoAdError error);
  void RewardedADFinished();
  void RewardedOnAdReward();

 private:
  void Silence();
  void RestoreVolume();
  engine::Routine InterstitialWatchdog(uint64_t request);

  rewards::PayloadType payloadRequested_ = rewards::PayloadType::Crates;
  std::shared_ptr<rewards::Payload> generatedPayload_;
  std::optional<float> volumeBeforeAd_;
  uint64_t interstitialRequest_ = 0;
  bool interstitialStarted_ = false;
  bool interstitialAnswered_ = true;
  std::function<void(orvan::VideoAdError)> interstitialFail_;
};

}  // namespace zorp
