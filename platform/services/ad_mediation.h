#pragma once
// The ad-mediation SDK as the game sees it: consent and metadata, initialisation answered by an
// event, rewarded videos (global) and interstitials (one object per ad unit), each with its
// events. Events arrive on the main thread, on a later frame than the call that caused them.
//
// The world's default is a LocalAdMediation (local_ad_mediation.h); no real SDK exists here.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/event.h"

namespace engine::services {

enum class AdFormat { RewardedVideo, Interstitial };
const char* AdFormatName(AdFormat format);

struct AdInfo {
  std::string adUnitId;
  std::string format;     // "RewardedVideo" or "Interstitial"
  std::string network;    // the mediated network that served it
  std::string placement;  // rewarded videos: the placement shown
  std::string ToString() const;
};

struct AdError {
  int code = 0;
  std::string message;
  std::string description;  // the SDK's longer account of what went wrong
  std::string ToString() const;
};

// Initialisation success payload.
struct AdSdkConfiguration {
  std::string text;
};

class IInterstitialAd {
 public:
  virtual ~IInterstitialAd() = default;
  virtual const std::string& adUnitId() const = 0;
  virtual bool IsReady() const = 0;
  virtual void Load() = 0;
  virtual void Show() = 0;
  // After this the object answers nothing and raises no more events.
  virtual void Destroy() = 0;

  Event<const AdInfo&> onLoaded;
  Event<const AdError&> onLoadFailed;
  Event<const AdInfo&> onDisplayed;
  Event<const AdError&, const AdInfo&> onDisplayFailed;
  Event<const AdInfo&> onClosed;
};

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  virtual void SetConsent(bool consent) = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual void ValidateIntegration() = 0;
  virtual std::string PluginVersion() const = 0;
  // Answered by onInitialised or onInitialisationFailed.
  virtual void Initialise(const std::string& appKey, const std::string& userId, const std::vector<AdFormat>& formats) = 0;
  // The application went to the background (true) or came back (false): World::applicationPaused
  // carries exactly this value, so a subscriber passes it on as it comes.
  virtual void SetApplicationPaused(bool paused) = 0;
  virtual void LaunchTestSuite() = 0;

  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo(const std::string& placement = {}) = 0;

  virtual std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;

  Event<const AdSdkConfiguration&> onInitialised;
  Event<const AdError&> onInitialisationFailed;
  Event<const AdInfo&> onRewardedOpened;
  Event<const AdInfo&> onRewardedClosed;
  Event<const AdError&, const AdInfo&> onRewardedShowFailed;
  Event<const std::string&, const AdInfo&> onRewarded;  // placement, ad
};

// The current world's ad mediation (a LocalAdMediation with its default script until replaced).
IAdMediation& AdMediation();
void SetAdMediation(std::shared_ptr<IAdMediation> mediation);

}  // namespace engine::services
