#pragma once
// InitialiseCloudServices: the manager that starts the cloud services once per run.
#include "platform/engine/core.h"
#include "toolkit/foundation/managers/base_manager.h"

namespace orvan {

class InitialiseCloudServices : public BaseManager {
 public:
  // True once the cloud services were initialised successfully.
  static engine::WorldLocal<bool> ServicesInitialised;
  // Raised once after a successful initialisation.
  static engine::WorldLocal<engine::Event<>> onServicesInitialised;

  void AwakeInit() override;
  engine::Routine StartInit() override;

 private:
  static engine::FireAndForget InitialiseAsync();
};

}  // namespace orvan
