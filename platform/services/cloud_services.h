#pragma once
// Cloud services: initialisation with an environment name.
//
// No hosted cloud exists here, so the world's default is LocalCloudServices: an honest local
// stand-in that completes on the next frame and can be told to fail, for tests and offline play.
#include <memory>
#include <string>

#include "platform/engine/task.h"

namespace engine::services {

struct InitializationOptions {
  std::string environmentName;
};

class ICloudServices {
 public:
  virtual ~ICloudServices() = default;
  // Completes, or faults with the reason.
  virtual Future<void> Initialize(const InitializationOptions& options) = 0;
};

class LocalCloudServices final : public ICloudServices {
 public:
  Future<void> Initialize(const InitializationOptions& options) override;

  // Scripting for tests: the next initialisations fail with `reason` while set.
  void FailWith(std::string reason) { failure_ = std::move(reason); }
  void Succeed() { failure_.clear(); }
  int initializeCalls() const { return calls_; }
  const std::string& lastEnvironment() const { return lastEnvironment_; }

 private:
  std::string failure_;
  int calls_ = 0;
  std::string lastEnvironment_;
};

// The current world's cloud services (a LocalCloudServices until replaced).
ICloudServices& CloudServices();
void SetCloudServices(std::shared_ptr<ICloudServices> services);

}  // namespace engine::services
