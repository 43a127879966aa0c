/*
 * Runs a networked round as a small state machine and plays the sound that goes with it. The state
 * authority advances gameState in FixedUpdateNetwork; the change callback passes the new state to
 * the music and the banner, and Render turns the networked counts and timers into texts. The audio
 * part keeps a single instance that outlives scene changes, and its static calls do nothing while
 * that instance is missing.
 */
#include "game/meta/prototype/in_game_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/match/play/player_network_behaviour.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/math/mathf.h"
#include "platform/net/client/network_runner.h"
#include "platform/render/cursor.h"

namespace zorp::prototype {

using engine::render::Cursor;
using engine::render::CursorLockMode;

engine::WorldLocal<engine::Ref<InGameManager>> InGameManager::Instance;
engine::WorldLocal<engine::Ref<AudioManager>> AudioManager::Instance;

// --- round manager ---

void InGameManager::SetShowResults(bool value) {
  showResults_ = value;
  // Interaction switches at once, while the alpha follows gradually in Render.
  if (resultsCanvasGroup) resultsCanvasGroup->interactable = value;
}

void InGameManager::LeaveGame() {
  if (engine::net::NetworkRunner* runner = Runner()) runner->Shutdown(engine::net::ShutdownReason::Ok);
}

void InGameManager::Spawned() {
  Cursor::SetLockState(CursorLockMode::Locked);
  *Instance = engine::Ref<InGameManager>(this);
  // The current state is applied by hand, so a spawn in the middle of a round sets music and
  // banner without waiting for the next change.
  OnGameStateChanged();
}

void InGameManager::Despawned(engine::net::NetworkRunner&, bool) {
  *Instance = {};
  Cursor::SetLockState(CursorLockMode::None);
  AudioManager::SetGameState(GameState::Waiting);
}

// A manager destroyed without a despawn (its scene closed) must not leave the pointer locked.
void InGameManager::OnDestroy() {
  // The entry is cleared only if it still points here, so a late destroy can't wipe out a newer
  // manager's registration.
  if (Instance->Get() == this) *Instance = {};
  Cursor::SetLockState(CursorLockMode::None);
}

void InGameManager::FixedUpdateNetwork() {
  if (!HasStateAuthority()) return;
  engine::net::NetworkRunner& runner = *Runner();
  switch (gameState.Get()) {
    case GameState::Waiting: gameState = GameState::Game; break;
    case GameState::Game:
      if (gameplayTimer.Get().Expired(runner)) {
        gameState = GameState::EndGame;
        // The timer that ended the round is started again for the EndGame phase, and once more on
        // entering ShowResults, so each of the two waits its own kPhaseSeconds.
        gameplayTimer = engine::net::TickTimer::CreateFromSeconds(runner, kPhaseSeconds);
        for (const auto& course : obstacleCourses)
          if (course) course->EndGame();
      }
      break;
    case GameState::EndGame:
      if (gameplayTimer.Get().Expired(runner)) {
        gameState = GameState::ShowResults;
        gameplayTimer = engine::net::TickTimer::CreateFromSeconds(runner, kPhaseSeconds);
      }
      break;
    case GameState::ShowResults:
      if (gameplayTimer.Get().Expired(runner)) gameState = GameState::Waiting;
      break;
  }
}

void InGameManager::OnGameStateChanged() {
  const GameState state = gameState.Get();
  AudioManager::SetGameState(state);
  // ShowResults sets no text, so "Time's Up!" stays up through the results; the Waiting texts come
  // from RefreshWaitingTexts.
  if (state == GameState::EndGame) SetText(gameStateText, "Time's Up!");
  if (state == GameState::Game) SetText(gameStateText, "");
}

void InGameManager::SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

void InGameManager::Render() {
  if (gameState.Get() == GameState::Waiting) RefreshWaitingTexts();
  if (gameState.Get() == GameState::Game) RefreshRoundTimer();
  if (resultsCanvasGroup) {
    const float dt = Runner()->DeltaTime();
    const float before = resultsCanvasGroup->alpha;
    // Fading out is twice as fast as fading in: with a dt of 0.02, alpha gains 0.02 per call or
    // loses 0.04, held between 0 and 1.
    const float after = std::clamp(before + (showResults_ ? dt : -2.0f * dt), 0.0f, 1.0f);
    if (after != before) resultsCanvasGroup->alpha = after;
  }
  // The lock is set again on every call, so a change made elsewhere lasts only until the next
  // Render.
  Cursor::SetLockState(showResults_ ? CursorLockMode::None : CursorLockMode::Locked);
}

void InGameManager::RefreshWaitingTexts() {
  const int ready = ReadyPlayers.Get(), total = TotalPlayers.Get();
  // The stored counts start at -1, which no real count equals, so the first call writes the text
  // even at 0 of 0.
  if (ready != previousReadyPlayers || total != previousTotalPlayers) {
    previousReadyPlayers = ready;
    previousTotalPlayers = total;
    SetText(gameStateText, ready == total ? std::string("All Players Ready")
                                          : "Stand On Your Starting Position To Start\nPlayers Ready:  " +
                                                std::to_string(ready) + " / " + std::to_string(total));
    SetText(timerText, "");
    // The timer text was just blanked. An empty optional differs from every number, so the
    // countdown is written again even if its second has not changed.
    previousCountdownSeconds.reset();
  }
  if (!AllPlayersReady.Get()) return;
  const auto remaining = countdownTimer.Get().RemainingTime(*Runner());
  // The fraction is cut off: 3.7 s left shows 3, and a timer with no remaining time to report
  // shows 0.
  const int seconds = static_cast<int>(std::fmod(remaining.value_or(0.0f), 60.0f));
  if (previousCountdownSeconds != seconds) {
    previousCountdownSeconds = seconds;
    SetText(timerText, std::to_string(seconds));
  }
}

void InGameManager::RefreshRoundTimer() {
  const float remaining = gameplayTimer.Get().RemainingTime(*Runner()).value_or(0.0f);
  const int whole = static_cast<int>(remaining);
  // Comparing whole seconds means the text is rebuilt only when the shown value changes, not on
  // every Render.
  if (previousTimerSeconds == whole) return;
  previousTimerSeconds = whole;
  char text[16];
  // With 125.9 s left, whole is 125 and the text reads 02:05.
  std::snprintf(text, sizeof text, "%02d:%02d", whole / 60, whole % 60);
  SetText(timerText, text);
}

void InGameManager::PlayerJoinedBody(engine::net::NetworkBehaviourId newPlayerID, const engine::net::RpcInfo& info) {
  engine::net::NetworkRunner& runner = *Runner();
  engine::net::NetworkBehaviour* player = runner.FindBehaviour(newPlayerID);
  // Only the peer that controls a player object may seat it.
  if (!player || player->Object().InputAuthority() != info.source) return;
  auto list = playerList.Get();
  for (size_t slot = 0; slot < kSlots; ++slot)
    if (list[slot] == newPlayerID && newPlayerID != engine::net::NetworkBehaviourId{}) return;  // already seated
  // The smaller count wins: three starting points allow slots 0 to 2, and ten still allow only 0
  // to 7.
  const size_t seats = std::min(kSlots, startingPoints.size());
  for (size_t slot = 0; slot < seats; ++slot) {
    // A slot is taken only while its id still finds a behaviour, so the seat of a player whose
    // object is gone can be given out again without clearing the list.
    if (runner.FindBehaviour(list[slot])) continue;
    playerList.SetAt(slot, newPlayerID);
    if (auto* seated = dynamic_cast<PlayerNetworkBehaviour*>(player))
      seated->RPC_AssignStartingPointIndex(static_cast<int32_t>(slot));
    return;
  }
}

// --- music ---

void AudioManager::Awake() {
  if (Instance->Get() && Instance->Get() != this) {
    // A duplicate removes itself and returns before registering, so the first instance keeps its
    // state and its place in Instance.
    engine::Object::Destroy(&gameObject());
    return;
  }
  *Instance = engine::Ref<AudioManager>(this);
  world().scenes().DontDestroyOnLoad(gameObject());
}

void AudioManager::SetGameState(InGameManager::GameState state) {
  if (AudioManager* manager = Instance->Get()) manager->gameState = state;
}

void AudioManager::AssignLocalPlayer(engine::Transform* player) {
  AudioManager* manager = Instance->Get();
  if (!manager) return;
  manager->localPlayer = engine::Ref<engine::Transform>(player);
  manager->hasLocalPlayer = player != nullptr;
  // With nobody to follow, Update would leave the object where the last player stood, so it is put
  // back at the origin.
  if (!player) manager->transform().SetPosition({});
}

void AudioManager::PlayerResultSFX(bool isWinner) {
  AudioManager* manager = Instance->Get();
  if (!manager) return;
  const auto& source = isWinner ? manager->victoryAS : manager->lossAS;
  if (source) source->Play();
}

void AudioManager::Update() {
  const float current = musicAS ? musicAS->volume() : 0.0f;
  const float target = gameState == InGameManager::GameState::Game ? 1.0f : 0.0f;
  // SmoothDamp keeps its current speed in volumeVelocity between frames; resetting that field in
  // mid-fade would make the volume change jerk.
  const float next = engine::SmoothDamp(current, target, volumeVelocity, musicFadeRate,
                                        std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
  if (!engine::Approximately(next, current)) {
    if (musicAS) musicAS->SetVolume(next);
    // The two sources are cross-faded so their volumes add up to 1: 0.75 on the full one leaves
    // 0.25 on the muffled one.
    if (lowPassMusicAS) lowPassMusicAS->SetVolume(1.0f - next);
  }
  // The Ref is tested as well as the flag, because the player's object can go away without
  // AssignLocalPlayer being called.
  if (hasLocalPlayer && localPlayer) transform().SetPosition(localPlayer->position());
}

}  // namespace zorp::prototype
