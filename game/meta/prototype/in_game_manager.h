#pragma once
// InGameManager: the prototype's round manager, a scene object whose state authority is the
// session's master client. Waiting turns into Game at the next tick; a round ends when its timer
// expires (the courses descend), results show for 5 s, then the round waits again. A timer that
// was never started never expires.
//
// RPC_PlayerJoined seats a player on the first free starting pad. It is honoured only for a
// player object that exists, belongs to the peer that sent the call and is not seated yet, and
// never beyond the starting points (nor the eight slots).
#include <optional>
#include <vector>

#include "game/meta/prototype/prototype_props.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/canvas_group.h"

namespace zorp::prototype {

class InGameManager : public engine::net::NetworkBehaviour {
 public:
  enum class GameState : int32_t { Waiting = 0, Game = 1, EndGame = 2, ShowResults = 3 };
  static constexpr size_t kSlots = 8;
  static constexpr float kPhaseSeconds = 5.0f;

  engine::net::Networked<engine::net::NetworkArray<engine::net::NetworkBehaviourId, kSlots>> playerList{this};
  engine::net::Networked<GameState> gameState{this, GameState::Waiting, &InGameManager::OnGameStateChanged};
  engine::net::Networked<engine::net::TickTimer> gameplayTimer{this};
  engine::net::Networked<engine::net::TickTimer> countdownTimer{this};
  engine::net::Networked<int32_t> TotalPlayers{this, 0};
  engine::net::Networked<int32_t> ReadyPlayers{this, 0};
  engine::net::Networked<bool> AllPlayersReady{this, false};

  engine::net::RemoteCall<engine::net::NetworkBehaviourId> RPC_PlayerJoined{
      this, engine::net::kSourceAny, engine::net::CallTarget::StateAuthority, &InGameManager::PlayerJoinedBody};

  static engine::WorldLocal<engine::Ref<InGameManager>> Instance;

  std::vector<engine::Ref<StartingPointBehaviour>> startingPoints;
  engine::Ref<engine::ui::Text> gameStateText;
  engine::Ref<engine::ui::Text> timerText;
  engine::Ref<engine::ui::Text> resultsText;
  engine::Ref<engine::ui::CanvasGroup> resultsCanvasGroup;
  std::vector<engine::Ref<ObstacleCourseBehaviour>> obstacleCourses;

  bool ShowResults() const { return showResults_; }
  void SetShowResults(bool value);

  void LeaveGame();
  void OnUpdateWaitingState() { gameState = GameState::Game; }
  void OnGameStateShowResults() {}

  void Spawned() override;
  void Despawned(engine::net::NetworkRunner& runner, bool hasState) override;
  void FixedUpdateNetwork() override;
  void Render() override;

 protected:
  void OnDestroy() override;

 private:
  void OnGameStateChanged();
  void PlayerJoinedBody(engine::net::NetworkBehaviourId newPlayerID, const engine::net::RpcInfo& info);
  void RefreshWaitingTexts();
  void RefreshRoundTimer();
  void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value);

  bool showResults_ = false;
  std::optional<int> previousTimerSeconds;
  std::optional<int> previousCountdownSeconds;
  int previousTotalPlayers = -1;
  int previousReadyPlayers = -1;
};

// AudioManager: the prototype's music, one per game: full in a round, muffled (the low-pass
// source) otherwise, smoothed with musicFadeRate; it follows the local player around.
class AudioManager : public engine::Component {
 public:
  engine::Ref<engine::audio::AudioSource> musicAS;
  engine::Ref<engine::audio::AudioSource> lowPassMusicAS;
  engine::Ref<engine::audio::AudioSource> victoryAS;
  engine::Ref<engine::audio::AudioSource> lossAS;
  InGameManager::GameState gameState = InGameManager::GameState::Waiting;
  float musicFadeRate = 0.5f;
  float volumeVelocity = 0.0f;
  bool hasLocalPlayer = false;
  engine::Ref<engine::Transform> localPlayer;

  static engine::WorldLocal<engine::Ref<AudioManager>> Instance;

  static void SetGameState(InGameManager::GameState state);
  static void AssignLocalPlayer(engine::Transform* player);
  static void PlayerResultSFX(bool isWinner);

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace zorp::prototype
