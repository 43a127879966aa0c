#pragma once
// OrvanAds: the one way the game shows a video ad, whatever ad-mediation SDK sits underneath.
//
// A caller asks for an interstitial (MidGame) or a rewarded video with four callbacks (started,
// error, finished, reward); the wrapper turns the SDK's events into them, logging one line per
// event. There is one request at a time: a new request replaces the callbacks of the last, and
// they stay until the next request. Errors never raise finished, so a caller restores its state
// in both. The ad-mediation manager hooks the wrapper up once the SDK has started and unhooks it
// when it goes away. While unhooked, a MidGame request answers NotLoaded and a Rewarded request
// answers Unavailable at once, and nothing is shown.
//
// A request may name an owner (a scene object): once the owner is gone its callbacks are skipped.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core.h"

namespace orvan {

enum class VideoAdType { MidGame = 0, Rewarded = 1 };

enum class VideoAdError { None = -1, Unavailable = 0, NotLoaded = 1, Unrewarded = 2, DisplayFailed = 3 };
const char* VideoAdErrorName(VideoAdError error);

class OrvanAds {
 public:
  using AdCallback = std::function<void()>;
  using AdErrorCallback = std::function<void(VideoAdError)>;

  // Hooks the wrapper to the current world's SDK; `host` is the component that did it. A second
  // hook-up while hooked replaces the first.
  static void InitializeMediation(const std::string& interstitialAdUnitId, engine::Component* host);
  // Unhooks it: no SDK event reaches a callback after this, and the interstitial is destroyed.
  static void RemoveMediationCallbacks();
  static bool IsHooked();

  static void RequestVideoAd(VideoAdType adType, AdCallback adStarted, AdErrorCallback adError, AdCallback adFinished,
                             AdCallback onAdReward, const engine::Object* owner = nullptr);
  static void LoadInterstitialAd();

  struct State;
};

}  // namespace orvan
