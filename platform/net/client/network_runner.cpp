/*
 * Runs one peer's share of a networked session: it joins through a session client, applies the
 * service's messages to spawned objects, and sends back the state this peer has authority over.
 * Messages gather in inbox_ and are applied in order before the fixed step; local spawns,
 * despawns, calls and scene commands gather in outbox_ and leave after it. Objects are found
 * through objects_ by id and visited through spawnOrder_, both filled by SetUpObject and emptied
 * by DespawnLocal. The state moves from Idle, perhaps through Lobby, to Starting, Running and
 * finally ShutDown, which is never left. User callbacks run inside a BusyScope, so a Shutdown they
 * request waits until the outermost scope closes.
 */
#include "platform/net/client/network_runner.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/log.h"
#include "platform/engine/frame_guard.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/net/client/default_object_provider.h"
#include "platform/net/client/network_settings.h"
#include "platform/net/client/session_names.h"
#include "platform/net/transport/client_transport.h"

namespace engine::net {
namespace {

constexpr int kNetworkHookOrder = -100;   // before the frame hooks of other modules
// Compared with a running byte count in SendState, which sends the batch and begins another once
// the count reaches this value.
constexpr size_t kStateBatchBytes = 1000; // keeps an unreliable packet within one datagram
constexpr double kHeldCallSeconds = 5.0;  // a call for an object that never spawns is dropped

WireVector3 ToWire(Vector3 v) { return {v.x, v.y, v.z}; }
WireQuaternion ToWire(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

SessionInfo ToInfo(const SessionSummary& s) {
  return SessionInfo{true, s.name, s.properties, s.playerCount, s.maxPlayers, s.open, s.visible};
}

// The scene's build index sits in bits 16 to 30 of a scene object's id; the mask drops bit 31. A
// raw id of 0x80050002 shifts to 0x8005 and gives scene 5. The result means something only for ids
// made by RegisterSceneObjects.
int SceneOf(NetworkId id) { return static_cast<int>((id.raw >> 16) & 0x7FFF); }

}  // namespace

// Scopes nest, since a frame step can reach FinishSpawn or DespawnLocal, which open their own;
// busy_ counts how many are open.
NetworkRunner::BusyScope::BusyScope(NetworkRunner& r) : runner(r) { ++runner.busy_; }

// Only the outermost scope carries out a deferred shutdown: going from 2 to 1 does nothing, going
// from 1 to 0 runs it. The reason is copied and the request cleared first, because DoShutdown
// opens a scope of its own and would otherwise find the same request pending.
NetworkRunner::BusyScope::~BusyScope() {
  if (--runner.busy_ == 0 && runner.pendingShutdown_) {
    const ShutdownReason reason = *runner.pendingShutdown_;
    runner.pendingShutdown_.reset();
    runner.DoShutdown(reason);
  }
}

NetworkRunner::NetworkRunner() : defaultProvider_(std::make_unique<DefaultObjectProvider>()) {}

NetworkRunner::~NetworkRunner() = default;

// The hooks capture this, so they must be removed before the runner goes away; DoShutdown does
// that through the ids kept in hooks_.
void NetworkRunner::Awake() {
  World& w = world();
  hooks_.push_back(w.AddFrameHook(FramePhase::PreFixed, kNetworkHookOrder, [this] { PreFixed(); }));
  hooks_.push_back(w.AddFrameHook(FramePhase::Fixed, kNetworkHookOrder, [this] { FixedTick(); }));
  hooks_.push_back(w.AddFrameHook(FramePhase::PostFixed, kNetworkHookOrder, [this] { PostFixed(); }));
  hooks_.push_back(w.AddFrameHook(FramePhase::Render, kNetworkHookOrder, [this] { RenderStep(); }));
}

void NetworkRunner::OnDestroy() {
  // Calls DoShutdown directly, without the wait on busy_ that Shutdown has, because the component
  // is already going away and nothing could run the request later.
  if (state_ != State::ShutDown) DoShutdown(ShutdownReason::Ok);
}

// --- requests ---------------------------------------------------------------------------------

bool NetworkRunner::EnsureClient() {
  // One client serves both the lobby and the session, so a StartGame made from the lobby reuses
  // the connection, and beforeConnect and the transport factory are not run again.
  if (client_) return true;
  NetworkSettings& settings = NetworkSettings::Current();
  if (settings.beforeConnect) settings.beforeConnect();
  std::unique_ptr<Transport> transport = settings.transportFactory ? settings.transportFactory() : DefaultClientTransport();
  if (!transport) return false;
  client_ = std::make_unique<SessionClient>(std::move(transport), world().clock(), settings.serviceHost,
                                            settings.servicePort, settings.timeouts);
  client_->onSessionList = [this](const SessionListMsg& list) { OnSessionList(list); };
  client_->onClosed = [this](ShutdownReason reason) { OnClosed(reason); };
  return true;
}

Future<StartGameResult> NetworkRunner::JoinSessionLobby() {
  Promise<StartGameResult> promise;
  Future<StartGameResult> future = promise.GetFuture();
  // Asking at the wrong time fails only this request and leaves the runner as it is. The failures
  // further down also shut the runner down, so a new attempt then needs a new runner.
  if (state_ != State::Idle) {
    Log::Warning("JoinSessionLobby: the runner is not idle");
    promise.SetValue({false, ShutdownReason::Error});
    return future;
  }
  NetworkSettings& settings = NetworkSettings::Current();
  if (!IsKnownRegion(settings.fixedRegion) || settings.appVersion.size() > kMaxAppVersionBytes) {
    promise.SetValue({false, ShutdownReason::InvalidArguments});
    Shutdown(ShutdownReason::InvalidArguments);
    return future;
  }
  if (!EnsureClient()) {
    promise.SetValue({false, ShutdownReason::ServerUnreachable});
    Shutdown(ShutdownReason::ServerUnreachable);
    return future;
  }
  // Stored before the request goes out, because OnAnswer resolves whatever promise it finds here.
  // The state stays Idle until the answer arrives, so StartGame can be called in the meantime.
  lobbyPromise_ = promise;
  client_->JoinLobby(JoinLobbyMsg{settings.fixedRegion, settings.appVersion},
                     [this](ShutdownReason reason) { OnAnswer(true, reason); });
  return future;
}

Future<StartGameResult> NetworkRunner::StartGame(StartGameArgs args) {
  Promise<StartGameResult> promise;
  Future<StartGameResult> future = promise.GetFuture();
  if (state_ != State::Idle && state_ != State::Lobby) {
    Log::Warning("StartGame: a runner starts one session only");
    promise.SetValue({false, ShutdownReason::Error});
    return future;
  }
  NetworkSettings& settings = NetworkSettings::Current();
  StartSessionMsg request;
  request.region = settings.fixedRegion;
  request.appVersion = settings.appVersion;
  request.sessionName = args.sessionName;
  request.visible = args.isVisible.value_or(true);
  request.open = args.isOpen.value_or(true);
  request.sceneIndex = args.sceneIndex;
  // Remembered so that LoadSceneLocal can recognise the session's own scene when it finishes
  // loading and keep it as the target of MoveToRunnerScene.
  sessionSceneIndex_ = args.sceneIndex;
  request.properties = args.properties;
  const float fixed = world().time().fixedDeltaTime();
  // The tick rate is the rounded inverse of the fixed step, held between 1 and 240: a step of 0.02
  // s gives 50, and a step of 0.001 s gives 1000, which becomes 240. ApplyJoined later sets the
  // step from the rate the session reports.
  request.tickRate = static_cast<uint16_t>(std::clamp(std::lround(1.0f / fixed), 1L, 240L));
  // Everything is checked before a client is created, so bad arguments never open a connection.
  // The scene index may be -1, and its upper bound of 0x7FFF is the largest that fits the 15 bits
  // a scene object's id has for it.
  const bool valid = args.playerCount >= 1 && args.playerCount <= static_cast<int>(kMaxPlayersPerSession) &&
                     IsKnownRegion(request.region) && request.appVersion.size() <= kMaxAppVersionBytes &&
                     request.sessionName.size() <= kMaxSessionNameBytes * 2 && args.sceneIndex >= -1 &&
                     args.sceneIndex <= 0x7FFF && request.properties.size() <= kMaxSessionProperties &&
                     std::all_of(request.properties.begin(), request.properties.end(),
                                 [](const SessionProperty& p) { return p.key.size() <= kMaxPropertyKeyBytes; });
  if (!valid) {
    promise.SetValue({false, ShutdownReason::InvalidArguments});
    Shutdown(ShutdownReason::InvalidArguments);
    return future;
  }
  // Narrowed only after the range check above; before it, a count such as 257 would wrap to 1 and
  // look valid.
  request.maxPlayers = static_cast<uint8_t>(args.playerCount);
  if (!EnsureClient()) {
    promise.SetValue({false, ShutdownReason::ServerUnreachable});
    Shutdown(ShutdownReason::ServerUnreachable);
    return future;
  }
  startPromise_ = promise;
  // Set before the request is sent. PreFixed applies inbox messages only in Starting and Running,
  // so the join messages are handled from here on.
  state_ = State::Starting;
  client_->Start(std::move(request), [this](ShutdownReason reason) { OnAnswer(false, reason); });
  return future;
}

void NetworkRunner::Resolve(std::optional<Promise<StartGameResult>>& promise, bool ok, ShutdownReason reason) {
  // An empty promise means it was already answered or never asked for, which lets DoShutdown
  // resolve both promises without knowing which requests were made.
  if (!promise) return;
  Promise<StartGameResult> p = *promise;
  // Cleared before the value is set, so code that runs in response and comes back into the runner
  // cannot resolve the same promise twice.
  promise.reset();
  p.SetValue({ok, reason});
}

void NetworkRunner::OnAnswer(bool lobby, ShutdownReason reason) {
  if (reason == ShutdownReason::Ok) {
    if (lobby) {
      // A StartGame issued while the lobby answer was on its way has already moved the state to
      // Starting; the check keeps the late answer from pulling it back to Lobby.
      if (state_ == State::Idle) state_ = State::Lobby;
      Resolve(lobbyPromise_, true, reason);
    }
    return;  // a start completes once its scenes are loaded
  }
  // Resolved before Shutdown; the shutdown then finds this promise empty and fails only the other
  // one, if it is still open.
  Resolve(lobby ? lobbyPromise_ : startPromise_, false, reason);
  Shutdown(reason);
}

void NetworkRunner::OnSessionList(const SessionListMsg& list) {
  if (state_ == State::ShutDown) return;
  std::vector<SessionInfo> infos;
  for (const auto& s : list.sessions) infos.push_back(ToInfo(s));
  for (auto* c : Callbacks()) c->OnSessionListUpdated(*this, infos);
}

void NetworkRunner::OnClosed(ShutdownReason reason) {
  // DoShutdown closes the client after setting ShutDown, so a close reported because of that ends
  // here and raises no disconnect callback.
  if (state_ == State::ShutDown) return;
  for (auto* c : Callbacks()) c->OnDisconnectedFromServer(*this);
  Shutdown(reason);
}

// --- shutdown ---------------------------------------------------------------------------------

void NetworkRunner::Shutdown(ShutdownReason reason) {
  // The first reason wins: once a shutdown is pending or done, later requests and their reasons
  // are dropped.
  if (state_ == State::ShutDown || pendingShutdown_) return;
  if (busy_ > 0) {
    pendingShutdown_ = reason;
    return;
  }
  DoShutdown(reason);
}

void NetworkRunner::DoShutdown(ShutdownReason reason) {
  if (state_ == State::ShutDown) return;
  // Set before anything else, so that the client's close, the despawn hooks and the callbacks
  // below see a runner that has ended and cannot start a second shutdown.
  state_ = State::ShutDown;
  if (client_) client_->Close();
  {
    BusyScope busy(*this);  // despawn hooks may ask for another shutdown; it is this one
    ForEachSpawnedObject([&](NetworkObject& o) {
      // Marked before the despawn, so the object's own Despawned hooks already see that its runner
      // has ended.
      o.runnerShutDown_ = true;
      DespawnLocal(o, true);
    });
    // Clears a request left from before this call, as when OnDestroy arrives inside a busy step.
    // It must happen while the scope is open, because the scope's destructor acts on whatever is
    // pending.
    pendingShutdown_.reset();
  }
  inbox_.clear();
  outbox_.clear();
  heldCalls_.clear();
  // Hooks go before the promises and callbacks below, so no further frame step is registered by
  // the time user code learns of the end.
  for (FrameHookId id : hooks_) world().RemoveFrameHook(id);
  hooks_.clear();
  Resolve(lobbyPromise_, false, reason);
  Resolve(startPromise_, false, reason);
  if (!shutdownRaised_) {
    shutdownRaised_ = true;
    // Raised after the objects are despawned and the promises answered, and before the game object
    // is destroyed, so callback components on that object can still be found.
    for (auto* c : Callbacks()) c->OnShutdown(*this, reason);
  }
  Object::Destroy(&gameObject());
}

// --- frame ------------------------------------------------------------------------------------

void NetworkRunner::PreFixed() {
  BusyScope busy(*this);
  // Polling also happens in Idle and Lobby, where answers and session lists are needed; messages
  // put in inbox_ then stay there until a session is starting.
  if (client_ && state_ != State::ShutDown) client_->Poll(inbox_);
  if (state_ != State::Starting && state_ != State::Running) return;
  // Messages wait while a scene is loading, since later ones may refer to objects in that scene.
  // The open BusyScope keeps a Shutdown requested by a callback from clearing inbox_ under this
  // loop; the pendingShutdown_ test ends the loop instead.
  while (!inbox_.empty() && sceneOperations_ == 0 && state_ != State::ShutDown && !pendingShutdown_) {
    // A message that cannot be applied yet stays at the front and is tried again next frame.
    // Nothing behind it is applied first, which keeps the service's order.
    if (!Apply(inbox_.front())) break;
    inbox_.pop_front();
    // Checked after each message, so the runner is Running before it handles whatever follows the
    // end of the snapshot; a player who joins after that point is then announced by Apply itself.
    CompleteJoinIfReady();
  }
  RetryHeldCalls();
  CompleteJoinIfReady();
  // Comes after the inbox, so the fixed step starts from the newest received values and not from
  // local writes made to a copy since the last frame.
  RestoreProxies();
  if (state_ == State::Running && client_) {
    // Follow the session clock when this peer has drifted (a stall, a long frame).
    const auto target = static_cast<int32_t>(std::floor(client_->SessionTimeNow() * tickRate_));
    // Small differences are left alone so ticks advance one by one: at tick 597 a target of 600
    // changes nothing, while a target of 601 makes the tick jump. The jump can also go backwards.
    if (std::abs(target - tick_) > 3) tick_ = target;
  }
}

template <class F>
void NetworkRunner::ForEachSpawnedObject(F&& f) {
  // Visits may nest. While the count is above zero, DespawnLocal blanks entries and does not erase
  // them, so the indexes of the loops in progress stay valid.
  ++visitingSpawnOrder_;
  // The count is fixed at the start, so objects spawned by a callback are added behind it and
  // first visited next time. With 3 entries, one added at index 3 is skipped now.
  const size_t count = spawnOrder_.size();
  for (size_t i = 0; i < count && i < spawnOrder_.size(); ++i) {
    NetworkObject* o = spawnOrder_[i].Get();
    if (o && o->spawned_) f(*o);
  }
  // Only the end of the outermost visit compacts the list, removing blanked entries and references
  // whose object is gone.
  if (--visitingSpawnOrder_ == 0) std::erase_if(spawnOrder_, [](const Ref<NetworkObject>& r) { return !r; });
}

template <class F>
void NetworkRunner::ForEachSpawnedBehaviour(F&& f) {
  ForEachSpawnedObject([&](NetworkObject& o) {
    // By index: a callback may despawn and respawn the object, which lists its behaviours anew.
    for (size_t i = 0; i < o.behaviours_.size(); ++i) {
      // Checked before every behaviour, because the previous one may have despawned the object. A
      // deferred Shutdown does not change state_, so the remaining behaviours still run in that
      // case.
      if (!o.spawned_ || state_ == State::ShutDown) break;
      NetworkBehaviour* b = o.behaviours_[i];
      if (b && b->IsAlive()) RunGuarded([&] { f(*b); }, [b] { return DescribeSource(*b); });
    }
  });
}

void NetworkRunner::FixedTick() {
  BusyScope busy(*this);
  if (state_ != State::Running) return;
  // Advanced before the behaviours run, so they and the state sent after this step see the same
  // tick.
  ++tick_;
  ForEachSpawnedBehaviour([](NetworkBehaviour& b) {
    if (b.isActiveAndEnabled()) b.FixedUpdateNetwork();
  });
  if (state_ != State::Running) return;
  // Physics steps after all FixedUpdateNetwork calls, so it works with the forces and positions
  // they set for this tick.
  if (auto& step = NetworkSettings::Current().physicsStep) step(DeltaTime());
}

void NetworkRunner::PostFixed() {
  BusyScope busy(*this);
  if (state_ == State::Running) SendStateAndOutbox();
}

void NetworkRunner::RenderStep() {
  BusyScope busy(*this);
  if (state_ != State::Running) return;
  // Two passes: every property of every object takes its render step before the first Render call,
  // so a behaviour that reads another object's properties gets values from the same frame.
  ForEachSpawnedBehaviour([](NetworkBehaviour& b) {
    for (NetworkedBase* p : b.properties_) p->RenderStep();
  });
  ForEachSpawnedBehaviour([](NetworkBehaviour& b) {
    if (b.isActiveAndEnabled()) b.Render();
  });
}

void NetworkRunner::SendStateAndOutbox() {
  // Gives each behaviour with authority a last chance to write its properties before they are
  // compared and encoded below. It runs on each call, even when no state is due.
  ForEachSpawnedBehaviour([](NetworkBehaviour& b) {
    if (b.HasStateAuthority()) b.BeforeStateSent();
  });
  // Calls and spawns travel reliably; the state written before them goes ahead on the same
  // channel, so a receiver never runs a call against older state.
  const bool withCalls = !outbox_.empty();
  const int32_t interval = StateSendIntervalTicks(tickRate_);
  // The last test covers a tick that was set back by the clock correction. With an interval of 2
  // and the next send due at tick 102, a jump to tick 50 leaves 52 ticks to wait, which is more
  // than 2, so state goes out now.
  if (withCalls || tick_ >= nextStateTick_ || nextStateTick_ - tick_ > interval) SendState(withCalls);
  std::vector<Outgoing> outbox;
  outbox.swap(outbox_);
  for (auto& out : outbox) {
    // A spawn is filled in here and not when it was queued, so it carries the values and position
    // the object has after Spawned and the rest of the frame.
    if (auto* spawn = std::get_if<SpawnMsg>(&out.message)) {
      NetworkObject* o = out.spawnOf.Get();
      // The object was despawned or destroyed before its spawn went out, so other peers are never
      // told about it.
      if (!o || !o->spawned_) continue;
      const FieldSet fields = AllFields(*o);
      spawn->state = EncodeFields(fields);
      spawn->position = ToWire(o->transform().position());
      spawn->rotation = ToWire(o->transform().rotation());
      spawn->tick = static_cast<uint32_t>(tick_);
      // SendState skips objects without this flag, so no update can go ahead of the spawn; the
      // object joins the updates from the next send.
      o->announced_ = true;
      // The spawn holds every field: later deltas start from it (version 0).
      o->sentFields_.clear();
      for (const Field& f : fields) o->sentFields_.push_back(f.bytes);
      o->fieldVersions_.assign(fields.size(), 0);
      // Gives the link the same starting version as the fields, so only a field changed after the
      // spawn counts as newer than what the service has.
      link_.Introduce(o->id_.raw, 0);
    }
    client_->Send(Channel::Reliable, out.message);
  }
  client_->Flush();
}

void NetworkRunner::SendState(bool withCalls) {
  // Counted from the current tick, so a send forced by a queued call also puts off the next
  // regular one.
  nextStateTick_ = tick_ + StateSendIntervalTicks(tickRate_);
  StateUpdateMsg batch{kNoPlayer, static_cast<uint32_t>(tick_), {}};
  std::vector<DeltaLink::Covered> covered;
  bool unconfirmed = false;
  size_t batchBytes = 0;
  auto flush = [&](bool force) {
    // An empty batch is sent only by the final flush and only when an acknowledgement is owed;
    // otherwise a quiet peer would leave the other side resending.
    if (batch.objects.empty() && !(force && link_.AckOwed())) return;
    const uint32_t sequence = link_.NextSequence();
    // The wire carries only the low 16 bits, so 65537 travels as 1; the link, the covered list and
    // the field versions use the full 32-bit number.
    batch.sequence = static_cast<uint16_t>(sequence);
    batch.ack = link_.Ack();
    batch.ackBits = link_.AckBits();
    // Objects whose spawn the service may not have yet ride behind it on the reliable channel.
    const bool reliable = withCalls || unconfirmed;
    client_->Send(reliable ? Channel::Reliable : Channel::Unreliable, batch);
    // Tells the link which objects this message covered, so that its acknowledgement can raise
    // their acked versions. This has to be done before covered is cleared below.
    link_.Sent(sequence, reliable, covered);
    link_.AckSent();
    batch.objects.clear();
    covered.clear();
    unconfirmed = false;
    batchBytes = 0;
  };
  for (const auto& ref : spawnOrder_) {
    NetworkObject* o = ref.Get();
    if (!o || !o->spawned_ || !o->announced_ || !o->HasStateAuthority()) continue;
    // Changed fields are stamped with the number this batch will be sent under, so the version
    // compared with later acknowledgements matches the message that carried them.
    const FieldSet changed = ChangedFields(*o, link_.NextSequence());
    if (changed.empty()) continue;
    std::vector<uint8_t> state = EncodeFields(changed);
    if (state.size() > kMaxStateBytes) {
      Log::Error("state of object " + std::to_string(o->id_.raw) + " exceeds the state size limit");
      // The field versions were already stamped, but no message covers this object, so its fields
      // remain unacknowledged and are tried again at the next send.
      continue;
    }
    batchBytes += state.size() + 6;
    batch.objects.push_back({o->id_.raw, std::move(state)});
    covered.push_back({o->id_.raw, link_.NextSequence()});
    // One unconfirmed object makes the whole batch reliable; the flag is reset at each flush, so
    // later batches can go unreliably again.
    unconfirmed = unconfirmed || !link_.Confirmed(o->id_.raw);
    // Tested after the object is added, so one object's state is never split over two messages.
    if (batch.objects.size() >= kMaxObjectsPerUpdate || batchBytes >= kStateBatchBytes) flush(false);
  }
  flush(true);
}

FieldSet NetworkRunner::AllFields(const NetworkObject& o) const {
  // A field's slot is its position in a walk over all behaviours and their properties. If the
  // first behaviour has 2 properties, the second one's first property is slot 2. ChangedFields,
  // ReadState and RestoreProxies walk in the same order and must keep doing so, or values land in
  // the wrong property.
  FieldSet fields;
  for (NetworkBehaviour* b : o.behaviours_)
    for (NetworkedBase* p : b->properties_) {
      ByteWriter writer;
      p->Write(writer);
      fields.push_back({static_cast<uint16_t>(fields.size()), writer.Take()});
    }
  return fields;
}

FieldSet NetworkRunner::ChangedFields(NetworkObject& o, uint32_t sequence) {
  size_t count = 0;
  for (NetworkBehaviour* b : o.behaviours_) count += b->properties_.size();
  // The sizes also differ for a scene object's first send, since no spawn message has filled the
  // list.
  if (o.sentFields_.size() != count) {
    // First state from this peer (it has just taken the object over): every field goes.
    o.sentFields_.assign(count, {});
    o.fieldVersions_.assign(count, sequence);
  }
  const uint32_t acked = link_.AckedVersion(o.id_.raw);
  FieldSet changed;
  size_t slot = 0;
  for (NetworkBehaviour* b : o.behaviours_)
    for (NetworkedBase* p : b->properties_) {
      const std::vector<uint8_t>& now = p->Encoded();
      std::vector<uint8_t>& sent = o.sentFields_[slot];
      // Compared as encoded bytes, so a property written with a value that encodes the same as
      // before causes no traffic.
      if (sent != now) {
        sent.assign(now.begin(), now.end());
        o.fieldVersions_[slot] = sequence;
      }
      // A field is repeated in each update until a message carrying it is acknowledged, which is
      // how a lost unreliable packet is made good. With an acked version of 7, a field of version
      // 5 is left out and one of version 9 is sent.
      if (o.fieldVersions_[slot] > acked) changed.push_back({static_cast<uint16_t>(slot), sent});
      ++slot;
    }
  return changed;
}

// --- incoming ---------------------------------------------------------------------------------

bool NetworkRunner::Apply(Message& message) {
  // The result tells PreFixed whether the message is used up. Only a spawn can return false;
  // messages that are ignored or refused count as handled, or they would block the inbox.
  if (auto* m = std::get_if<SessionJoinedMsg>(&message)) {
    ApplyJoined(*m);
  } else if (auto* m = std::get_if<PlayerJoinedMsg>(&message)) {
    const PlayerRef player{m->player};
    // A player already in the list is not added twice; the list is kept sorted.
    if (std::find(players_.begin(), players_.end(), player) == players_.end()) players_.push_back(player);
    std::sort(players_.begin(), players_.end());
    session_.playerCount = m->playerCount;  // the count is current before any callback
    // Before Running the player is only recorded, because CompleteJoinIfReady announces the whole
    // list later; raising the callback here too would announce the player twice.
    if (state_ == State::Running) {
      for (auto* c : Callbacks()) c->OnPlayerJoined(*this, player);
      ForEachSpawnedBehaviour([&](NetworkBehaviour& b) {
        if (auto* hook = dynamic_cast<IPlayerJoined*>(&b)) hook->PlayerJoined(player);
      });
    }
  } else if (auto* m = std::get_if<PlayerLeftMsg>(&message)) {
    ApplyPlayerLeft(*m);
  } else if (auto* m = std::get_if<SessionFlagsMsg>(&message)) {
    session_.isOpen = m->open;
    session_.isVisible = m->visible;
  } else if (auto* m = std::get_if<SpawnMsg>(&message)) {
    return ApplySpawn(*m);
  } else if (auto* m = std::get_if<DespawnMsg>(&message)) {
    NetworkObject* o = FindObject(NetworkId{m->objectId});
    // A despawn is accepted only from the object's current state authority, and one for an unknown
    // id does nothing.
    if (o && o->stateAuthority_.playerId == m->sender) DespawnLocal(*o, true);
  } else if (auto* m = std::get_if<StateUpdateMsg>(&message)) {
    ApplyState(*m);
  } else if (auto* m = std::get_if<RemoteCallMsg>(&message)) {
    DeliverCall(*m, false);
  } else if (auto* m = std::get_if<SceneCommandMsg>(&message)) {
    // Scene commands are followed only when they come from the player this peer holds to be
    // master.
    if (m->sender == masterPlayer_.playerId) {
      if (m->load) LoadSceneLocal(m->sceneIndex);
      else UnloadSceneLocal(m->sceneIndex);
    }
  } else if (std::holds_alternative<SnapshotDoneMsg>(message)) {
    snapshotDone_ = true;
  }
  return true;
}

// The player and master are stored before any scene is requested, because RegisterSceneObjects
// gives scene objects to masterPlayer_.
void NetworkRunner::ApplyJoined(const SessionJoinedMsg& m) {
  localPlayer_ = PlayerRef{m.localPlayer};
  masterPlayer_ = PlayerRef{m.masterPlayer};
  players_.clear();
  for (PlayerId p : m.players) players_.push_back(PlayerRef{p});
  session_ = ToInfo(m.session);
  spawnerIndex_ = m.spawnerIndex;
  tickRate_ = m.tickRate;
  // Takes over the session's rate so all peers step alike: a rate of 50 gives a step of 0.02 s,
  // whatever this peer used before.
  world().time().SetFixedDeltaTime(1.0f / static_cast<float>(tickRate_));
  joined_ = true;
  for (auto* c : Callbacks()) c->OnConnectedToServer(*this);
  // Each load raises sceneOperations_, which stops the inbox loop, so the snapshot's spawns and
  // states wait until these scenes are registered.
  for (int32_t scene : m.scenes) LoadSceneLocal(scene);
}

void NetworkRunner::CompleteJoinIfReady() {
  // Needs the joined message, the end of the snapshot and no scene still loading. These can finish
  // in different orders, so PreFixed asks again after every message and once more each frame.
  if (state_ != State::Starting || !joined_ || !snapshotDone_ || sceneOperations_ > 0) return;
  state_ = State::Running;
  tick_ = static_cast<int32_t>(std::floor(client_->SessionTimeNow() * tickRate_));
  // The joiner hears of every player, itself included, once its copy of the session stands.
  const std::vector<PlayerRef> players = players_;
  // Walks a copy, so a callback that leads to a change in players_ does not disturb the loop.
  for (PlayerRef player : players) {
    for (auto* c : Callbacks()) c->OnPlayerJoined(*this, player);
    ForEachSpawnedBehaviour([&](NetworkBehaviour& b) {
      if (auto* hook = dynamic_cast<IPlayerJoined*>(&b)) hook->PlayerJoined(player);
    });
  }
  // Answered last, so whoever waits on StartGame finds the session running and the players already
  // announced.
  Resolve(startPromise_, true, ShutdownReason::Ok);
}

void NetworkRunner::ApplyPlayerLeft(const PlayerLeftMsg& m) {
  const PlayerRef player{m.player};
  std::erase(players_, player);
  session_.playerCount = m.playerCount;
  // Must be worked out before masterPlayer_ is replaced on the next line. If master 1 leaves and 2
  // takes over, objects of 1 pass to 2; if player 3 leaves, the objects of 3 are despawned.
  const bool masterLeft = player == masterPlayer_;
  masterPlayer_ = PlayerRef{m.masterPlayer};
  // The same rule the service applied: a departed master's objects migrate, others' go.
  ForEachSpawnedObject([&](NetworkObject& o) {
    if (o.stateAuthority_ != player) return;
    if (masterLeft) {
      o.stateAuthority_ = masterPlayer_;
      o.lastStateTick_ = -1;  // the new authority's ticks start from its own count
    } else {
      DespawnLocal(o, true);
    }
  });
  playerObjects_.erase(player.playerId);
  // Raised after ownership is settled, so callbacks see the new master and no objects still
  // assigned to the departed player.
  for (auto* c : Callbacks()) c->OnPlayerLeft(*this, player);
  ForEachSpawnedBehaviour([&](NetworkBehaviour& b) {
    if (auto* hook = dynamic_cast<IPlayerLeft*>(&b)) hook->PlayerLeft(player);
  });
}

bool NetworkRunner::ApplySpawn(const SpawnMsg& m) {
  // A repeated spawn is used up without making a second instance. Ids with the scene bit are
  // refused, since those objects come from loading the scene.
  if (objects_.count(m.objectId) || (m.objectId & kSceneObjectBit)) return true;
  GameObject* instance = nullptr;
  const AcquireResult result = Provider().AcquireTemplateInstance(*this, AcquireContext{m.templateId, true, false}, instance);
  if (result == AcquireResult::Retry) return false;  // the provider asks again next frame
  if (result == AcquireResult::Failed || !instance) {
    Log::Error("no instance for network object " + std::to_string(m.objectId) + " of template " +
               std::to_string(m.templateId));
    return true;
  }
  NetworkObject* o = instance->GetComponent<NetworkObject>();
  if (!o) {
    Log::Error("template " + std::to_string(m.templateId) + " has no network object");
    Object::Destroy(instance);
    return true;
  }
  instance->transform().SetPosition(Vector3{m.position.x, m.position.y, m.position.z});
  instance->transform().SetRotation(Quaternion{m.rotation.x, m.rotation.y, m.rotation.z, m.rotation.w});
  // Comes after the transform is set and before the state is read, because SetUpObject resets
  // every property to its default and would wipe the received values.
  SetUpObject(*o, NetworkId{m.objectId}, PlayerRef{m.sender}, PlayerRef{m.inputAuthority}, m.templateId, false);
  o->announced_ = true;
  // An unreadable state does not cancel the spawn: the object goes on with its default values, and
  // later updates can still fill them.
  if (!ReadState(*o, m.state)) Log::Warning("unreadable spawn state for object " + std::to_string(m.objectId));
  o->lastStateTick_ = static_cast<int32_t>(m.tick);
  // Runs Spawned only now, so the hooks see the received position, properties and tick.
  FinishSpawn(*o);
  // Calls that arrived ahead of this object can now be delivered, after its Spawned hooks have
  // run.
  RetryHeldCalls();
  return true;
}

void NetworkRunner::ApplyState(const StateUpdateMsg& m) {
  // Both link calls come before the objects are looked at, so acknowledgements count even when
  // each entry below is skipped. The returned number is the full one for the 16 bits received.
  const uint32_t sequence = link_.Received(m.sequence, !m.objects.empty());
  link_.OnAck(m.ack, m.ackBits);
  for (const auto& entry : m.objects) {
    NetworkObject* o = FindObject(NetworkId{entry.objectId});
    // Skips objects that are not here, senders that are not the authority, and objects this peer
    // itself controls, whose own values must not be overwritten by an echo or a late message.
    if (!o || o->stateAuthority_.playerId != m.sender || o->HasStateAuthority()) continue;
    // Latest wins: a later message carries every field changed since what this peer acked, so an
    // older one that arrives after it has nothing to add.
    if (sequence <= o->lastStateSequence_) continue;
    if (!ReadState(*o, entry.state)) {
      Log::Warning("unreadable state for object " + std::to_string(entry.objectId));
      continue;
    }
    // Advanced only after a successful read, so an unreadable update does not mark its number as
    // applied.
    o->lastStateSequence_ = sequence;
    o->lastStateTick_ = static_cast<int32_t>(m.tick);
  }
}

void NetworkRunner::DeliverCall(const RemoteCallMsg& m, bool fromHold) {
  NetworkObject* o = FindObject(NetworkId{m.objectId});
  if (!o) {
    // A call may overtake its object, for instance while the object's scene is not registered yet,
    // so it is kept with the time it arrived. RetryHeldCalls passes fromHold, and the call is then
    // not held again from here.
    if (!fromHold) heldCalls_.push_back({m, world().clock().Now()});
    return;
  }
  // Both indexes come from the message and are tested in order, since the second test looks inside
  // the behaviour the first one has checked.
  if (m.behaviourIndex >= o->behaviours_.size() || m.callIndex >= o->behaviours_[m.behaviourIndex]->calls_.size()) {
    Log::Warning("dropped remote call " + std::to_string(m.callIndex) + " for object " + std::to_string(m.objectId) +
                 ": no such call");
    return;
  }
  RemoteCallBase& call = *o->behaviours_[m.behaviourIndex]->calls_[m.callIndex];
  // The sender is the one the service stamped; its roles decide, never what it claims.
  const PlayerRef sender{m.sender};
  // One sender can hold several roles: a player with both authorities gets both bits, and one with
  // neither counts as a proxy. A single role that the call allows is enough.
  uint8_t roles = 0;
  if (sender == o->stateAuthority_) roles |= kSourceStateAuthority;
  if (sender == o->inputAuthority_) roles |= kSourceInputAuthority;
  if (sender != o->stateAuthority_ && sender != o->inputAuthority_) roles |= kSourceProxies;
  if ((roles & call.sources()) == 0) {
    Log::Warning("dropped remote call " + std::to_string(m.callIndex) + " for object " + std::to_string(m.objectId) +
                 " from player " + std::to_string(m.sender) + ": source not allowed");
    return;
  }
  // Authority may have moved while the call was on its way; it is then dropped here and not passed
  // on to the new authority.
  if (call.target() == CallTarget::StateAuthority && !o->HasStateAuthority()) {
    Log::Info("dropped remote call for object " + std::to_string(m.objectId) + ": not its state authority");
    return;
  }
  ByteReader reader(m.arguments);
  NetworkBehaviour* owner = o->behaviours_[m.behaviourIndex];
  RunGuarded([&] {
    if (!call.Receive(reader, RpcInfo{sender, static_cast<int32_t>(m.tick), false}))
      Log::Warning("dropped remote call for object " + std::to_string(m.objectId) + ": unreadable arguments");
  }, [&] { return "remote call " + std::to_string(m.callIndex) + " of " + DescribeSource(*owner); });
}

void NetworkRunner::RetryHeldCalls() {
  if (heldCalls_.empty()) return;
  const double now = world().clock().Now();
  std::vector<HeldCall> held;
  // The list is taken out first, because delivering a call can spawn objects and lead back here,
  // or hold new calls. Those go into the emptied heldCalls_ and do not disturb this loop.
  held.swap(heldCalls_);
  for (auto& h : held) {
    if (state_ == State::ShutDown) return;
    if (FindObject(NetworkId{h.call.objectId})) {
      DeliverCall(h.call, true);
    } else if (now - h.heldSince > kHeldCallSeconds) {
      Log::Warning("dropped remote call for object " + std::to_string(h.call.objectId) + ": it never spawned");
    } else {
      heldCalls_.push_back(std::move(h));
    }
  }
}

// --- objects ----------------------------------------------------------------------------------

void NetworkRunner::SetUpObject(NetworkObject& o, NetworkId id, PlayerRef stateAuthority, PlayerRef inputAuthority,
                                uint32_t templateId, bool sceneObject) {
  // Every per-spawn field is set again, because a provider may hand out an instance that was
  // spawned before; an old sequence number, for example, would make ApplyState ignore new updates.
  o.id_ = id;
  o.stateAuthority_ = stateAuthority;
  o.inputAuthority_ = inputAuthority;
  o.templateId_ = templateId;
  o.sceneObject_ = sceneObject;
  o.runner_ = Ref<NetworkRunner>(this);
  o.runnerShutDown_ = false;
  o.lastStateTick_ = -1;
  o.announced_ = false;
  o.lastStateSequence_ = 0;
  o.sentFields_.clear();
  o.fieldVersions_.clear();
  o.receivedFields_.clear();
  // Listed anew on each spawn. The order must match on all peers, since a behaviour's index and
  // its properties' slots are all that travels.
  o.behaviours_ = o.gameObject().GetComponentsInChildren<NetworkBehaviour>(true);
  for (size_t i = 0; i < o.behaviours_.size(); ++i) {
    o.behaviours_[i]->object_ = &o;
    o.behaviours_[i]->index_ = static_cast<int32_t>(i);
  }
  o.spawned_ = true;
  // Spawn defaults on every spawn, pooled reuse included; they are the first render's baseline.
  for (NetworkBehaviour* b : o.behaviours_)
    for (NetworkedBase* p : b->properties_) {
      // The order matters: MarkRendered takes the default as the baseline, not a value left from
      // an earlier use.
      p->ResetToDefault();
      p->MarkRendered();
    }
  objects_[id.raw] = Ref<NetworkObject>(&o);
  spawnOrder_.push_back(Ref<NetworkObject>(&o));
}

void NetworkRunner::FinishSpawn(NetworkObject& o) {
  BusyScope busy(*this);
  // Works on a copy, because a Spawned hook may despawn the object and spawn it again, which
  // replaces behaviours_.
  const std::vector<NetworkBehaviour*> behaviours = o.behaviours_;
  for (NetworkBehaviour* b : behaviours) {
    // Once a hook has despawned the object, the remaining behaviours do not get Spawned.
    if (!o.spawned_) break;
    if (b && b->IsAlive()) b->Spawned();
  }
}

void NetworkRunner::DespawnLocal(NetworkObject& o, bool release, bool beingDestroyed) {
  // Makes a repeated despawn do nothing, as when OnDestroy follows a despawn by the runner.
  if (!o.spawned_) return;
  BusyScope busy(*this);
  // Read once before the hooks run, so every behaviour is told the same answer.
  const bool hasState = o.HasStateAuthority();
  const std::vector<NetworkBehaviour*> behaviours = o.behaviours_;
  for (NetworkBehaviour* b : behaviours)
    if (b && b->IsAlive()) b->Despawned(*this, hasState);
  // Cleared only after the hooks, so Runner and FindObject still work for the object while
  // Despawned runs.
  o.spawned_ = false;
  objects_.erase(o.id_.raw);
  link_.Forget(o.id_.raw);
  if (visitingSpawnOrder_ > 0) {
    // A visit is in progress, so the entry is blanked in place; erasing it would shift the next
    // object into this index and the visit would skip it.
    for (Ref<NetworkObject>& r : spawnOrder_)
      if (r.Get() == &o) r = {};
  } else {
    std::erase_if(spawnOrder_, [&](const Ref<NetworkObject>& r) { return r.Get() == &o || !r; });
  }
  std::erase_if(playerObjects_, [&](const auto& entry) { return entry.second.Get() == &o; });
  // Scene objects belong to their scene and are never handed to the provider. Others are, if the
  // caller asks, with a flag that says whether the engine is already destroying them.
  if (!o.sceneObject_ && release) Provider().ReleaseInstance(*this, ReleaseContext{&o, o.templateId_, beingDestroyed});
}

void NetworkRunner::ForgetDestroyed(NetworkObject& o) {
  // Other peers are told only of an object they know and this peer controls. A spawn that is still
  // queued needs no message, because SendStateAndOutbox drops it when the object is gone.
  if (o.HasStateAuthority() && o.announced_ && state_ == State::Running)
    outbox_.push_back({DespawnMsg{kNoPlayer, o.id_.raw}, {}});
  DespawnLocal(o, !o.sceneObject_, true);
}

bool NetworkRunner::ReadState(NetworkObject& o, const std::vector<uint8_t>& state) {
  FieldSet fields;
  if (!DecodeFields(state, fields)) return false;
  std::vector<NetworkedBase*> properties;
  for (NetworkBehaviour* b : o.behaviours_) properties.insert(properties.end(), b->properties_.begin(), b->properties_.end());
  // Tests only the last slot, so fields must come in rising slot order for this to cover them all.
  // With 5 properties, a last slot of 4 passes and 5 is refused.
  if (!fields.empty() && fields.back().slot >= properties.size()) return false;
  // Kept to undo a partial read, as fields are read straight into the live properties.
  const FieldSet before = AllFields(o);
  for (const Field& f : fields) {
    ByteReader reader(f.bytes);
    properties[f.slot]->Read(reader);
    // A field has to be read without error and to its last byte; leftover bytes mean it was
    // written for another type of property.
    if (reader.ok() && reader.AtEnd()) continue;
    // A state that does not fit this object's properties changes nothing.
    for (const Field& b : before) {
      ByteReader restore(b.bytes);
      properties[b.slot]->Read(restore);
    }
    return false;
  }
  if (o.receivedFields_.size() < properties.size()) o.receivedFields_.resize(properties.size());
  // Stored only after every field was read, so RestoreProxies never brings back values from a
  // refused state. Slots missing from this update keep their earlier bytes.
  for (const Field& f : fields) o.receivedFields_[f.slot] = f.bytes;
  return true;
}

void NetworkRunner::RestoreProxies() {
  for (const auto& ref : spawnOrder_) {
    NetworkObject* o = ref.Get();
    if (!o || !o->spawned_ || o->HasStateAuthority() || o->receivedFields_.empty()) continue;
    size_t slot = 0;
    for (NetworkBehaviour* b : o->behaviours_)
      for (NetworkedBase* p : b->properties_) {
        const std::vector<uint8_t>& received = o->receivedFields_[slot++];
        // Nothing has been received for this slot yet, so its local value stands.
        if (received.empty()) continue;
        // Read is skipped when the value is unchanged, so only a property that was written locally
        // is set again.
        if (p->Encoded() == received) continue;
        ByteReader reader(received);
        p->Read(reader);
      }
  }
}

NetworkObject* NetworkRunner::Spawn(const Template& source, Vector3 position, Quaternion rotation, PlayerRef inputAuthority) {
  // Turns the template into the numeric id that goes on the wire, as other peers look the template
  // up by it.
  const uint32_t id = NetworkSettings::Current().templates.Register(source);
  return Spawn(id, position, rotation, inputAuthority);
}

NetworkObject* NetworkRunner::Spawn(uint32_t templateId, Vector3 position, Quaternion rotation, PlayerRef inputAuthority) {
  if (!IsRunning()) {
    Log::Warning("Spawn: the runner is not running");
    return nullptr;
  }
  // The local number fills the low 16 bits of the id; one more step would carry into the spawner
  // index above it and could collide with another peer's ids.
  if (nextLocalObject_ == 0xFFFF) {
    Log::Error("Spawn: this peer has used all of its object ids");
    return nullptr;
  }
  GameObject* instance = nullptr;
  const AcquireResult result = Provider().AcquireTemplateInstance(*this, AcquireContext{templateId, true, false}, instance);
  // A Retry counts as a failure here, unlike in ApplySpawn: the caller expects an object now, and
  // there is no queued message to try again with.
  if (result != AcquireResult::Success || !instance) {
    Log::Warning("Spawn: no instance of template " + std::to_string(templateId));
    return nullptr;
  }
  NetworkObject* o = instance->GetComponent<NetworkObject>();
  if (!o) {
    Log::Error("Spawn: template " + std::to_string(templateId) + " has no network object");
    Object::Destroy(instance);
    return nullptr;
  }
  instance->transform().SetPosition(position);
  instance->transform().SetRotation(rotation);
  // The spawner index in the high half keeps ids of different peers apart without asking the
  // service: index 3 with the counter at 4 gives 0x30005. The counter moves only here, so failed
  // attempts use up no id.
  const NetworkId id{(static_cast<uint32_t>(spawnerIndex_) << 16) | ++nextLocalObject_};
  SetUpObject(*o, id, localPlayer_, inputAuthority, templateId, false);
  SpawnMsg spawn;
  spawn.objectId = id.raw;
  spawn.templateId = templateId;
  spawn.inputAuthority = static_cast<PlayerId>(inputAuthority.playerId);
  // Queued before the Spawned hooks run, so calls or despawns they issue stand behind the spawn in
  // outbox_ and reach others in that order.
  outbox_.push_back({spawn, Ref<NetworkObject>(o)});
  FinishSpawn(*o);
  // A Spawned hook may have despawned the object at once; the caller then gets null and not an
  // instance already given back.
  return o->spawned_ ? o : nullptr;
}

void NetworkRunner::Despawn(NetworkObject* o) {
  if (!o || !o->spawned_ || o->runner_.Get() != this) return;
  if (!o->HasStateAuthority()) {
    Log::Warning("Despawn: only the state authority may despawn object " + std::to_string(o->id_.raw));
    return;
  }
  if (o->announced_) {
    outbox_.push_back({DespawnMsg{kNoPlayer, o->id_.raw}, {}});
  } else {
    // Other peers have not heard of this object, so its queued spawn is withdrawn and no despawn
    // is needed.
    std::erase_if(outbox_, [&](const Outgoing& out) { return out.spawnOf.Get() == o; });
  }
  DespawnLocal(*o, true);
}

void NetworkRunner::QueueCall(RemoteCallMsg call) {
  // Outside Running the call is dropped silently; it is not kept for later.
  if (state_ == State::Running) outbox_.push_back({std::move(call), {}});
}

void NetworkRunner::RunLocalCall(const std::function<void()>& body) {
  // The scope makes a Shutdown requested inside the body wait until the body has returned.
  BusyScope busy(*this);
  body();
}

NetworkObject* NetworkRunner::FindObject(NetworkId id) const {
  auto it = objects_.find(id.raw);
  if (it == objects_.end()) return nullptr;
  NetworkObject* o = it->second.Get();
  return o && o->spawned_ ? o : nullptr;
}

NetworkBehaviour* NetworkRunner::FindBehaviour(NetworkBehaviourId id) const {
  NetworkObject* o = FindObject(id.object);
  // The index may come from another peer, so negative and too large values give null, the same as
  // an unknown object.
  if (!o || id.behaviour < 0 || static_cast<size_t>(id.behaviour) >= o->behaviours_.size()) return nullptr;
  NetworkBehaviour* b = o->behaviours_[id.behaviour];
  return b && b->IsAlive() ? b : nullptr;
}

void NetworkRunner::SetPlayerObject(PlayerRef player, NetworkObject* object) {
  // Kept on this peer only; no message is sent. Passing null removes the entry, and DespawnLocal
  // removes it when the object goes.
  if (object) playerObjects_[player.playerId] = Ref<NetworkObject>(object);
  else playerObjects_.erase(player.playerId);
}

NetworkObject* NetworkRunner::GetPlayerObject(PlayerRef player) const {
  auto it = playerObjects_.find(player.playerId);
  if (it == playerObjects_.end()) return nullptr;
  NetworkObject* o = it->second.Get();
  return o && o->spawned_ ? o : nullptr;
}

std::vector<PlayerRef> NetworkRunner::ActivePlayers() const { return IsRunning() ? players_ : std::vector<PlayerRef>{}; }

void NetworkRunner::SetSessionOpen(bool open) {
  if (!IsMasterClient()) return Log::Warning("SetSessionOpen: only the master client may change the session");
  session_.isOpen = open;
  // Sent at once and not through outbox_. The message carries both flags, so the one not being
  // changed goes out with its current value.
  client_->Send(Channel::Reliable, SetSessionFlagsMsg{session_.isOpen, session_.isVisible});
}

void NetworkRunner::SetSessionVisible(bool visible) {
  if (!IsMasterClient()) return Log::Warning("SetSessionVisible: only the master client may change the session");
  session_.isVisible = visible;
  client_->Send(Channel::Reliable, SetSessionFlagsMsg{session_.isOpen, session_.isVisible});
}

// --- scenes -----------------------------------------------------------------------------------

bool NetworkRunner::LoadScene(int buildIndex) {
  if (!IsMasterClient()) {
    Log::Warning("LoadScene: only the master client loads session scenes");
    return false;
  }
  // The upper bound keeps the index within the 15 bits it has in a scene object's id; an empty
  // name means the build has no such scene.
  if (buildIndex < 0 || buildIndex > 0x7FFF || world().scenes().NameOfBuildIndex(buildIndex).empty()) {
    Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  // The master queues the command for the others and loads the scene itself without waiting for an
  // answer.
  outbox_.push_back({SceneCommandMsg{kNoPlayer, true, buildIndex}, {}});
  LoadSceneLocal(buildIndex);
  return true;
}

bool NetworkRunner::UnloadScene(int buildIndex) {
  if (!IsMasterClient()) {
    Log::Warning("UnloadScene: only the master client unloads session scenes");
    return false;
  }
  if (buildIndex < 0 || buildIndex > 0x7FFF) return false;
  outbox_.push_back({SceneCommandMsg{kNoPlayer, false, buildIndex}, {}});
  UnloadSceneLocal(buildIndex);
  return true;
}

void NetworkRunner::LoadSceneLocal(int buildIndex) {
  auto op = world().scenes().LoadSceneAsync(buildIndex, LoadSceneMode::Additive);
  if (!op) return;  // the scene manager logged the unknown scene
  // Raised before any callback, so the inbox is held from the moment the load is under way. It is
  // lowered first thing on completion, even after shutdown, so the count stays balanced.
  ++sceneOperations_;
  for (auto* c : Callbacks()) c->OnSceneLoadStart(*this);
  op->completed.Subscribe(this, [this, buildIndex](AsyncOperation& done) {
    --sceneOperations_;
    if (state_ == State::ShutDown) return;
    if (buildIndex == sessionSceneIndex_) sessionScene_ = Ref<Scene>(done.scene());
    // Objects are registered before OnSceneLoadDone, so that callback can already find and use
    // them.
    RegisterSceneObjects(done.scene(), buildIndex);
    for (auto* c : Callbacks()) c->OnSceneLoadDone(*this);
  });
}

void NetworkRunner::UnloadSceneLocal(int buildIndex) {
  ForEachSpawnedObject([&](NetworkObject& o) {
    // Despawned before the scene unloads, so the hooks run on whole objects, and OnDestroy later
    // finds them not spawned and reports nothing. No release is asked for, as the scene destroys
    // them.
    if (o.sceneObject_ && SceneOf(o.id_) == buildIndex) DespawnLocal(o, false);
  });
  if (Scene* scene = world().scenes().GetSceneByBuildIndex(buildIndex)) world().scenes().UnloadSceneAsync(scene);
}

void NetworkRunner::RegisterSceneObjects(Scene* scene, int buildIndex) {
  if (!scene) return;
  std::vector<NetworkObject*> found;
  for (GameObject* root : scene->GetRootGameObjects())
    for (NetworkObject* o : root->GetComponentsInChildren<NetworkObject>(true)) found.push_back(o);
  // Hierarchy order is the same on every peer, so the index gives every copy the same id.
  for (size_t i = 0; i < found.size() && i < 0x10000; ++i) {
    // The low 16 bits hold the index, which is why the loops stop at 0x10000. Build index 5 and
    // the third object give 0x00050002 plus the scene bit.
    const NetworkId id{kSceneObjectBit | (static_cast<uint32_t>(buildIndex) << 16) | static_cast<uint32_t>(i)};
    SetUpObject(*found[i], id, masterPlayer_, PlayerRef::None(), 0, true);
    // Every peer makes these objects from its own copy of the scene, so no spawn message is needed
    // and updates may start at once.
    found[i]->announced_ = true;
  }
  // A second loop, so all objects of the scene are registered before the first Spawned hook runs
  // and hooks can look up their neighbours.
  for (size_t i = 0; i < found.size() && i < 0x10000; ++i) FinishSpawn(*found[i]);
  RetryHeldCalls();
}

void NetworkRunner::MakeDontDestroyOnLoad(GameObject& object) { world().scenes().DontDestroyOnLoad(object); }

void NetworkRunner::MoveToRunnerScene(GameObject& object) {
  // Only objects without a parent are moved, since a child belongs to its parent's scene; before
  // the session scene has loaded, nothing happens.
  if (Scene* scene = sessionScene_.Get(); scene && !object.parent()) world().scenes().MoveGameObjectToScene(object, *scene);
}

// --- callbacks --------------------------------------------------------------------------------

void NetworkRunner::AddCallbacks(INetworkRunnerCallbacks* callbacks) {
  if (callbacks) extraCallbacks_.push_back(Ref<INetworkRunnerCallbacks>(callbacks));
}

void NetworkRunner::RemoveCallbacks(INetworkRunnerCallbacks* callbacks) {
  // Also clears out references whose target is gone.
  std::erase_if(extraCallbacks_, [&](const auto& r) { return r.Get() == callbacks || !r; });
}

std::vector<INetworkRunnerCallbacks*> NetworkRunner::Callbacks() const {
  // Builds a new list on each call, so a callback may add or remove callbacks while the caller
  // walks it. Components on the runner's game object come first, and one that was also added by
  // hand is listed once.
  std::vector<INetworkRunnerCallbacks*> all = gameObject().GetComponents<INetworkRunnerCallbacks>();
  for (const auto& r : extraCallbacks_)
    if (auto* c = r.Get(); c && std::find(all.begin(), all.end(), c) == all.end()) all.push_back(c);
  return all;
}

INetworkObjectProvider& NetworkRunner::Provider() {
  // Looked up on each use, so a provider component added later takes over from the default one.
  if (auto* p = gameObject().GetComponent<INetworkObjectProvider>()) return *p;
  return *defaultProvider_;
}

}  // namespace engine::net
