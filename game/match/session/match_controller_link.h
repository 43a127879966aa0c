#pragma once
// What the session layer asks of the match controller of the game scene: whether one is there
// (players are only spawned into a standing match) and the news that a player left.
#include "platform/engine/core.h"

namespace zorp {

class IMatchController {
 public:
  virtual ~IMatchController() = default;
  // A player left the session: the controller's opponent-left road.
  virtual void NotifyPlayerLeft() = 0;

  // The first match controller in the loaded scenes, or null.
  static IMatchController* Find(engine::World& world);
};

}  // namespace zorp
