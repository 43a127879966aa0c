/*
 * Loads an action asset by name and turns a failed load into a log line and a null result, so
 * callers must check the pointer.
 */
#include "toolkit/interface/input/input_action_reference.h"

#include "platform/engine/base/log.h"
#include "platform/input/input_world.h"

namespace orvan {

std::shared_ptr<engine::input::ActionAsset> LoadInputAsset(const std::string& dataFolder, const std::string& name) {
  auto result = engine::input::ActionAsset::FromFile(dataFolder + "/input/" + name + ".json", engine::input::WorldInputPtr());
  if (!result.asset) {
    engine::Log::Error("Input asset " + name + " not loaded: " + result.error);
    // The caller gets no reason; only the log has it.
    return nullptr;
  }
  return std::shared_ptr<engine::input::ActionAsset>(std::move(result.asset));
}

}  // namespace orvan
