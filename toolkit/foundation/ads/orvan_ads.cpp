/*
 * Turns the events of the ad-mediation SDK into the callbacks of the current video ad request.
 * Hooking up subscribes handlers that capture nothing and look up the shared state when an event
 * arrives, so they serve whichever request was stored last. A request stores its callbacks and
 * then shows, loads or answers with an error. Interstitial events come from an ad object held
 * here, while rewarded events come from the SDK itself, so only the rewarded subscriptions need
 * their ids kept.
 */
#include "toolkit/foundation/ads/orvan_ads.h"

#include "platform/services/ad_mediation.h"

namespace orvan {

namespace {
using engine::Log;
using engine::services::AdError;
using engine::services::AdInfo;
using engine::services::IAdMediation;
using engine::services::IInterstitialAd;
}  // namespace

struct OrvanAds::State {
  AdCallback onAdStarted;
  AdErrorCallback onAdError;
  AdCallback onAdFinished;
  AdCallback onAdReward;
  std::shared_ptr<bool> ownerAlive;  // null: the request named no owner

  std::shared_ptr<IInterstitialAd> interstitialAd;
  engine::Ref<engine::Component> mediationHost;
  IAdMediation* mediation = nullptr;  // the SDK hooked up to; compared, never read once replaced
  std::vector<engine::SubscriptionId> rewardedSubscriptions;

  // A null token counts as not gone, so a request without an owner still gets its callbacks. The
  // shared flag can be read after the owner is destroyed, which a plain pointer to the owner would
  // not allow.
  bool OwnerGone() const { return ownerAlive && !*ownerAlive; }
  void Call(const AdCallback& callback) const {
    if (callback && !OwnerGone()) callback();
  }
  void CallError(VideoAdError error) const {
    if (onAdError && !OwnerGone()) onAdError(error);
  }
};

namespace {

engine::WorldLocal<OrvanAds::State> gState;

OrvanAds::State& S() { return *gState; }

void ShowInterstitial() {
  if (S().interstitialAd) S().interstitialAd->Show();
}

void SubscribeInterstitial(IInterstitialAd& ad) {
  ad.onLoaded.Subscribe([](const AdInfo& info) {
    Log::Info("InterstitialAdOnOnAdLoaded: " + info.adUnitId);
    ShowInterstitial();
  });
  ad.onLoadFailed.Subscribe([](const AdError& error) {
    Log::Info("InterstitialOnAdLoadFailedEvent Message: " + error.message);
    Log::Info("InterstitialOnAdLoadFailedEvent: " + error.ToString());
    S().CallError(VideoAdError::NotLoaded);
  });
  ad.onDisplayed.Subscribe([](const AdInfo& info) {
    Log::Info("InterstitialOnAdDisplayedEvent : " + info.adUnitId);
    S().Call(S().onAdStarted);
  });
  ad.onDisplayFailed.Subscribe([](const AdError& error, const AdInfo&) {
    Log::Info("InterstitialOnAdDisplayFailedEvent : " + error.ToString());
    S().CallError(VideoAdError::DisplayFailed);
  });
  ad.onClosed.Subscribe([](const AdInfo& info) {
    Log::Info("InterstitialOnAdClosedEvent : " + info.adUnitId);
    S().Call(S().onAdFinished);
  });
}

// The ids are pushed in the order opened, closed, show failed, rewarded. UnsubscribeRewarded picks
// them by position, so a change here needs the same change there, including its count of 4.
void SubscribeRewarded(IAdMediation& sdk, std::vector<engine::SubscriptionId>& ids) {
  ids.push_back(sdk.onRewardedOpened.Subscribe([](const AdInfo& info) {
    Log::Info("RewardedVideoOnAdOpenedEvent : " + info.ToString());
    S().Call(S().onAdStarted);
  }));
  ids.push_back(sdk.onRewardedClosed.Subscribe([](const AdInfo& info) {
    Log::Info("RewardedVideoOnAdClosedEvent : " + info.ToString());
    S().Call(S().onAdFinished);
  }));
  ids.push_back(sdk.onRewardedShowFailed.Subscribe([](const AdError& error, const AdInfo&) {
    Log::Info("RewardedVideoOnAdShowFailedEvent : " + error.ToString());
    Log::Info("RewardedVideoOnAdShowFailedEvent : " + error.description);
    S().CallError(VideoAdError::DisplayFailed);
  }));
  ids.push_back(sdk.onRewarded.Subscribe([](const std::string& placement, const AdInfo&) {
    Log::Info("RewardedVideoOnAdRewardedEvent : " + placement);
    S().Call(S().onAdReward);
  }));
}

void UnsubscribeRewarded(IAdMediation& sdk, std::vector<engine::SubscriptionId>& ids) {
  // Subscribed in this order by SubscribeRewarded.
  if (ids.size() == 4) {
    sdk.onRewardedOpened.Unsubscribe(ids[0]);
    sdk.onRewardedClosed.Unsubscribe(ids[1]);
    sdk.onRewardedShowFailed.Unsubscribe(ids[2]);
    sdk.onRewarded.Unsubscribe(ids[3]);
  }
  ids.clear();
}

}  // namespace

const char* VideoAdErrorName(VideoAdError error) {
  switch (error) {
    case VideoAdError::None: return "None";
    case VideoAdError::Unavailable: return "Unavailable";
    case VideoAdError::NotLoaded: return "NotLoaded";
    case VideoAdError::Unrewarded: return "Unrewarded";
    case VideoAdError::DisplayFailed: return "DisplayFailed";
  }
  // Reached only by a value outside the enumerators, such as one cast from the integer 7.
  return "Unknown";
}

void OrvanAds::InitializeMediation(const std::string& interstitialAdUnitId, engine::Component* host) {
  // Unhooks first, so that a second hook-up doesn't leave two sets of handlers delivering each
  // rewarded event twice.
  if (IsHooked()) RemoveMediationCallbacks();
  State& s = S();
  IAdMediation& sdk = engine::services::AdMediation();
  s.mediationHost = engine::Ref<engine::Component>(host);
  s.mediation = &sdk;
  SubscribeRewarded(sdk, s.rewardedSubscriptions);
  s.interstitialAd = sdk.CreateInterstitial(interstitialAdUnitId);
  // Without an interstitial the wrapper still counts as hooked: rewarded videos can be shown, and
  // a MidGame request answers NotLoaded.
  if (s.interstitialAd) SubscribeInterstitial(*s.interstitialAd);
}

void OrvanAds::RemoveMediationCallbacks() {
  State& s = S();
  // A world whose SDK was replaced since the hook-up has nothing of ours left to unsubscribe.
  if (s.mediation && s.mediation == &engine::services::AdMediation())
    UnsubscribeRewarded(*s.mediation, s.rewardedSubscriptions);
  // Needed when the branch above was skipped: four stale ids plus four from the next hook-up would
  // make eight, and UnsubscribeRewarded acts only on exactly four.
  s.rewardedSubscriptions.clear();
  s.mediation = nullptr;
  if (s.interstitialAd) {
    // The five handlers go with the object: a destroyed interstitial raises nothing more.
    s.interstitialAd->onLoaded.Clear();
    s.interstitialAd->onLoadFailed.Clear();
    s.interstitialAd->onDisplayed.Clear();
    s.interstitialAd->onDisplayFailed.Clear();
    s.interstitialAd->onClosed.Clear();
    s.interstitialAd->Destroy();
    // With the pointer empty, later loads and MidGame requests take their null branch instead of
    // reaching the destroyed ad.
    s.interstitialAd.reset();
  }
  s.mediationHost = {};
}

bool OrvanAds::IsHooked() { return S().mediation != nullptr; }

void OrvanAds::RequestVideoAd(VideoAdType adType, AdCallback adStarted, AdErrorCallback adError, AdCallback adFinished,
                              AdCallback onAdReward, const engine::Object* owner) {
  State& s = S();
  // The four callbacks and the owner token are replaced before the SDK is asked to show or load,
  // so an event raised during that call meets this request's callbacks and not the last one's.
  s.onAdStarted = std::move(adStarted);
  s.onAdError = std::move(adError);
  s.onAdFinished = std::move(adFinished);
  s.onAdReward = std::move(onAdReward);
  s.ownerAlive = owner ? owner->AliveToken() : nullptr;
  switch (adType) {
    case VideoAdType::MidGame:
      if (!s.interstitialAd) {
        s.CallError(VideoAdError::NotLoaded);
        return;
      }
      if (s.interstitialAd->IsReady())
        s.interstitialAd->Show();
      else
        s.interstitialAd->Load();  // the loaded handler shows it
      return;
    case VideoAdType::Rewarded: {
      // Unhooked, no event of the video could come back: show nothing and say so.
      IAdMediation& sdk = engine::services::AdMediation();
      if (IsHooked() && sdk.IsRewardedVideoAvailable())
        sdk.ShowRewardedVideo();
      else
        s.CallError(VideoAdError::Unavailable);
      return;
    }
  }
}

// A successful load reaches the same loaded handler as a request's load, so it too is followed by
// a show. Does nothing while no interstitial exists.
void OrvanAds::LoadInterstitialAd() {
  if (S().interstitialAd) S().interstitialAd->Load();
}

}  // namespace orvan
