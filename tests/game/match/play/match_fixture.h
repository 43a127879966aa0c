/*
 * Runs a two-player match in one thread: worlds, network and service share a fake clock, and time
 * moves only when a frame is stepped. A test adds its clients, starts their sessions and spawns
 * their players, or lets the meeting helper do all of that, then alternates between acting on a
 * client and running frames until a condition holds. Code that touches a client's objects first
 * enters that client's world. The helpers return raw pointers into those worlds, so the fixture
 * must outlive them.
 */
#pragma once
// Two match clients and the session service in one process on the simulated transport (40 +- 10
// ms each way by default): each world holds the game scene and the options scene of the real
// match, on one fake clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/match/items/zorp_item_manager.h"
#include "game/match/play/game_options_manager.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/scenes/match_scene.h"
#include "platform/engine/core.h"
#include "platform/engine/data/random.h"
#include "platform/engine/frame_guard.h"
#include "platform/net/client/network_runner.h"
#include "platform/net/client/network_settings.h"
#include "platform/net/service/session_service.h"
#include "platform/net/transport/sim_transport.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/camera.h"
#include "toolkit/foundation/screen/main_camera.h"

namespace zorp::testing {

// Position in the build list that AddClient sets: Boot is 0, Game is 1, GameOptions is 2.
// Reordering that list means changing this too.
inline constexpr int kGameScene = 1;

struct MatchClient {
  std::unique_ptr<engine::World> world;
  engine::Ref<engine::net::NetworkRunner> runner;

  // Makes this client's world current while f runs. The plain auto return type drops references,
  // so an f that returns one hands back a copy; return a pointer to reach the object itself.
  template <class F>
  auto In(F&& f) {
    engine::World::Scope scope(*world);
    return f();
  }
  GameplayManager* Controller() {
    return In([&] { return world->FindFirstObjectByType<GameplayManager>(); });
  }
};

class MatchFixture {
 public:
  // By default the link is what players meet: 40 ms one way, give or take 10 ms. A test that
  // needs a perfect link passes {} and says why.
  static constexpr engine::net::LinkConditions kPlayersLink{0.03, 0.02, 0.0};
  explicit MatchFixture(uint64_t seed = 7, engine::net::LinkConditions conditions = kPlayersLink) {
    clock_ = std::make_shared<engine::FakeClock>();
    clock_->Advance(1000.0);
    network_ = std::make_unique<engine::net::SimNetwork>(*clock_, seed);
    network_->SetConditions(conditions);
    serviceEndpoint_ = network_->CreateEndpoint("service:27700");
    service_ = std::make_unique<engine::net::SessionService>(*serviceEndpoint_, *clock_);
  }
  // Errors without the unhandled-error prefix do not fail the test here.
  ~MatchFixture() {
    // The frame's guard keeps the match going after an exception; a test must not pass over one.
    for (const std::string& text : logs.Texts(engine::LogLevel::Error))
      if (text.starts_with(engine::kUnhandledErrorPrefix)) ADD_FAILURE() << "logged: " << text;
    // The worlds go while the network, service and clock they use are still alive.
    for (auto& c : clients_) {
      engine::World::Scope scope(*c->world);
      c->world.reset();
    }
  }

  // The returned reference stays good when more clients are added, because the vector holds
  // pointers and the clients themselves do not move.
  MatchClient& AddClient(uint64_t seed) {
    auto client = std::make_unique<MatchClient>();
    client->world = std::make_unique<engine::World>(clock_);
    MatchClient* raw = client.get();
    clients_.push_back(std::move(client));
    // From here to the return this client's world is current, so the seed, physics layers,
    // settings and objects below are set up with it entered.
    engine::World::Scope scope(*raw->world);
    engine::Random::Shared().SetSeed(seed);
    engine::physics::Physics2D::Current().layers().LoadFile(std::string(ZORP_SOURCE_DIR) + "/data/physics/layers.json");
    raw->world->scenes().SetBuildList({
        {"Boot",
         [](engine::Scene&) {
           engine::GameObject* camera = engine::GameObject::Create("Main Camera");
           camera->transform().SetPosition({0, 0, -10});
           camera->AddComponent<engine::render::Camera>();
           camera->AddComponent<orvan::MainCamera>();
           auto* items = engine::GameObject::Create("ZorpItemManager")->AddComponent<ZorpItemManager>();
           items->LoadGroups(std::string(ZORP_SOURCE_DIR) + "/data");
           items->StartRoutine(items->StartInit());
         }},
        {"Game", [](engine::Scene&) { BuildMatchScene(std::string(ZORP_SOURCE_DIR) + "/data"); }},
        {"GameOptions", [](engine::Scene&) { BuildGameOptionsScene(); }},
    });
    raw->world->scenes().LoadScene(0);
    // Host and port together match the name of the endpoint the constructor made for the service.
    // The factory captures the fixture, so it must not be called after the fixture is gone.
    auto& settings = engine::net::NetworkSettings::Current();
    settings.appVersion = "test";
    settings.serviceHost = "service";
    settings.servicePort = 27700;
    settings.transportFactory = [this]() -> std::unique_ptr<engine::net::Transport> { return network_->CreateEndpoint(); };
    // SpawnPlayer looks the player template up by name, so the templates must be registered before
    // a spawn.
    RegisterMatchTemplates(std::string(ZORP_SOURCE_DIR) + "/data");
    engine::GameObject* object = engine::GameObject::Create("Runner");
    raw->runner = engine::Ref<engine::net::NetworkRunner>(object->AddComponent<engine::net::NetworkRunner>());
    return *raw;
  }

  // Time moves first, so the service and the clients all step at the same instant: the service,
  // then the clients in the order they were added.
  void Frame() {
    clock_->Advance(1.0 / 60.0);
    service_->Step();
    for (auto& c : clients_) c->world->Step();
  }
  // Runs whole frames, so the time is rounded up: 0.01 s still steps one frame of 1/60 s.
  void RunFor(double seconds) {
    const double end = clock_->Now() + seconds;
    while (clock_->Now() < end) Frame();
  }
  // The condition is tested before the first frame and after each one, ahead of the time limit.
  // One that already holds costs no frames, and one that comes true on the last frame still
  // counts.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds) {
    const double end = clock_->Now() + maxSeconds;
    while (!done()) {
      if (clock_->Now() >= end) return false;
      Frame();
    }
    return true;
  }

  // Clients given the same name meet in one session, as the default does for both. False means a
  // refusal or no answer within 20 s of fake time.
  bool Start(MatchClient& client, bool customGame, const std::string& name = "room") {
    engine::net::StartGameArgs args;
    args.sessionName = name;
    args.sceneIndex = kGameScene;
    args.properties = {{"quick_play", !customGame}, {"custom_game", customGame}, {"private_access", false}};
    auto future = client.In([&] { return client.runner->StartGame(args); });
    // The result can be dropped because the return line asks the future again, and reads its value
    // only once it is done.
    RunUntil([&] { return future.IsDone(); }, 20.0);
    return future.IsDone() && future.Value().ok;
  }

  // Each client spawns its own player object, as the runner callbacks do on joining.
  void SpawnPlayer(MatchClient& client) {
    client.In([&] {
      auto& runner = *client.runner;
      runner.Spawn(engine::net::NetworkTemplateTable::IdOfName(kPlayerTemplate), {0, 0, 0},
                   engine::Quaternion::Identity(), runner.LocalPlayer());
    });
  }

  // Null while the options scene is absent, which is before it loads and again after the match
  // leaves the options step.
  static GameOptionsManager* Options(MatchClient& c) {
    return c.In([&] { return c.world->FindFirstObjectByType<GameOptionsManager>(); });
  }
  // Both clients join one session, spawn their players and reach the options step, seated.
  bool Meet(MatchClient& a, MatchClient& b, bool customGame);
  // Both press the options step's ready button.
  void ReadyBoth(MatchClient& a, MatchClient& b);

  engine::FakeClock& clock() { return *clock_; }
  engine::net::SimNetwork& network() { return *network_; }
  engine::CaptureSink logs;

 private:
  // Members are destroyed in reverse order, so the service goes before the endpoint and clock it
  // was built on, and the clock goes last.
  std::shared_ptr<engine::FakeClock> clock_;
  std::unique_ptr<engine::net::SimNetwork> network_;
  std::unique_ptr<engine::net::SimTransport> serviceEndpoint_;
  std::unique_ptr<engine::net::SessionService> service_;
  std::vector<std::unique_ptr<MatchClient>> clients_;
};

// The player object whose input authority is this client.
inline PlayerNetworkBehaviour* OwnPlayer(MatchClient& client) {
  // Null until the player has spawned with its authority, so callers that poll must check the
  // result.
  return client.In([&]() -> PlayerNetworkBehaviour* {
    for (auto* p : client.world->FindObjectsByType<PlayerNetworkBehaviour>())
      if (p->IsSpawned() && p->HasInputAuthority()) return p;
    return nullptr;
  });
}

// The same player as another client sees it.
inline PlayerNetworkBehaviour* PlayerOn(MatchClient& viewer, PlayerNetworkBehaviour* player) {
  // The two peers hold separate objects in separate worlds; the network id is what they share.
  const auto id = player->Id();
  return viewer.In([&] { return viewer.runner->TryFindBehaviour<PlayerNetworkBehaviour>(id); });
}

// Needs the options manager to exist, as it does after a successful Meet.
inline void PressReady(MatchClient& client) {
  client.In([&] { MatchFixture::Options(client)->ReadyUpClicked(); });
}

inline bool MatchFixture::Meet(MatchClient& a, MatchClient& b, bool customGame) {
  // The second client starts only once the first is in, which gives a seat 0 and b seat 1.
  if (!Start(a, customGame) || !Start(b, customGame)) return false;
  SpawnPlayer(a);
  SpawnPlayer(b);
  // A spawned player can still lack a seat; its index is negative until one is given.
  auto seated = [](MatchClient& c) {
    PlayerNetworkBehaviour* own = OwnPlayer(c);
    return own && c.In([&] { return own->StartingPointIndex.Get() >= 0; });
  };
  const bool met = RunUntil([&] {
    return Options(a) && Options(b) && Options(a)->spawned() && Options(b)->spawned() && seated(a) && seated(b);
  }, 10.0);
  // These extra frames run whether or not the players met, and do not change the result taken
  // above.
  RunFor(0.2);
  return met;
}

// No frame runs between the two presses, so both land at the same clock time.
inline void MatchFixture::ReadyBoth(MatchClient& a, MatchClient& b) {
  PressReady(a);
  PressReady(b);
}

// Needs the game scene's manager to be present; there is no fallback state.
inline GameState StateOn(MatchClient& client) {
  return client.In([&] { return client.Controller()->State(); });
}

// Two clients seated, ready and into the first round.
inline void PlayIntoRound(MatchFixture& match, MatchClient& a, MatchClient& b) {
  // A failed ASSERT leaves only this helper, so a caller that must stop has to check
  // HasFatalFailure itself.
  ASSERT_TRUE(match.Meet(a, b, false));
  match.ReadyBoth(a, b);
  // Waits for both clients, since one can learn of the state later than the other. The countdown
  // takes about 3.1 s of the 6 s allowed.
  ASSERT_TRUE(match.RunUntil([&] { return StateOn(a) == GameState::Game && StateOn(b) == GameState::Game; }, 6.0));
}

}  // namespace zorp::testing
