#pragma once
// NetworkRunner: one client's connection to one session, as a component on the runner object.
//
// Lifecycle: Idle -> Lobby -> Starting -> Running -> ShutDown; a runner is never reused. The
// runner finds the callbacks (INetworkRunnerCallbacks) and the object provider on its own object.
//
// Frame order, on the main thread, through the world's frame hooks:
//   PreFixed: apply incoming messages (in arrival order; paused while the runner loads a scene)
//   Fixed (0..k times): one network tick: FixedUpdateNetwork of every spawned behaviour in spawn
//                        order, then the physics step hook
//   PostFixed: send own state and queued spawns, despawns, scene commands and calls
//   Render: change callbacks of every property, then Render of every behaviour
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"
#include "platform/engine/task.h"
#include "platform/engine/templates.h"
#include "platform/engine/world.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/net/client/network_object.h"
#include "platform/net/client/runner_interfaces.h"
#include "platform/net/client/session_client.h"
#include "platform/net/wire/delta_link.h"
#include "platform/net/wire/field_set.h"

namespace engine::net {

enum class GameMode { Shared };

struct StartGameArgs {
  GameMode mode = GameMode::Shared;
  std::string sessionName;  // "" = matchmake
  int playerCount = 2;
  std::vector<SessionProperty> properties;
  std::optional<bool> isVisible;  // default true
  std::optional<bool> isOpen;     // default true
  int sceneIndex = -1;            // the session's scene (build index), loaded additively
};

struct StartGameResult {
  bool ok = false;
  ShutdownReason reason = ShutdownReason::Error;
};

class NetworkRunner : public Component {
 public:
  enum class State { Idle, Lobby, Starting, Running, ShutDown };

  NetworkRunner();
  ~NetworkRunner() override;

  // Joins the lobby of the configured region and app version; session lists follow through the
  // callbacks. Answers once the first list arrived.
  Future<StartGameResult> JoinSessionLobby();
  // Joins or creates a session. Answers once the session's scenes are loaded and the local
  // player has joined. A failed start shuts the runner down with the failure's reason.
  Future<StartGameResult> StartGame(StartGameArgs args);
  // Ends the session (default: the normal reason). Inside the runner's own callbacks, ticks and
  // remote-call bodies it happens at the next safe point. Despawns every local copy, raises the
  // shutdown callback once and destroys the runner object; scenes stay loaded.
  void Shutdown(ShutdownReason reason = ShutdownReason::Ok);

  State state() const { return state_; }
  bool IsRunning() const { return state_ == State::Running; }
  bool IsShutdown() const { return state_ == State::ShutDown; }
  PlayerRef LocalPlayer() const { return localPlayer_; }
  // True from the join on: the session's scene objects spawn, and may act as master, while the
  // session is still starting.
  bool IsMasterClient() const {
    return joined_ && (state_ == State::Starting || state_ == State::Running) && localPlayer_ == masterPlayer_;
  }
  bool IsSharedModeMasterClient() const { return IsMasterClient(); }
  bool IsServer() const { return false; }
  PlayerRef MasterClient() const { return masterPlayer_; }
  std::vector<PlayerRef> ActivePlayers() const;
  int32_t Tick() const { return tick_; }
  int TickRate() const { return tickRate_; }
  float DeltaTime() const { return 1.0f / static_cast<float>(tickRate_); }
  const SessionInfo& Session() const { return session_; }
  // Master client only; lobbies see the change.
  void SetSessionOpen(bool open);
  void SetSessionVisible(bool visible);

  // Spawns through the object provider; the local player is the state authority. Null (with a
  // log) when not running or when the provider has no instance.
  NetworkObject* Spawn(const Template& source, Vector3 position, Quaternion rotation,
                       PlayerRef inputAuthority = PlayerRef::None());
  NetworkObject* Spawn(uint32_t templateId, Vector3 position, Quaternion rotation,
                       PlayerRef inputAuthority = PlayerRef::None());
  // Only the state authority may despawn; elsewhere it logs and does nothing.
  void Despawn(NetworkObject* object);

  NetworkObject* FindObject(NetworkId id) const;
  NetworkBehaviour* FindBehaviour(NetworkBehaviourId id) const;
  template <class T>
  T* TryFindBehaviour(NetworkBehaviourId id) const {
    return dynamic_cast<T*>(FindBehaviour(id));
  }

  // The player-object registry (per peer; each peer registers what it spawns or receives).
  void SetPlayerObject(PlayerRef player, NetworkObject* object);
  NetworkObject* GetPlayerObject(PlayerRef player) const;

  // Scenes through the session: the master loads additively for every peer, late joiners
  // included; their network objects get the same ids everywhere, with the master as authority.
  bool LoadScene(int buildIndex);
  bool UnloadScene(int buildIndex);
  bool IsSceneManagerBusy() const { return sceneOperations_ > 0; }
  void MakeDontDestroyOnLoad(GameObject& object);
  // Moves a spawned instance into the session's own scene (the scene of the start request), so
  // it unloads with the session and not with other scenes loaded through the runner; when the
  // start named no scene it stays where it is.
  void MoveToRunnerScene(GameObject& object);

  void AddCallbacks(INetworkRunnerCallbacks* callbacks);
  void RemoveCallbacks(INetworkRunnerCallbacks* callbacks);

  uint64_t bytesSent() const { return client_ ? client_->bytesSent() : 0; }
  uint64_t bytesReceived() const { return client_ ? client_->bytesReceived() : 0; }
  double roundTrip() const { return client_ ? client_->roundTrip() : 0; }

  // Used by remote calls: queues a call for the next send, and runs a local call's body where a
  // shutdown it asks for waits until the body has returned.
  void QueueCall(RemoteCallMsg call);
  void RunLocalCall(const std::function<void()>& body);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class NetworkObject;
  struct BusyScope {
    explicit BusyScope(NetworkRunner& r);
    ~BusyScope();
    NetworkRunner& runner;
  };
  struct Outgoing {
    Message message;
    Ref<NetworkObject> spawnOf;  // a spawn whose state is read when it is sent
  };
  struct HeldCall {
    RemoteCallMsg call;
    double heldSince;
  };

  bool EnsureClient();
  void OnAnswer(bool lobby, ShutdownReason reason);
  void OnSessionList(const SessionListMsg& list);
  void OnClosed(ShutdownReason reason);
  void Resolve(std::optional<Promise<StartGameResult>>& promise, bool ok, ShutdownReason reason);
  void DoShutdown(ShutdownReason reason);

  void PreFixed();
  void FixedTick();
  void PostFixed();
  void RenderStep();
  bool Apply(Message& message);  // false: wait and try again next frame
  void ApplyJoined(const SessionJoinedMsg& m);
  void ApplyPlayerLeft(const PlayerLeftMsg& m);
  bool ApplySpawn(const SpawnMsg& m);
  void ApplyState(const StateUpdateMsg& m);
  void DeliverCall(const RemoteCallMsg& m, bool fromHold);
  void CompleteJoinIfReady();
  void RetryHeldCalls();

  void SetUpObject(NetworkObject& object, NetworkId id, PlayerRef stateAuthority, PlayerRef inputAuthority,
                   uint32_t templateId, bool sceneObject);
  void FinishSpawn(NetworkObject& object);
  void DespawnLocal(NetworkObject& object, bool release, bool beingDestroyed = false);
  void ForgetDestroyed(NetworkObject& object);
  bool ReadState(NetworkObject& object, const std::vector<uint8_t>& state);
  FieldSet AllFields(const NetworkObject& object) const;
  // The fields changed since the service's acked version; a changed field takes `sequence`.
  FieldSet ChangedFields(NetworkObject& object, uint32_t sequence);
  void SendState(bool withCalls);
  void RestoreProxies();
  void LoadSceneLocal(int buildIndex);
  void UnloadSceneLocal(int buildIndex);
  void RegisterSceneObjects(Scene* scene, int buildIndex);
  void SendStateAndOutbox();

  std::vector<INetworkRunnerCallbacks*> Callbacks() const;
  INetworkObjectProvider& Provider();
  template <class F>
  void ForEachSpawnedBehaviour(F&& f);
  // Visits the spawned objects in spawn order without copying the list: objects spawned meanwhile
  // wait for the next visit, and a despawn meanwhile leaves a gap that the outermost visit closes.
  template <class F>
  void ForEachSpawnedObject(F&& f);

  State state_ = State::Idle;
  std::unique_ptr<SessionClient> client_;
  std::optional<Promise<StartGameResult>> lobbyPromise_, startPromise_;
  std::deque<Message> inbox_;
  std::vector<Outgoing> outbox_;
  std::vector<HeldCall> heldCalls_;
  std::vector<FrameHookId> hooks_;
  std::vector<Ref<INetworkRunnerCallbacks>> extraCallbacks_;
  std::unique_ptr<INetworkObjectProvider> defaultProvider_;

  SessionInfo session_;
  PlayerRef localPlayer_, masterPlayer_;
  std::vector<PlayerRef> players_;
  uint16_t spawnerIndex_ = 0;
  uint16_t nextLocalObject_ = 0;
  int tickRate_ = 60;
  int32_t tick_ = 0;
  int32_t nextStateTick_ = 0;
  DeltaLink link_;
  bool joined_ = false;
  bool snapshotDone_ = false;
  int sceneOperations_ = 0;
  int sessionSceneIndex_ = -1;  // the start request's scene
  Ref<Scene> sessionScene_;

  std::map<uint32_t, Ref<NetworkObject>> objects_;
  std::vector<Ref<NetworkObject>> spawnOrder_;
  int visitingSpawnOrder_ = 0;  // nested ForEachSpawnedObject calls
  std::map<int32_t, Ref<NetworkObject>> playerObjects_;

  int busy_ = 0;
  std::optional<ShutdownReason> pendingShutdown_;
  bool shutdownRaised_ = false;
};

}  // namespace engine::net
