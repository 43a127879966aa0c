/*
 * Steps several clients and a service together, frame by frame, on the thread of the test. Harness
 * builds the chosen backend and adds clients; each Client owns a World, and work on it goes
 * through In, which makes that world current. Probe, Mover and RecordingCallbacks note what
 * happens to them, and tests advance time with RunFor or RunUntil and then compare those notes.
 * With the simulated backend the clock moves by a sixtieth of a second per frame, while with ENet
 * real time passes and each frame sleeps briefly.
 */
#pragma once
// Two or more game clients (one World each) and a session service, over the simulated transport
// (shared fake clock, seeded conditions) or over ENet against a real zorp-server process.
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "platform/net/client/network_runner.h"
#include "platform/net/client/network_settings.h"
#include "platform/net/client/network_transform.h"
#include "platform/net/service/session_service.h"
#include "platform/net/transport/sim_transport.h"
#include "tests/platform/net/server_process.h"

namespace engine::net::testing {

// Angry is 7 and not 1, so a value carried as its place in the list instead of its number would
// show up.
enum class Mood : int32_t { Calm = 0, Angry = 7 };

struct Pair {
  int32_t count = 0;
  bool on = false;
  // The tuple holds references to the two members, so assigning through it changes this Pair, and
  // it must not be kept longer than the Pair.
  auto NetFields() { return std::tie(count, on); }
  bool operator==(const Pair&) const = default;
};

// A behaviour with a property of every networked type and calls of every source/target rule.
class Probe : public NetworkBehaviour, public IPlayerJoined, public IPlayerLeft {
 public:
  // Number starts at 5 and ratio at 0.5, so a test can tell a declared starting value from zeroed
  // storage. Each property names the handler that counts its changes under the property's own
  // name.
  Networked<int32_t> number{this, 5, &Probe::OnNumber};
  Networked<bool> flag{this, false, &Probe::OnFlag};
  Networked<float> ratio{this, 0.5f, &Probe::OnRatio};
  Networked<Mood> mood{this, Mood::Calm, &Probe::OnMood};
  Networked<Vector3> place{this, Vector3{}, &Probe::OnPlace};
  Networked<NetworkString<128>> label{this, NetworkString<128>(""), &Probe::OnLabel};
  Networked<PlayerRef> owner{this, PlayerRef{}, &Probe::OnOwner};
  Networked<NetworkBehaviourId> link{this, NetworkBehaviourId{}, &Probe::OnLink};
  Networked<NetworkObjectRef> target{this, NetworkObjectRef{}, &Probe::OnTarget};
  Networked<NetworkArray<int32_t, 3>> slots{this, NetworkArray<int32_t, 3>{}, &Probe::OnSlots};
  Networked<TickTimer> timer{this, TickTimer{}, &Probe::OnTimer};
  Networked<Pair> pair{this, Pair{}, &Probe::OnPair};

  // The types in angle brackets are the call's arguments; the handler must take the same ones in
  // the same order, followed by an RpcInfo.
  RemoteCall<int32_t> ToAllFromAny{this, kSourceAny, CallTarget::All, &Probe::RunToAll};
  RemoteCall<int32_t> ToAuthorityFromAny{this, kSourceAny, CallTarget::StateAuthority, &Probe::RunToAuthority};
  RemoteCall<> FromAuthorityOnly{this, kSourceStateAuthority, CallTarget::All, &Probe::RunFromAuthority};
  RemoteCall<bool, float, Vector3, PlayerRef, NetworkBehaviourId, NetworkObjectRef> WithArguments{
      this, kSourceAny, CallTarget::All, &Probe::RunWithArguments};

  std::map<std::string, int> changes;
  std::vector<std::string> calls;
  std::vector<RpcInfo> infos;
  int spawnedCount = 0, despawnedCount = 0, ticks = 0, renders = 0;
  bool moveEveryTick = false;
  // Hooks may stay empty. Each runs after the counter or lists for its event were updated, so it
  // sees that event included.
  std::function<void()> onSpawned;
  std::function<void()> onCall;
  std::function<void()> onTick;

  void Spawned() override {
    ++spawnedCount;
    if (onSpawned) onSpawned();
  }
  void Despawned(NetworkRunner&, bool) override { ++despawnedCount; }
  void FixedUpdateNetwork() override {
    ++ticks;
    if (onTick) onTick();
    // Without state authority a peer still counts the tick and runs the hook but leaves place
    // alone. On the authority ten ticks move x by about 1.
    if (moveEveryTick && HasStateAuthority()) place = place.Get() + Vector3{0.1f, 0, 0};
  }
  void Render() override { ++renders; }
  void PlayerJoined(PlayerRef p) override { playerEvents.push_back("joined " + std::to_string(p.playerId)); }
  void PlayerLeft(PlayerRef p) override { playerEvents.push_back("left " + std::to_string(p.playerId)); }
  std::vector<std::string> playerEvents;

 private:
  void OnNumber() { ++changes["number"]; }
  void OnFlag() { ++changes["flag"]; }
  void OnRatio() { ++changes["ratio"]; }
  void OnMood() { ++changes["mood"]; }
  void OnPlace() { ++changes["place"]; }
  void OnLabel() { ++changes["label"]; }
  void OnOwner() { ++changes["owner"]; }
  void OnLink() { ++changes["link"]; }
  void OnTarget() { ++changes["target"]; }
  void OnSlots() { ++changes["slots"]; }
  void OnTimer() { ++changes["timer"]; }
  void OnPair() { ++changes["pair"]; }
  // Both lists grow together, so infos[i] always describes calls[i].
  void Record(std::string what, const RpcInfo& info) {
    calls.push_back(std::move(what));
    infos.push_back(info);
    if (onCall) onCall();
  }
  void RunToAll(int32_t v, const RpcInfo& info) { Record("all " + std::to_string(v), info); }
  void RunToAuthority(int32_t v, const RpcInfo& info) { Record("authority " + std::to_string(v), info); }
  void RunFromAuthority(const RpcInfo& info) { Record("from authority", info); }
  void RunWithArguments(bool b, float f, Vector3 v, PlayerRef p, NetworkBehaviourId id, NetworkObjectRef o,
                        const RpcInfo& info) {
    // Only y stands for the vector and only the behaviour number for the link. With true, 0.5, y
    // 2, player 1, behaviour 3 and raw id 9 the text is "args 1 0.500000 2.000000 1 3 9".
    Record("args " + std::to_string(b) + " " + std::to_string(f) + " " + std::to_string(v.y) + " " +
               std::to_string(p.playerId) + " " + std::to_string(id.behaviour) + " " + std::to_string(o.id.raw),
           info);
  }
};

// Moves its object along `path` (a position per tick) on the state authority, teleporting at
// `teleportAt`; a NetworkTransform on the same object carries it to the proxies.
class Mover : public NetworkBehaviour {
 public:
  std::function<Vector3(int32_t tick)> path;
  int32_t teleportAt = -1;
  std::vector<std::pair<int32_t, Vector3>> trail;  // the authority's placement per tick

  void FixedUpdateNetwork() override {
    // Leaving here on proxies keeps their trail empty, so a test must read the trail from the
    // authority's own Mover.
    if (!HasStateAuthority() || !path) return;
    const int32_t tick = Runner()->Tick();
    const Vector3 at = path(tick);
    // The teleport tick needs a NetworkTransform on the same object, since the result of
    // GetComponent is used directly; other ticks only set the position.
    if (tick == teleportAt) gameObject().GetComponent<NetworkTransform>()->Teleport(at);
    else transform().SetPosition(at);
    trail.emplace_back(tick, at);
  }
};

class RecordingCallbacks : public Component, public INetworkRunnerCallbacks {
 public:
  // Shared because NewRunner also stores it in the client, so lines such as the shutdown one can
  // be read after this component is gone.
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  std::vector<SessionInfo> lastList;
  int listUpdates = 0;
  int shutdowns = 0;
  std::function<void(NetworkRunner&, PlayerRef)> onJoined;

  void OnPlayerJoined(NetworkRunner& runner, PlayerRef p) override {
 log->push_back("joined " + std::to_string(p.playerId) + " count " +
                     std::to_string(runner.Session().playerCount));
    if (onJoined) onJoined(runner, p);
  }
  void OnPlayerLeft(NetworkRunner& runner, PlayerRef p) override {
 // The master is read while the callback runs, so the line also pins whether the handover was
 // already visible when the leave was reported.
 log->push_back("left " + std::to_string(p.playerId) + " master " + std::to_string(runner.MasterClient().playerId));
  }
  void OnShutdown(NetworkRunner&, ShutdownReason r) override {
    ++shutdowns;
 log->push_back("shutdown " + std::string(ShutdownReasonName(r)));
  }
  void OnSessionListUpdated(NetworkRunner&, const std::vector<SessionInfo>& list) override {
    ++listUpdates;
    lastList = list;
  }
};

// Build indices of the scenes that hold one network object (a Probe) every peer shares.
inline constexpr int kGameScene = 1;
inline constexpr int kExtraScene = 2;
inline const char* kProbeTemplate = "Probe";
inline const char* kMoverTemplate = "Mover";

struct Client {
  std::unique_ptr<World> world;
  Ref<NetworkRunner> runner;
  Ref<RecordingCallbacks> callbacks;
  // What the current runner's callbacks heard; it outlives the runner object.
  std::shared_ptr<std::vector<std::string>> log;
  // Not owned: the transport factory notes it here and passes ownership on. It stays null until
  // the factory first runs, and always with ENet.
  SimTransport* endpoint = nullptr;  // sim backend: the runner's current endpoint
  bool frozen = false;

  NetworkRunner& Runner() const { return *runner.Get(); }
  template <class F>
  auto In(F&& f) {
    // The world is current only while f runs, so later work on a returned pointer that needs the
    // world must go through In again.
    World::Scope scope(*world);
    return f();
  }
  // The Probe of a shared scene object, once it is spawned here.
  Probe* SceneProbe(int buildIndex = kGameScene);
  // Spawns the template here and returns its component T (null when the spawn failed).
  template <class T>
  T* SpawnAs(const char* templateName, Vector3 at = {}) {
    return In([&]() -> T* {
      NetworkObject* o = Runner().Spawn(NetworkTemplateTable::IdOfName(templateName), at, Quaternion::Identity());
      return o ? o->gameObject().GetComponent<T>() : nullptr;
    });
  }
  std::vector<Probe*> Probes();
};

class Harness {
 public:
  enum class Backend { Sim, Enet };
  // The seed and conditions shape the simulated network only; the ENet backend ignores both.
  explicit Harness(Backend backend, uint64_t seed = 1, LinkConditions conditions = {});
  ~Harness();

  Backend backend() const { return backend_; }
  Client& AddClient();
  // A fresh runner on an existing client (the old one has shut down).
  void NewRunner(Client& client);
  // Runs every unfrozen client and the service for about `seconds`.
  void RunFor(double seconds);
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 10.0);
  // A frozen client neither runs nor answers: it looks like a crashed machine.
  void Freeze(Client& client);

  StartGameResult Start(Client& client, StartGameArgs args);
  StartGameResult JoinLobby(Client& client);

  // Null with ENet, as is service(), because the service then lives in another process.
  SimNetwork* network() { return network_.get(); }
  uint16_t port() const { return port_; }
  SessionService* service() { return service_.get(); }

 private:
  void Frame();

  // Declaration order matters: members are destroyed last to first, so the service goes before the
  // endpoint, network and clock it was built on.
  Backend backend_;
  std::shared_ptr<Clock> clock_;
  std::shared_ptr<FakeClock> fakeClock_;
  std::unique_ptr<SimNetwork> network_;
  std::unique_ptr<SimTransport> serviceEndpoint_;
  std::unique_ptr<SessionService> service_;
  int serverPid_ = 0;
  uint16_t port_ = 0;
  std::vector<std::unique_ptr<Client>> clients_;
};


// --- implementation (header-only: every test file of this folder shares it) ---

inline Probe* Client::SceneProbe(int buildIndex) {
  return In([&]() -> Probe* {
    // Bits 16 to 30 of a scene object's id carry the build index, and the mask drops bit 31. A raw
    // id of 0x80020001 shifts to 0x8002 and masks to 2, the Extra scene.
    for (Probe* p : world->FindObjectsByType<Probe>(true))
      if (p->IsSpawned() && p->Object().IsSceneObject() && ((p->Object().Id().raw >> 16) & 0x7FFF) == uint32_t(buildIndex))
        return p;
    return nullptr;
  });
}

inline std::vector<Probe*> Client::Probes() {
  return In([&] {
    std::vector<Probe*> out;
    for (Probe* p : world->FindObjectsByType<Probe>(true))
      if (p->IsSpawned() && !p->Object().IsSceneObject()) out.push_back(p);
    return out;
  });
}


inline Harness::Harness(Backend backend, uint64_t seed, LinkConditions conditions) : backend_(backend) {
  if (backend == Backend::Sim) {
    fakeClock_ = std::make_shared<FakeClock>();
    fakeClock_->Advance(1000.0);  // far from zero, like a real clock
    // The same clock under two types: clock_ serves both backends, while a null fakeClock_ tells
    // Frame to let real time pass.
    clock_ = fakeClock_;
    network_ = std::make_unique<SimNetwork>(*fakeClock_, seed);
    network_->SetConditions(conditions);
    // This name and port must match the host and port AddClient puts in the settings, or clients
    // would dial an endpoint that does not exist.
    serviceEndpoint_ = network_->CreateEndpoint("service:27700");
    service_ = std::make_unique<SessionService>(*serviceEndpoint_, *fakeClock_);
    port_ = 27700;
  } else {
    clock_ = std::make_shared<SteadyClock>();
    // Static, so a later harness in the same process goes on to new ports instead of repeating
    // earlier ones.
    static int attempt = 0;
    for (int tries = 0; tries < 5 && serverPid_ <= 0; ++tries) {
      // Ports fall in 20000 to 59999. Process id 1000 gives 27000 on the first attempt and 27131
      // on the second; the process id spreads out test programs running side by side.
      port_ = static_cast<uint16_t>(20000 + (getpid() * 7 + (attempt++) * 131) % 40000);
      serverPid_ = StartServerProcess(port_);
    }
  }
}

inline Harness::~Harness() {
  for (auto& c : clients_) {
    World::Scope scope(*c->world);
    c->world.reset();
  }
  // Comes after the worlds are gone, so clients are torn down while the server still runs.
  if (serverPid_ > 0) StopServerProcess(serverPid_);
}

inline Client& Harness::AddClient() {
  auto client = std::make_unique<Client>();
  client->world = std::make_unique<World>(clock_);
  Client* raw = client.get();
  // The Client itself stays put on the heap, so raw and the returned reference remain valid when
  // more clients are added.
  clients_.push_back(std::move(client));
  World::Scope scope(*raw->world);
  // A scene's place in this list is its build index: Boot 0, Game 1, Extra 2. kGameScene and
  // kExtraScene must follow any reordering.
  raw->world->scenes().SetBuildList({
      {"Boot", [](Scene&) {}},
      {"Game",
       [](Scene&) {
         GameObject* match = GameObject::Create("Match");
         match->AddComponent<NetworkObject>();
         match->AddComponent<Probe>();
       }},
      {"Extra",
       [](Scene&) {
         GameObject* extra = GameObject::Create("Extra");
         extra->AddComponent<NetworkObject>();
         extra->AddComponent<Probe>();
       }},
  });
  NetworkSettings& settings = NetworkSettings::Current();
  settings.appVersion = "test";
  settings.templates.Register(Template{kProbeTemplate, [](GameObject& root) {
                                         root.AddComponent<NetworkObject>();
                                         root.AddComponent<Probe>();
                                       }});
  settings.templates.Register(Template{kMoverTemplate, [](GameObject& root) {
                                         root.AddComponent<NetworkObject>();
                                         root.AddComponent<NetworkTransform>();
                                         root.AddComponent<Mover>();
                                       }});
  if (backend_ == Backend::Sim) {
    settings.serviceHost = "service";
    settings.servicePort = 27700;
    // Runs for each transport a runner asks for, so the noted endpoint is the latest one. It
    // captures the harness and the client, which both outlive the world.
    settings.transportFactory = [this, raw]() -> std::unique_ptr<Transport> {
      auto endpoint = network_->CreateEndpoint();
      raw->endpoint = endpoint.get();
      return endpoint;
    };
  } else {
    settings.serviceHost = "127.0.0.1";
    settings.servicePort = port_;
  }
  NewRunner(*raw);
  return *raw;
}

inline void Harness::NewRunner(Client& client) {
  World::Scope scope(*client.world);
  GameObject* object = GameObject::Create("Runner");
  auto* callbacks = object->AddComponent<RecordingCallbacks>();
  // The client's log now belongs to the new runner; a test that still wants the old lines must
  // copy the old shared pointer first.
  client.log = callbacks->log;
  client.callbacks = Ref<RecordingCallbacks>(callbacks);
  client.runner = Ref<NetworkRunner>(object->AddComponent<NetworkRunner>());
}

inline void Harness::Frame() {
  // Time moves before anyone steps, so service and clients see the same moment. As the service
  // steps before the clients, what a client sends in this frame reaches it in the next frame at
  // the earliest.
  if (fakeClock_) fakeClock_->Advance(1.0 / 60.0);
  if (service_) service_->Step();
  for (auto& c : clients_) {
    if (c->frozen) continue;
    c->world->Step();
  }
  if (!fakeClock_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

inline void Harness::RunFor(double seconds) {
  const double end = clock_->Now() + seconds;
  while (clock_->Now() < end) Frame();
}

// The condition is tested before the time limit, so one that already holds runs no frame, and one
// met by the last frame still counts. Ten simulated seconds are about 600 frames.
inline bool Harness::RunUntil(const std::function<bool()>& done, double maxSeconds) {
  const double end = clock_->Now() + maxSeconds;
  while (!done()) {
    if (clock_->Now() >= end) return false;
    Frame();
  }
  return true;
}

inline void Harness::Freeze(Client& client) {
  client.frozen = true;
  // With ENet there is no endpoint to silence, so the client merely stops being stepped.
  if (client.endpoint) client.endpoint->SetBlackholed(true);
}

inline StartGameResult Harness::Start(Client& client, StartGameArgs args) {
  // Capturing args by reference is fine because In runs the lambda before it returns; the future
  // is then completed by the frames below.
  Future<StartGameResult> future = client.In([&] { return client.Runner().StartGame(std::move(args)); });
  RunUntil([&] { return future.IsDone(); }, 20.0);
  RunFor(0.05);  // let the continuation-side frame finish
  // A start that never finished is reported as a failed result with Error, so the caller cannot
  // tell it from a start that ended with that reason.
  return future.IsDone() ? future.Value() : StartGameResult{false, ShutdownReason::Error};
}

inline StartGameResult Harness::JoinLobby(Client& client) {
  Future<StartGameResult> future = client.In([&] { return client.Runner().JoinSessionLobby(); });
  RunUntil([&] { return future.IsDone(); }, 20.0);
  return future.IsDone() ? future.Value() : StartGameResult{false, ShutdownReason::Error};
}

}  // namespace engine::net::testing
