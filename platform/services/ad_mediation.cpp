/*
 * Keeps the current world's ad mediation behind a getter and a setter, with LocalAdMediation as
 * the default, and turns ad formats, infos and errors into text.
 */
#include "platform/services/ad_mediation.h"

#include "platform/services/local_ad_mediation.h"
#include "platform/services/world_service.h"

namespace engine::services {

namespace {
const WorldService<IAdMediation, LocalAdMediation> gMediation;
}

const char* AdFormatName(AdFormat format) {
  return format == AdFormat::Interstitial ? "Interstitial" : "RewardedVideo";
}

std::string AdInfo::ToString() const {
  // With a placement this reads like "RewardedVideo unit1 from net at shop"; without one it ends
  // after the network.
  return format + " " + adUnitId + " from " + network + (placement.empty() ? "" : " at " + placement);
}

std::string AdError::ToString() const { return std::to_string(code) + " " + message; }

IAdMediation& AdMediation() { return gMediation.Get(); }

void SetAdMediation(std::shared_ptr<IAdMediation> mediation) { gMediation.Set(std::move(mediation)); }

}  // namespace engine::services
