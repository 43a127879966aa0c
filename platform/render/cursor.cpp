/*
 * Holds the cursor lock state per world and passes changes to the window backend.
 */
#include "platform/render/cursor.h"

#include "platform/engine/world_local.h"
#include "platform/render/render_world.h"

namespace engine::render {

namespace {
const WorldLocal<CursorLockMode> gLockState{CursorLockMode::None};
}  // namespace

CursorLockMode Cursor::lockState() { return *gLockState; }

void Cursor::SetLockState(CursorLockMode mode) {
  *gLockState = mode;
  // Without a backend the stored state is still what lockState returns.
  if (const auto& backend = RenderWorld::Of(World::Current()).backend) backend->ApplyCursorLock(mode);
}

}  // namespace engine::render
