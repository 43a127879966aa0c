#pragma once
// The match's extras as authored content: the sauce bottles on the player, the splat panels
// and the touch buttons of the HUD.
#include "platform/engine/core.h"

namespace zorp {

class GameplayManager;

// The power-up effects, the sauce component and its two bottles on the player template's root
// (after its tongue contact collider).
void AddPlayerExtras(engine::GameObject& playerRoot);
// The spawn registry, the power-up manager and the deflectors with their schedule, under the
// world objects.
void BuildArenaExtras(GameplayManager& controller, engine::Transform& world);
// The splat panels and the squirt button under the HUD canvas.
void BuildMatchExtrasHud(GameplayManager& controller, engine::Transform& hudRoot);

}  // namespace zorp
