/*
 * Runs the SDK start as one routine: wait for the terms, make sure of a user id, send the privacy
 * flags, subscribe, initialise, then wait for an answer or the deadline. The event handlers and
 * the routine meet in two static flags: initialised ends the wait, and initialisedSuccess lets a
 * later manager skip the start. LoadConfig has to run before StartInit for its keys to be used.
 * The pause event is followed only while the manager is enabled, whereas the SDK subscriptions
 * last until it is destroyed.
 */
#include "game/meta/ads/ad_mediation_manager.h"

#include "game/match/privacy/ad_consent_manager.h"
#include "platform/engine/data/guid.h"
#include "platform/engine/data/preferences.h"
#include "platform/services/local_ad_mediation.h"
#include "platform/services/stand_in_script.h"
#include "toolkit/foundation/ads/orvan_ads.h"

namespace zorp {

engine::WorldLocal<engine::Ref<AdMediationManager>> AdMediationManager::instance;
engine::WorldLocal<bool> AdMediationManager::initialised(false);
engine::WorldLocal<bool> AdMediationManager::initialisedSuccess(false);

namespace {
using engine::services::AdMediation;
}  // namespace

std::string AdMediationManager::UserId() { return engine::Preferences::Default().GetString(kUserIdKey, ""); }

void AdMediationManager::SetUserId(const std::string& id) { engine::Preferences::Default().SetString(kUserIdKey, id); }

void AdMediationManager::LoadConfig(const std::string& dataFolder) {
  const engine::json::Json object = engine::services::StandInReader::LoadObject(dataFolder, engine::services::AdMediationConfig::kFile);
  // A value that is missing, not a string or empty leaves `out` as it was.
  const auto take = [&](const char* key, std::string& out) {
    const auto it = object.find(key);
    if (it != object.end() && it->is_string() && !it->get<std::string>().empty()) {
      out = it->get<std::string>();
      return;
    }
    engine::Log::Warning(std::string(engine::services::AdMediationConfig::kFile) + " has no " + key + "; the built-in one is used");
  };
  take("appKey", appKey);
  take("interstitialAdUnitId", interstitialAdUnitId);
  take("childDirectedKey", childDirectedKey);
  const auto timeout = object.find("startTimeoutSeconds");
  // Takes values above 0 and up to 600; 0 or 900 keeps the present timeout, without a warning.
  if (timeout != object.end() && timeout->is_number() && timeout->get<double>() > 0 && timeout->get<double>() <= 600)
    startTimeoutSeconds = timeout->get<float>();
}

void AdMediationManager::AwakeInit() { instance = engine::Ref<AdMediationManager>(this); }

engine::Routine AdMediationManager::StartInit() {
  if (*initialisedSuccess) {
    // A root destroyed on the delete-save road unhooked the wrapper on its way out.
    if (!orvan::OrvanAds::IsHooked()) orvan::OrvanAds::InitializeMediation(interstitialAdUnitId, this);
    co_return;
  }
  // This wait has no deadline; startTimeoutSeconds covers only the SDK's answer further down.
  co_await engine::WaitUntil([] { return AdConsentManager::AcceptedTerms(); });

  // The id is made once and saved at once, so later runs send the same one.
  if (UserId().empty()) {
    SetUserId(engine::Guid::NewGuid());
    engine::Preferences::Default().Save();
  }
  const std::string userId = UserId();

  engine::services::IAdMediation& sdk = AdMediation();
  std::string child;
  if (AdConsentManager::IsChild()) {
    // For a child, consent is refused whatever ConsentGiven() says.
    sdk.SetConsent(false);
    sdk.SetMetaData("is_deviceid_optout", "true");
    child = "true";
  } else {
    sdk.SetConsent(AdConsentManager::ConsentGiven());
    child = "false";
  }
  // The child flag goes out under two keys, the fixed one and the configurable one, before
  // Initialise so that the SDK starts with it.
  sdk.SetMetaData("is_child_directed", child);
  sdk.SetMetaData(childDirectedKey, child);
  sdk.SetMetaData("do_not_sell", "true");

  sdk.ValidateIntegration();
  engine::Log::Info("Ad mediation plugin version: " + sdk.PluginVersion());

  // A second start in this run (after a failed one) listens again: the first manager is gone.
  ListenToSdk(sdk);
  // A failed start leaves this true, which would end the wait below at once. It is cleared before
  // Initialise, and the events are subscribed before that, so an answer given during the call is
  // not lost.
  initialised = false;
  sdk.Initialise(appKey, userId, {engine::services::AdFormat::RewardedVideo});

  // With a timeout of 10, a start at 42.0 gives up at 52.0.
  const double deadline = engine::Time::unscaledTime() + startTimeoutSeconds;
  co_await engine::WaitUntil([deadline] { return *initialised || engine::Time::unscaledTime() >= deadline; });
  if (!*initialised) {
    engine::Log::Warning("The ad-mediation SDK did not answer its start within " +
                         std::to_string(static_cast<int>(startTimeoutSeconds)) + " s; ads stay off");
    // Counts as answered but not successful, so a later StartInit goes through the whole start
    // again. The subscriptions stay, so a late completion event is still handled.
    initialised = true;
  }
}

void AdMediationManager::ListenToSdk(engine::services::IAdMediation& sdk) {
  // Dropping the old subscriptions first keeps one SDK event from being handled twice.
  StopListening();
  listenedSdk_ = &sdk;
  completedSubscription_ = sdk.onInitialised.Subscribe(
      this, [this](const engine::services::AdSdkConfiguration& c) { SdkInitializationCompletedEvent(c); });
  failedSubscription_ =
      sdk.onInitialisationFailed.Subscribe(this, [this](const engine::services::AdError& e) { SdkInitializationFailedEvent(e); });
}

void AdMediationManager::StopListening() {
  // The world's SDK may have been replaced since: only ours is unsubscribed.
  if (listenedSdk_ && listenedSdk_ == &AdMediation()) {
    listenedSdk_->onInitialised.Unsubscribe(completedSubscription_);
    listenedSdk_->onInitialisationFailed.Unsubscribe(failedSubscription_);
  }
  // The ids are used only while this pointer is set, so a second call does nothing.
  listenedSdk_ = nullptr;
}

void AdMediationManager::SdkInitializationCompletedEvent(const engine::services::AdSdkConfiguration& configuration) {
  engine::Log::Info(configuration.text);
  orvan::OrvanAds::InitializeMediation(interstitialAdUnitId, this);
  initialised = true;
  initialisedSuccess = true;
}

// Leaves initialisedSuccess false: the waiting routine goes on, and a later start step tries
// again.
void AdMediationManager::SdkInitializationFailedEvent(const engine::services::AdError& error) {
  engine::Log::Info(error.ToString());
  initialised = true;
}

void AdMediationManager::OnEnable() {
  pauseSubscription_ =
      engine::World::Current().applicationPaused.Subscribe(this, [this](bool paused) { OnApplicationPause(paused); });
}

void AdMediationManager::OnDisable() {
  engine::World::Current().applicationPaused.Unsubscribe(pauseSubscription_);
  // The wrapper is hooked up only after a successful start, so there is nothing to remove before
  // one.
  if (*initialisedSuccess) orvan::OrvanAds::RemoveMediationCallbacks();
}

void AdMediationManager::OnDestroy() { StopListening(); }

void AdMediationManager::OnApplicationPause(bool paused) {
  AdMediation().SetApplicationPaused(paused);
  engine::Log::Info(std::string("Pausing1: ") + (paused ? "True" : "False"));
}

}  // namespace zorp
