#pragma once
// The match's extras as authored content: the sauce bottles on the player, the splat panels
// and the touch buttons of the HUD.
#include "platform/engine/core.h"

namespace zorp {

class GameplayManager;

// The sauce component and its two bottles on the player template's root.
void AddSauceBottles(engine::GameObject& playerRoot);
// The deflectors of the arena, their schedule and the spawn registry, under the world objects.
void BuildDeflectors(GameplayManager& controller, engine::Transform& world);
// The splat panels and the squirt button under the HUD canvas.
void BuildMatchExtrasHud(GameplayManager& controller, engine::Transform& hudRoot);

}  // namespace zorp
