/*
 * Prepares a world for the game in one pass: save key first, then physics layers, network
 * settings, local services and scenes, with the network configuration returned to the caller.
 */
#include "apps/zorp/game_boot.h"

#include <string>

#include "game/scenes/build_list.h"
#include "platform/engine/base/log.h"
#include "platform/engine/world.h"
#include "platform/net/client/network_settings.h"
#include "platform/physics2d/physics2d.h"
#include "platform/services/local_services.h"
#include "toolkit/foundation/save/encryption_utility.h"

namespace zorp {

NetworkConfig InstallGame(engine::World& world, const std::filesystem::path& dataFolder) {
  orvan::EncryptionUtility::LoadKeyConfig(dataFolder / orvan::EncryptionUtility::kConfigFile);
  // Makes this world the current one until the function returns; the Current() calls below depend
  // on it.
  engine::World::Scope scope(world);
  std::string error;
  // A layer file that fails to load is not fatal: start-up goes on after a warning.
  if (!engine::physics::Physics2D::Current().layers().LoadFile(dataFolder / "physics" / "layers.json", &error))
    engine::Log::Warning("Physics layers not loaded: " + error);

  const NetworkConfig config = ReadNetworkConfig(dataFolder / "config" / NetworkConfig::kFileName);
  engine::net::NetworkSettings& settings = engine::net::NetworkSettings::Current();
  settings.serviceHost = config.serviceAddress;
  settings.servicePort = config.servicePort;
  settings.appVersion = config.appVersion;

  engine::services::InstallLocalServices(dataFolder);
  InstallScenes(world, dataFolder.string());
  return config;
}

}  // namespace zorp
