/*
 * Keeps the current world's cloud services behind a getter and a setter, and implements the local
 * default.
 */
#include "platform/services/cloud_services.h"

#include "platform/services/world_service.h"

namespace engine::services {

namespace {
const WorldService<ICloudServices, LocalCloudServices> gServices;
}

Future<void> LocalCloudServices::Initialize(const InitializationOptions& options) {
  // The call and its environment are recorded before the outcome is chosen, so failing calls count
  // too.
  ++calls_;
  lastEnvironment_ = options.environmentName;
  return failure_.empty() ? Future<void>::Completed() : Future<void>::FromError(failure_);
}

ICloudServices& CloudServices() { return gServices.Get(); }

void SetCloudServices(std::shared_ptr<ICloudServices> services) { gServices.Set(std::move(services)); }

}  // namespace engine::services
