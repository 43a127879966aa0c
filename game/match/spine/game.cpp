/*
 * Derives one front-end state from which scenes are loaded and announces each change to listeners.
 * Scene load and unload events lead to CheckScene, which walks the ordered _gameStates table and
 * raises gameStateChanged when the result differs. The listener and music components subscribe to
 * that event while enabled and filter it by their own state lists.
 */
#include "game/match/spine/game.h"

#include <algorithm>

#include "toolkit/interface/scenes/scene_initialisation.h"

namespace zorp {

engine::WorldLocal<Game::GameStateType> Game::CurrentStateType(Game::GameStateType::None);
engine::WorldLocal<Game::GameStateType> Game::PreviousStateType(Game::GameStateType::None);
engine::WorldLocal<Game::OnGameState> Game::gameStateChanged;

const char* GameStateName(Game::GameStateType state) {
  // Indexed by the enum's value, so the names must keep the order of GameStateType, 0 to 12, and
  // the bound 13 must grow with them.
  static const char* const names[] = {"None",  "MainMenu",     "Empty",    "Game",        "InGameMenu",
                                      "Lobby", "CreateOrJoin", "Customise", "Leaderboard", "Scores",
                                      "CreateGameOptions", "RewardedAdConfirmation", "ItemCompendium"};
  const int i = static_cast<int>(state);
  return i >= 0 && i < 13 ? names[i] : "Unknown";
}

void Game::Start() { StartRoutine(WaitForInitiation()); }

engine::Routine Game::WaitForInitiation() {
  // The check after this wait sets a state even if no listened scene changes afterwards.
  co_await engine::WaitUntil([] { return *orvan::SceneInitialisation::Initiated; });
  CheckScene();
}

// Ids are counted per event, so each subscription remembers its own event and leaves it alone.
void Game::OnEnable() {
  for (const auto& scene : sceneListeners) {
    if (!scene) continue;
    // Both events share one handler, which ignores its scene argument because CheckScene reads the
    // flags afresh.
    for (auto event : {&orvan::SceneSO::sceneLoaded, &orvan::SceneSO::sceneUnLoaded})
      subscriptions_.push_back({scene, event, ((*scene).*event).Subscribe(this, [this](orvan::SceneSO&) { CheckScene(); })});
  }
}

void Game::OnDisable() {
  for (const SceneSubscription& s : subscriptions_) ((*s.scene).*s.event).Unsubscribe(s.id);
  subscriptions_.clear();
}

void Game::CheckScene() {
  const GameStateType old = *CurrentStateType;
  // A null scene counts as not loaded: in scenesUnloaded it blocks nothing, in scenesLoaded it
  // keeps the record from ever matching.
  auto loaded = [](const orvan::SceneSOPtr& s) { return s && s->SceneIsLoaded(); };
  for (const GameState& record : _gameStates) {
    if (std::any_of(record.scenesUnloaded.begin(), record.scenesUnloaded.end(), loaded)) continue;
    // The first matching record wins, so a narrower record must stand before a broader one. An
    // empty scenesLoaded list always passes here. When no record matches, the state stays as it
    // was and no event follows.
    if (std::all_of(record.scenesLoaded.begin(), record.scenesLoaded.end(), loaded)) {
      CurrentStateType = record.gameState;
      break;
    }
  }
  _currentStateType = *CurrentStateType;
  if (_currentStateType == old) return;
  // Both shared states are stored before the event is raised, so a handler that reads them, for
  // instance through GameStateCondition, sees the new pair.
  PreviousStateType = old;
  _previousStateType = old;
  if (gameStateChanged->HasSubscribers()) gameStateChanged->Invoke(old, _currentStateType);
}

namespace {
bool Contains(const std::vector<Game::GameStateType>& list, Game::GameStateType s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}
}  // namespace

void GameStateEventListener::OnEnable() {
  subscription_ = Game::gameStateChanged->Subscribe(this, [this](Game::GameStateType previous, Game::GameStateType current) {
    if (!Contains(_newGameState, current)) return;
    if (_previousGameState == Game::GameStateType::None || _previousGameState == previous) _event.Invoke();
  });
}

void GameStateEventListener::OnDisable() { Game::gameStateChanged->Unsubscribe(subscription_); }

void MusicState::OnEnable() {
  subscription_ = Game::gameStateChanged->Subscribe(this, [this](Game::GameStateType, Game::GameStateType current) {
    if (!musicSFX || !Contains(gameStatesForMusic, current)) return;
    orvan::AudioHolder* holder = musicSFX->GetAudioHolder();
    // Going from one listed state to another leaves running music alone; it starts only when there
    // is no holder or the holder is idle.
    if (!holder || !holder->inUse()) musicSFX->PlayAudio();
  });
}

void MusicState::OnDisable() { Game::gameStateChanged->Unsubscribe(subscription_); }

void PauseManager::PauseGame() {
  engine::Time::SetTimeScale(0.0f);
  engine::Log::Info("Game Paused");
}

void PauseManager::ResumeGame() {
  // Pauses are not counted: after two calls to PauseGame, one resume sets the scale back to 1.
  engine::Time::SetTimeScale(1.0f);
  engine::Log::Info("Game Resumed");
}

}  // namespace zorp
