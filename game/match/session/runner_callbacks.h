#pragma once
// RunnerCallbacks: the game's side of every runner's notifications. It spawns the local player's
// object when that player joins, tells the match controller when a player leaves, cleans up the
// front end when the runner shuts down and passes the open sessions on to the lobby list.
#include <functional>
#include <vector>

#include "platform/engine/core.h"
#include "platform/net/client/network_runner.h"

namespace zorp {

class RunnerCallbacks : public engine::Component, public engine::net::INetworkRunnerCallbacks {
 public:
  // The lobby list's rows: open sessions with room, in the service's order, at most this many.
  static constexpr size_t kMaxListedSessions = 25;
  // The runner is null when a listing failed before a runner could answer.
  using SessionCallback =
      engine::Event<engine::net::NetworkRunner*, const std::vector<engine::net::SessionInfo>&>;
  static engine::WorldLocal<SessionCallback> onSessionCallback;

  engine::Template playerTemplate;

  void OnPlayerJoined(engine::net::NetworkRunner& runner, engine::net::PlayerRef player) override;
  void OnPlayerLeft(engine::net::NetworkRunner& runner, engine::net::PlayerRef player) override;
  void OnShutdown(engine::net::NetworkRunner& runner, engine::net::ShutdownReason reason) override;
  void OnSessionListUpdated(engine::net::NetworkRunner& runner,
                            const std::vector<engine::net::SessionInfo>& sessions) override;

  void SpawnPlayerFor(engine::net::PlayerRef player, engine::net::NetworkRunner& runner);

  static std::vector<engine::net::SessionInfo> Joinable(const std::vector<engine::net::SessionInfo>& sessions);

 protected:
  // Registers the player template, so copies spawned by the other peers can be made here.
  void Awake() override;
};

}  // namespace zorp
