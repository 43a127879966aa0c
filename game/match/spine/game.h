#pragma once
// Game: the front-end state hub. It turns the set of loaded scenes into one screen state and
// raises gameStateChanged(previous, current) once per change.
#include <vector>

#include "platform/engine/core.h"
#include "toolkit/foundation/values/condition.h"
#include "toolkit/interface/audio/orvan_audio_behaviour.h"
#include "toolkit/interface/scenes/scene_so.h"

namespace zorp {

class Game : public engine::Component {
 public:
  enum class GameStateType : int {
    None = 0,
    MainMenu = 1,
    Empty = 2,
    Game = 3,
    InGameMenu = 4,
    Lobby = 5,
    CreateOrJoin = 6,
    Customise = 7,
    Leaderboard = 8,
    Scores = 9,
    CreateGameOptions = 10,
    RewardedAdConfirmation = 11,
    ItemCompendium = 12,
  };
  using OnGameState = engine::Event<GameStateType, GameStateType>;

  // One record of the ordered state table: all of scenesLoaded open, none of scenesUnloaded.
  struct GameState {
    GameStateType gameState = GameStateType::None;
    std::vector<orvan::SceneSOPtr> scenesLoaded;
    std::vector<orvan::SceneSOPtr> scenesUnloaded;
  };

  static engine::WorldLocal<GameStateType> CurrentStateType;
  static engine::WorldLocal<GameStateType> PreviousStateType;
  static engine::WorldLocal<OnGameState> gameStateChanged;

  std::vector<GameState> _gameStates;
  std::vector<orvan::SceneSOPtr> sceneListeners;

  // Re-derives the state from the scenes' loaded flags.
  void CheckScene();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  engine::Routine WaitForInitiation();
  struct SceneSubscription {
    orvan::SceneSOPtr scene;
    orvan::SceneEvent orvan::SceneSO::*event;
    engine::SubscriptionId id;
  };
  std::vector<SceneSubscription> subscriptions_;
  GameStateType _currentStateType = GameStateType::None;
  GameStateType _previousStateType = GameStateType::None;
};

const char* GameStateName(Game::GameStateType state);

// Raises its event on entry into any listed state (from the given previous one, None = any).
class GameStateEventListener : public engine::Component {
 public:
  std::vector<Game::GameStateType> _newGameState;
  Game::GameStateType _previousGameState = Game::GameStateType::None;
  engine::Event<> _event;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SubscriptionId subscription_ = 0;
};

// Plays its music on entry into a listed state, unless that music is already playing.
class MusicState : public engine::Component {
 public:
  engine::Ref<orvan::OrvanAudioBehaviour> musicSFX;
  std::vector<Game::GameStateType> gameStatesForMusic;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::SubscriptionId subscription_ = 0;
};

// Met while the previous front-end state is the configured one.
class GameStateCondition : public engine::Component, public orvan::ICondition {
 public:
  Game::GameStateType previousGameState = Game::GameStateType::None;
  bool conditionMet() const override { return previousGameState == *Game::PreviousStateType; }
};

class PauseManager : public engine::Component {
 public:
  void PauseGame();
  void ResumeGame();
};

}  // namespace zorp
