#pragma once
// AdMediationManager: starts the ad-mediation SDK once the player has accepted the terms, with
// the player's ad user id, the consent flag and the child-directed metadata, and hooks the ad
// wrapper up when the SDK has started.
//
// Its start step holds back the later managers and the game data until the terms are accepted
// and the SDK has answered, or until startTimeoutSeconds (unscaled) have passed without an
// answer: then the start counts as failed, with one warning. A start step after a successful
// start in the same run ends at once, but hooks the wrapper up again when a destroyed root took
// the hook-up with it (the delete-save restart). The SDK's start events are heard while this
// manager lives; a start step that starts the SDK again listens again.
//
// The ad keys come from data/config/ads.json (LoadConfig); a key missing there keeps its
// built-in value with one warning.
#include <string>

#include "platform/engine/core.h"
#include "platform/services/ad_mediation.h"
#include "toolkit/foundation/managers/base_manager.h"

namespace zorp {

class AdMediationManager : public orvan::BaseManager {
 public:
  static constexpr const char* kUserIdKey = "AdMediationUserID";

  static engine::WorldLocal<engine::Ref<AdMediationManager>> instance;
  // The SDK answered its start (either way) / started successfully, in this run.
  static engine::WorldLocal<bool> initialised;
  static engine::WorldLocal<bool> initialisedSuccess;

  std::string appKey = "7e41b09cf";
  std::string interstitialAdUnitId = "kq2wzd5ye7mpxva4";
  // The metadata key by which the mediated network learns that the user is a child.
  std::string childDirectedKey = "local_network_child_directed";
  float startTimeoutSeconds = 10.0f;

  // The preference AdMediationUserID; empty when missing.
  static std::string UserId();
  static void SetUserId(const std::string& id);

  void LoadConfig(const std::string& dataFolder);

  void AwakeInit() override;
  engine::Routine StartInit() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ListenToSdk(engine::services::IAdMediation& sdk);
  void StopListening();
  void SdkInitializationCompletedEvent(const engine::services::AdSdkConfiguration& configuration);
  void SdkInitializationFailedEvent(const engine::services::AdError& error);
  void OnApplicationPause(bool paused);

  engine::services::IAdMediation* listenedSdk_ = nullptr;
  engine::SubscriptionId completedSubscription_ = 0;
  engine::SubscriptionId failedSubscription_ = 0;
  engine::SubscriptionId pauseSubscription_ = 0;
};

}  // namespace zorp
