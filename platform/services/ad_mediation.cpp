#include "platform/services/ad_mediation.h"

#include "platform/engine/world_local.h"
#include "platform/services/local_ad_mediation.h"

namespace engine::services {

namespace {
WorldLocal<std::shared_ptr<IAdMediation>> gMediation;
}

const char* AdFormatName(AdFormat format) {
  return format == AdFormat::Interstitial ? "Interstitial" : "RewardedVideo";
}

std::string AdInfo::ToString() const {
  return format + " " + adUnitId + " from " + network + (placement.empty() ? "" : " at " + placement);
}

std::string AdError::ToString() const { return std::to_string(code) + " " + message; }

IAdMediation& AdMediation() {
  auto& m = *gMediation;
  if (!m) m = std::make_shared<LocalAdMediation>();
  return *m;
}

void SetAdMediation(std::shared_ptr<IAdMediation> mediation) { gMediation = std::move(mediation); }

}  // namespace engine::services
