#pragma once
// GameSave: the game-wide save facade. Save raises onGameSave for whoever wants to write on
// request (the developer overlay calls it); DeleteRootFolder removes every saved record.
// onGameSave belongs to the current world.
#include <functional>

#include "platform/engine/event.h"

namespace orvan {

class GameSave {
 public:
  using GameSaving = std::function<void()>;

  static engine::Event<>& onGameSave();

  // Raises onGameSave when it has subscribers.
  static void Save();
  // Forwards to OrvanSave::DeleteRootFolder.
  static void DeleteRootFolder();
};

}  // namespace orvan
