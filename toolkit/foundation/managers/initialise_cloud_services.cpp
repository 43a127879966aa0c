#include "toolkit/foundation/managers/initialise_cloud_services.h"

#include "platform/services/cloud_services.h"

namespace orvan {

engine::WorldLocal<bool> InitialiseCloudServices::ServicesInitialised(false);
engine::WorldLocal<engine::Event<>> InitialiseCloudServices::onServicesInitialised;

void InitialiseCloudServices::AwakeInit() {
  if (!*ServicesInitialised) InitialiseAsync();  // the root does not wait for it
}

engine::Routine InitialiseCloudServices::StartInit() { co_return; }

engine::FireAndForget InitialiseCloudServices::InitialiseAsync() {
  // Named locals, not temporaries, inside co_await: g++ 12 destroys some temporaries twice there.
  const engine::services::InitializationOptions options{"production"};
  try {
    engine::Future<void> initialisation = engine::services::CloudServices().Initialize(options);
    co_await initialisation;
    ServicesInitialised = true;
    if (onServicesInitialised->HasSubscribers()) onServicesInitialised->Invoke();
  } catch (const std::exception& e) {
    engine::Log::Info(e.what());
    ServicesInitialised = false;
  }
}

}  // namespace orvan
