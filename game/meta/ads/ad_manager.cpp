/*
 * Turns requests for videos into calls on the ad wrapper, whose callbacks mute the game, bring the
 * volume back and announce rewards. Rewarded videos go straight to the manager's handlers, while
 * interstitials pass a guard made of a request number and an answered flag, shared with a watchdog
 * routine. A hat has to be requested and drawn before its video is watched, because the reward
 * handler gives out what was stored then. The callbacks test their Ref to the manager first, so an
 * answer after its destruction does nothing.
 */
#include "game/meta/ads/ad_manager.h"

#include "game/meta/customisation/shop.h"
#include "game/meta/customisation/shop_manager.h"
#include "platform/audio/audio_source.h"
#include "toolkit/foundation/utility/game_tool_methods.h"

namespace zorp {

engine::WorldLocal<engine::Ref<AdManager>> AdManager::Instance;

namespace {
using orvan::OrvanAds;
using orvan::VideoAdError;
using orvan::VideoAdType;
}  // namespace

void AdManager::AwakeInit() { Instance = engine::Ref<AdManager>(this); }

// On false the previous payload stays stored, so the result, not generatedPayload_, tells whether
// there is an offer.
bool AdManager::TryGeneratePayload(rewards::PayloadType type) {
  if (type == rewards::PayloadType::Crates) {
    generatedPayload_ = std::make_shared<rewards::CratePayload>();
    return true;
  }
  customisation::GroupPtr group;
  const auto kind = type == rewards::PayloadType::Hat ? customisation::CustomisationType::Hat
                                                      : customisation::CustomisationType::None;
  if (!customisation::ShopSO::TryGetItemGroup(kind, group) || !group) return false;
  std::vector<customisation::ItemPtr> offer;
  for (const auto& item : group->items)
    if (item && item->RequiresRewardedAd() && !customisation::ShopManager::HasPurchasedItem(item->UniqueID()))
      offer.push_back(item);
  if (offer.empty()) return false;
  // Shuffling and taking the front draws one hat at random; the empty check above keeps front()
  // valid.
  orvan::GameToolMethods::Shuffle(offer);
  generatedPayload_ = std::make_shared<rewards::HatPayload>(offer.front());
  return true;
}

void AdManager::WatchRewardedAd() {
  // The manager's own handlers run whatever happens to the asking screen.
  const engine::Ref<AdManager> self(this);
  OrvanAds::RequestVideoAd(
      VideoAdType::Rewarded, [self] { if (self) self->RewardedADStarted(); },
      [self](VideoAdError e) { if (self) self->RewardedADError(e); },
      [self] { if (self) self->RewardedADFinished(); }, [self] { if (self) self->RewardedOnAdReward(); });
}

void AdManager::ShowInterstitialAd(OrvanAds::AdCallback adStarted, OrvanAds::AdErrorCallback adError,
                                   OrvanAds::AdCallback adFinished, const engine::Object* owner) {
  // Makes answers to an earlier request stale: while request 4 is pending, a new call stores 5,
  // and a callback carrying 4 no longer matches.
  const uint64_t request = ++interstitialRequest_;
  interstitialStarted_ = false;
  interstitialAnswered_ = false;
  const engine::Ref<AdManager> self(this);
  // The shared token can still be read after the owner is gone; without an owner it is null and
  // the callbacks run unconditionally.
  const std::shared_ptr<bool> ownerAlive = owner ? owner->AliveToken() : nullptr;
  const auto ownerHere = [ownerAlive] { return !ownerAlive || *ownerAlive; };
  // The caller's callback first, then the manager's; each answer is taken once.
  auto started = [self, request, adStarted, ownerHere] {
    if (!self || self->interstitialRequest_ != request || self->interstitialAnswered_) return;
    self->interstitialStarted_ = true;
    if (adStarted && ownerHere()) adStarted();
    self->ADStarted();
  };
  auto failed = [self, request, adError, ownerHere](VideoAdError e) {
    if (!self || self->interstitialRequest_ != request || self->interstitialAnswered_) return;
    // Set before the callbacks run: if adError asks for a new interstitial, that request's own
    // cleared flag must not be overwritten afterwards.
    self->interstitialAnswered_ = true;
    if (adError && ownerHere()) adError(e);
    self->ADError(e);
  };
  auto finished = [self, request, adFinished, ownerHere] {
    if (!self || self->interstitialRequest_ != request || self->interstitialAnswered_) return;
    self->interstitialAnswered_ = true;
    if (adFinished && ownerHere()) adFinished();
    self->ADFinished();
  };
  interstitialFail_ = failed;
  StartRoutine(InterstitialWatchdog(request));
  OrvanAds::RequestVideoAd(VideoAdType::MidGame, started, failed, finished, [self] { if (self) self->OnAdReward(); });
}

engine::Routine AdManager::InterstitialWatchdog(uint64_t request) {
  const double asked = engine::Time::unscaledTime();
  const std::function<bool()> settled = [this, request, asked] {
    if (interstitialRequest_ != request || interstitialAnswered_) return true;
    const double waited = engine::Time::unscaledTime() - asked;
    // Both limits count from the request, not from the start. With 8 and 60, a video that starts
    // at 7 s is given up at 60 s, after 53 s of play.
    return waited >= (interstitialStarted_ ? interstitialMaxSeconds : interstitialAnswerSeconds);
  };
  co_await engine::WaitUntil(settled);
  // A replaced request must stop here, because interstitialFail_ now belongs to the newer one and
  // would fail it.
  if (interstitialRequest_ != request || interstitialAnswered_) co_return;
  engine::Log::Warning("The interstitial did not answer in time; going on without it");
  // Answered here as a failed load; what the SDK says later about this request is ignored.
  if (interstitialFail_) interstitialFail_(VideoAdError::NotLoaded);
}

void AdManager::Silence() {
  // Only the first call saves. A second start before the restore would otherwise save 0, and the
  // game would stay silent after the video.
  if (!volumeBeforeAd_) volumeBeforeAd_ = engine::audio::AudioListener::volume();
  engine::audio::AudioListener::SetVolume(0.0f);
}

void AdManager::RestoreVolume() {
  // When nothing was saved, as when a video fails before starting, the current volume is set to
  // itself and nothing changes.
  engine::audio::AudioListener::SetVolume(volumeBeforeAd_.value_or(engine::audio::AudioListener::volume()));
  volumeBeforeAd_.reset();
}

void AdManager::ADStarted() { Silence(); }
void AdManager::ADError(VideoAdError) { RestoreVolume(); }
void AdManager::ADFinished() { RestoreVolume(); }

void AdManager::RewardedADStarted() { Silence(); }

void AdManager::RewardedADError(VideoAdError) {
  RestoreVolume();
  OnRewardedAdClosed->Invoke();
}

void AdManager::RewardedADFinished() {
  RestoreVolume();
  OnRewardedAdClosed->Invoke();
}

void AdManager::RewardedOnAdReward() {
  if (!OnRewardedAdComplete->HasSubscribers()) return;
  if (payloadRequested_ == rewards::PayloadType::Hat) {
    const auto* hat = dynamic_cast<const rewards::HatPayload*>(generatedPayload_.get());
    // Ownership is checked again because the hat may have been bought since it was drawn. The cast
    // gives null both for no payload and for a crate payload.
    if (!hat || !hat->_Item() || customisation::ShopManager::HasPurchasedItem(hat->_Item()->UniqueID())) {
      engine::Log::Warning("A hat video paid out with no hat left to give; nothing is granted");
      return;
    }
    // This copy keeps the payload alive during the call, even if a subscriber generates a new one.
    const std::shared_ptr<rewards::Payload> payload = generatedPayload_;
    OnRewardedAdComplete->Invoke(*payload);
    return;
  }
  // Crates use a fresh payload, so they pay out even if TryGeneratePayload was not called.
  const rewards::CratePayload crates;
  OnRewardedAdComplete->Invoke(crates);
}

}  // namespace zorp
