/*
 * Turns a runner's notifications into game actions: a join may spawn the local player's object, a
 * departure reaches the match controller, a shutdown unloads the game scene and informs the
 * session manager, and a session list is filtered and raised as an event. The match controller,
 * overlay and manager are looked up at the moment of each notification, and each step is skipped
 * when its target is absent.
 */
#include "game/match/session/runner_callbacks.h"

#include "game/match/session/match_controller_link.h"
#include "game/match/session/network_session_manager.h"
#include "game/match/spine/loading_screen_behaviour.h"
#include "game/match/spine/scene_names.h"
#include "platform/net/client/network_settings.h"

namespace zorp {

using engine::net::NetworkRunner;
using engine::net::PlayerRef;
using engine::net::SessionInfo;
using engine::net::ShutdownReason;

engine::WorldLocal<RunnerCallbacks::SessionCallback> RunnerCallbacks::onSessionCallback;

void RunnerCallbacks::Awake() {
  if (playerTemplate) engine::net::NetworkSettings::Current().templates.Register(playerTemplate);
}

void RunnerCallbacks::OnPlayerJoined(NetworkRunner& runner, PlayerRef player) {
  // Shared mode: every client spawns its own player object.
  if (player == runner.LocalPlayer()) SpawnPlayerFor(player, runner);
}

void RunnerCallbacks::SpawnPlayerFor(PlayerRef player, NetworkRunner& runner) {
  if (!IMatchController::Find(world())) {
    engine::Log::Warning("GameplayManager not found. Aborting spawn.");
    return;
  }
  // The player object moves itself onto its seat once it has one.
  engine::net::NetworkObject* object =
      runner.Spawn(playerTemplate, {100, 100, 0}, engine::Quaternion::Identity(), player);
  // Ties the object to its player on the runner; skipped when the spawn gives null.
  if (object) runner.SetPlayerObject(player, object);
}

void RunnerCallbacks::OnPlayerLeft(NetworkRunner&, PlayerRef player) {
  engine::Log::Info("player left " + std::to_string(player.playerId));
  if (IMatchController* match = IMatchController::Find(world())) match->NotifyPlayerLeft();
}

void RunnerCallbacks::OnShutdown(NetworkRunner&, ShutdownReason reason) {
  // A shutdown with reason Ok still unloads the scene and reaches the manager, but leaves the
  // loading overlay alone.
  const bool abnormal = reason != ShutdownReason::Ok;
  LoadingScreenBehaviour* overlay = LoadingScreenBehaviour::Instance->Get();
  if (abnormal && overlay) overlay->Show("");
  engine::Scene* game = world().scenes().GetSceneByName(Scenes::Game.str());
  if (game && game->isLoaded()) world().scenes().UnloadSceneAsync(game);
  if (abnormal && overlay) overlay->Hide("Returning To Main Menu");
  if (NetworkSessionManager* manager = NetworkSessionManager::Find(world())) manager->ShowShutdown(reason);
}

std::vector<SessionInfo> RunnerCallbacks::Joinable(const std::vector<SessionInfo>& sessions) {
  std::vector<SessionInfo> kept;
  for (const SessionInfo& s : sessions) {
    // The cap counts kept sessions, not examined ones, so closed or full entries use up no row. A
    // session with 3 of 4 players is kept, one with 4 of 4 is dropped.
    if (kept.size() == kMaxListedSessions) break;
    if (s.isOpen && s.playerCount < s.maxPlayers) kept.push_back(s);
  }
  return kept;
}

void RunnerCallbacks::OnSessionListUpdated(NetworkRunner& runner, const std::vector<SessionInfo>& sessions) {
  const std::vector<SessionInfo> kept = Joinable(sessions);
  // An empty list is raised too, so subscribers learn that nothing can be joined.
  if (onSessionCallback->HasSubscribers()) onSessionCallback->Invoke(&runner, kept);
  for (const SessionInfo& s : kept) engine::Log::Info("✅ Session '" + s.name + "' exists.");
}

}  // namespace zorp
