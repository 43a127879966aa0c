#pragma once
// GameplayManager: the networked controller of one match, a scene object of the game scene whose
// state authority is the master client. It seats the two players, runs the options step and the
// ready-up, counts down, times the rounds, starts the food items, scores each round on the seat
// boards, decides when the match is over and relays sauce squirts.
//
// Everything shown follows from three places: the change callback of `gameState` (entry work on
// every peer), the per-state tick handlers (their writes count on the state authority) and the
// per-state render handlers (every peer). Remote calls carry what must happen at once elsewhere.
//
// It is also a one-off achievement source: from its first frame, once achievements are loaded,
// it binds the one-off records to itself, and it reports PrivateGame when the results of a
// private room game are calculated (on the state authority, which calculates them).
#include <optional>
#include <string>
#include <vector>

#include "game/match/play/deflector_schedule.h"
#include "game/match/play/game_options.h"
#include "game/match/play/match_state.h"
#include "game/match/session/match_controller_link.h"
#include "game/match/spine/scene_names.h"
#include "game/meta/achievements/zorp_achievements.h"
#include "platform/engine/core.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/net/client/runner_interfaces.h"
#include "toolkit/interface/scenes/scene_components.h"
#include "toolkit/interface/scenes/scene_load.h"

namespace orvan {
class OrvanUIButton;
class OrvanUIPanel;
}

namespace zorp {

class PlayerNetworkBehaviour;
class PlayerStats;
class GameTimerUI;
class ReadyUpTimerUI;
class HUDMenu;
class WaitingForPlayerUI;
class WorldObjects;

class GameplayManager : public engine::net::NetworkBehaviour,
                        public engine::net::IPlayerJoined,
                        public engine::net::IPlayerLeft,
                        public IMatchController,
                        public achievements::IMisc_Observable<achievements::Misc_AchievementProgress> {
 public:
  using BehaviourId = engine::net::NetworkBehaviourId;
  using PlayerRef = engine::net::PlayerRef;

  static engine::WorldLocal<engine::Ref<GameplayManager>> Instance;

  // --- networked, in wire order ---
  engine::net::Networked<engine::net::NetworkArray<BehaviourId, 2>> playerList{this};
  engine::net::Networked<GameState> gameState{this, GameState::WaitingForPlayers, &GameplayManager::OnGameStateChanged};
  engine::net::Networked<int32_t> TotalPlayers{this, 0};
  engine::net::Networked<int32_t> ReadyPlayers{this, 0};
  engine::net::Networked<bool> AllPlayersReady{this, false};
  engine::net::Networked<engine::net::TickTimer> gameplayTimer{this};
  engine::net::Networked<engine::net::TickTimer> countdownTimer{this};
  engine::net::Networked<int32_t> playersAcknowledgedResults{this, 0};
  engine::net::Networked<GameOptions> currentGameOptions{this, GameOptions{}};

  // --- remote calls, in wire order ---
  engine::net::RemoteCall<PlayerRef> RPC_PlayerReady{this, engine::net::kSourceAny, engine::net::CallTarget::All,
                                                     &GameplayManager::PlayerReadyBody};
  engine::net::RemoteCall<> RpcShowNextRoundUI{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                               &GameplayManager::ShowNextRoundUIBody};
  engine::net::RemoteCall<BehaviourId> RPC_PlayerJoined{this, engine::net::kSourceAny, engine::net::CallTarget::StateAuthority,
                                                        &GameplayManager::PlayerJoinedBody};
  engine::net::RemoteCall<> RpcTimeIsUp{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                        &GameplayManager::TimeIsUpBody};
  engine::net::RemoteCall<BehaviourId, int32_t> RPC_StartSquirt{this, engine::net::kSourceAny, engine::net::CallTarget::All,
                                                                &GameplayManager::StartSquirtBody};
  engine::net::RemoteCall<> RPC_PlayerLeft{this, engine::net::kSourceAny, engine::net::CallTarget::StateAuthority,
                                           &GameplayManager::PlayerLeftBody};
  engine::net::RemoteCall<int32_t> Rpc_StartReadyUpTimer{this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All,
                                                         &GameplayManager::StartReadyUpTimerBody};
  engine::net::RemoteCall<PlayerRef, PlayerRef, bool> RpcShowResults{
      this, engine::net::kSourceStateAuthority, engine::net::CallTarget::All, &GameplayManager::ShowResultsBody};
  engine::net::RemoteCall<> RpcAcknowledgeResults{this, engine::net::kSourceAny, engine::net::CallTarget::StateAuthority,
                                                  &GameplayManager::AcknowledgeResultsBody};
  engine::net::RemoteCall<> RPC_LoadGameCreationScene{this, engine::net::kSourceAny, engine::net::CallTarget::StateAuthority,
                                                      &GameplayManager::LoadGameCreationSceneBody};

  // --- scene data ---
  std::vector<engine::Ref<PlayerStats>> startingPoints;  // the two seat boards, index = seat
  engine::Ref<engine::Transform> puckStartingPoint;
  std::string puckTemplate = "Puck";  // the food item's template name
  engine::Ref<ReadyUpTimerUI> readyUpTimerUI;
  engine::Ref<GameTimerUI> gameTimerUI;
  engine::Ref<HUDMenu> hudMenu;
  engine::Ref<WaitingForPlayerUI> waitingForPlayerUI;
  engine::Ref<WorldObjects> worldObjects;
  engine::Ref<engine::GameObject> crowdObject;
  engine::Ref<orvan::OrvanUIButton> openOptionsButton;
  std::string createGameOptionsScene = Scenes::GameOptions.str();
  float splatOverlayDuration = 6.0f;
  // The end of a match: the three results scenes, the in-game menu's panel and its scenes.
  orvan::SceneLoadOperation winScene, loseScene, tieScene;
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<orvan::UnloadScene> unloadPause;
  float resultsAcknowledgeTimeout = 5.0f;  // seconds of scaled frame time
  // The splat panels the victim's own peer shows over its screen.
  engine::Ref<orvan::OrvanUIPanel> ketchupOverlay, mustardOverlay;
  DeflectorSchedule deflectorSchedule;

  static float SplatOverlayDuration();

  // --- what other components call ---
  GameState State() const { return gameState.Get(); }
  engine::net::NetworkArray<BehaviourId, 2> PlayerList() const { return playerList.Get(); }
  // The player seated in a slot, when its id resolves here to a live player object.
  PlayerNetworkBehaviour* PlayerInSlot(int slot) const;
  // The options step's ready button on the state authority.
  void ReadyUp(GameOptions options, PlayerRef player);
  void OpenGameOptions();
  bool IsCustomGame() const { return isCustomGame_; }
  int RoundCounter() const { return roundCounter_; }

  // The library's player callbacks.
  void PlayerJoined(PlayerRef player) override;
  void PlayerLeft(PlayerRef player) override;
  // The runner callbacks' news of a departure.
  void NotifyPlayerLeft() override { RPC_PlayerLeft(); }

  // The one-off achievement source.
  IMisc_Observable* MiscObservable() override { return this; }
  std::vector<std::shared_ptr<achievements::IMisc_Observer>>& IMiscObservers() override { return _socialObservers; }

  // The end of a match (match_results.cpp).
  // Clears the match from this peer's screen: food items, timers, seat boards, HUD, world.
  void QuitCurrentGame();
  // Ends the session normally; later calls do nothing.
  void ShutDown();
  // The in-game menu's leave button (true) and the abandoned match (false).
  void LeaveGame(bool fromMenu);
  // The results screen's play again and its menu button while the session can be rejoined.
  void PlayerReadyAfterScores();
  void PlayerQuitAfterScores();

 protected:
  void Start() override;
  void Spawned() override;
  void Despawned(engine::net::NetworkRunner& runner, bool hasState) override;
  void FixedUpdateNetwork() override;
  void Render() override;

 private:
  engine::Routine BindAchievementsWhenLoaded();
  void StartGame();
  void OnGameStateChanged();
  std::vector<PlayerNetworkBehaviour*> HeldPlayers() const;
  int MaxPlayers() const;
  void ReadyHeldPlayersOf(PlayerRef player, bool ready);

  void TickGameCreation();
  void TickWaitingForPlayers();
  void TickWaiting();
  void TickGame();
  void TickCalculatingResults();
  void RenderWaiting();
  void RenderGame();

  void CalculateRound();
  // The overall result from the seat boards' rounds won; first and second are the last round's
  // winner and loser.
  void CalculateResults(PlayerNetworkBehaviour* first, PlayerNetworkBehaviour* second);
  static int RoundsWonOf(PlayerNetworkBehaviour* player);
  void Seat(BehaviourId id, PlayerRef sender);
  void SeatPendingPlayers();
  engine::Routine SpawnPucks();
  void RemovePucks();
  void ShowWaitingPanel(bool show);
  void ShowOptionsButton(bool show);
  int BuildIndexOfOptionsScene() const;

  void PlayerReadyBody(PlayerRef player, const engine::net::RpcInfo& info);
  void ShowNextRoundUIBody();
  void PlayerJoinedBody(BehaviourId id, const engine::net::RpcInfo& info);
  void TimeIsUpBody();
  // On the victim's own peer, over the victim's own half of the screen.
  void ShowSplatOverlay(int32_t sauce, int victimSeat);
  void StartSquirtBody(BehaviourId squirter, int32_t sauce, const engine::net::RpcInfo& info);
  void PlayerLeftBody(const engine::net::RpcInfo& info);
  void StartReadyUpTimerBody(int32_t roundInfo);
  void ShowResultsBody(PlayerRef winner, PlayerRef loser, bool tie);
  engine::Routine ResultsRoutine(PlayerRef winner, bool tie);
  void ResetResultsAcknowledgements();
  void AcknowledgeResultsBody(const engine::net::RpcInfo& info);
  void LoadGameCreationSceneBody();

  std::vector<std::shared_ptr<achievements::IMisc_Observer>> _socialObservers;
  bool isCustomGame_ = false;
  int roundCounter_ = 0;
  int previousTotalPlayers_ = 0, previousReadyPlayers_ = 0;
  std::optional<int> previousTimerSeconds_;
  std::vector<engine::Ref<engine::GameObject>> spawnedPucks_;
  std::vector<PlayerRef> acknowledged_;  // each sender's acknowledgement counts once
  struct PendingSeat {
    BehaviourId id;
    PlayerRef sender;
  };
  std::vector<PendingSeat> pendingSeats_;
  engine::SubscriptionId optionsClick_ = 0;
  bool shutDown_ = false;
};

}  // namespace zorp
