#include "platform/engine/world_local.h"
#include "platform/services/cloud_services.h"

namespace engine::services {

namespace {
WorldLocal<std::shared_ptr<ICloudServices>> gServices;
}

Future<void> LocalCloudServices::Initialize(const InitializationOptions& options) {
  ++calls_;
  lastEnvironment_ = options.environmentName;
  return failure_.empty() ? Future<void>::Completed() : Future<void>::FromError(failure_);
}

ICloudServices& CloudServices() {
  auto& s = *gServices;
  if (!s) s = std::make_shared<LocalCloudServices>();
  return *s;
}

void SetCloudServices(std::shared_ptr<ICloudServices> services) { gServices = std::move(services); }

}  // namespace engine::services
