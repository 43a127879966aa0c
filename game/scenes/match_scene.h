#pragma once
// The match's authored content: the game scene (controller, arena, seat boards, HUD), the
// options scene, and the networked templates of the player and the food item.
#include <string>

#include "platform/engine/templates.h"

namespace zorp {

inline constexpr const char* kPlayerTemplate = "Player";
inline constexpr const char* kPuckTemplate = "Puck";
// Sorting groups of the things that stand in the arena: lower ones in front, every one above the
// floor (-10) for any height in the play space.
inline constexpr int kSortingOffset = 1000;

class GameplayManager;

// `dataFolder` holds the match's input map (input/MatchInputControls.json). Gives the controller.
GameplayManager& BuildMatchScene(const std::string& dataFolder);
void BuildGameOptionsScene();
// The player's networked template (the runner callbacks spawn it for each client); `dataFolder`
// holds its tongue's animation (animation/tongue.json).
engine::Template MakePlayerTemplate(const std::string& dataFolder);
// Registers the player and food item templates with the world's network settings.
void RegisterMatchTemplates(const std::string& dataFolder);

}  // namespace zorp
