#pragma once
// Builders of the game's scenes. Each takes the scene assets of the build so its load and unload
// components can name the screens they lead to.
#include <initializer_list>
#include <string>
#include <vector>

#include "game/match/spine/scene_names.h"
#include "platform/engine/core.h"
#include "toolkit/interface/scenes/scene_components.h"
#include "toolkit/interface/scenes/scene_so.h"

namespace zorp {

class NetworkSessionManager;
using SceneAssets = std::vector<orvan::SceneSOPtr>;

void BuildPrivacyGate(const SceneAssets& scenes);
// `dataFolder` holds the menu character's animation (animation/menu_character.json) and the
// community button's address (config/community.json).
void BuildMainMenu(const SceneAssets& scenes, const std::string& dataFolder);
// The compendium of collectable items, with its texts and order from dataFolder's compendium/.
void BuildCompendium(const SceneAssets& scenes, const std::string& dataFolder);
void BuildCreateRoom(const SceneAssets& scenes);
void BuildLobby(const SceneAssets& scenes);
void BuildUserName(const SceneAssets& scenes);
// The settings screen; its privacy links come from the data folder's config/links.json.
void BuildSettings(const SceneAssets& scenes, const std::string& dataFolder);
// The dressing room: the hat under the cursor on a display stand, and the way back to the menu.
void BuildDressingRoom(const SceneAssets& scenes);
// The cloud leaderboard of best streaks, reached from the main menu.
void BuildLeaderboard(const SceneAssets& scenes, const std::string& dataFolder);
// The rewarded-video confirmation, loaded over a results screen.
void BuildRewardedAdConfirmation(const SceneAssets& scenes);
// The scene every session loads: the match, and the way back to the menu.
void BuildGameScene(const SceneAssets& scenes, const std::string& dataFolder);
// The three results scenes ("Win", "Lose", "Tie"), each with its results screen.
enum class ResultsKind { Win, Lose, Tie };
void BuildResultsScene(const SceneAssets& scenes, ResultsKind kind);
// The connection-failure panel of the persistent scene, wired to the session manager.
void BuildFailurePanel(NetworkSessionManager& manager, const SceneAssets& scenes);

// Joining screens by scene name. A name missing from the scene assets logs an error naming it and
// leaves the target empty (the wiring test fails on it).
namespace scene_wiring {
orvan::SceneSOPtr Asset(const SceneAssets& scenes, SceneName name);
// A load component on `object` that opens `name` beside the open scenes.
orvan::LoadScene* AdditiveLoad(engine::GameObject& object, const SceneAssets& scenes, SceneName name);
orvan::UnloadScene* Unload(engine::GameObject& object, const SceneAssets& scenes, std::initializer_list<SceneName> names);
}  // namespace scene_wiring

}  // namespace zorp
