/*
 * Raises the current world's save event and passes folder deletion on to OrvanSave; writing
 * records is left to the event's subscribers.
 */
#include "toolkit/foundation/save/game_save.h"

#include "platform/engine/world_local.h"
#include "toolkit/foundation/save/orvan_save.h"

namespace orvan {
namespace {

engine::WorldLocal<engine::Event<>> gOnGameSave;

}  // namespace

engine::Event<>& GameSave::onGameSave() { return gOnGameSave.Get(); }

void GameSave::Save() {
  if (onGameSave().HasSubscribers()) onGameSave().Invoke();
}

void GameSave::DeleteRootFolder() { OrvanSave::DeleteRootFolder(); }

}  // namespace orvan
