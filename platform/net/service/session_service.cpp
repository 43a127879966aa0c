#include "platform/net/service/session_service.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/engine/base/log.h"
#include "platform/net/client/session_names.h"
#include "platform/net/wire/codec.h"
#include "platform/net/wire/field_set.h"
#include "platform/net/wire/network_text.h"

namespace engine::net {
namespace {

// How often quiet peers are checked for resends and owed acks: well inside one send interval.
constexpr double kQuietCheckSeconds = 1.0 / 120.0;

std::string PartitionKey(const std::string& region, const std::string& appVersion) {
  return region + "|" + appVersion;  // regions never contain '|', so keys cannot collide
}

bool PropertiesMatch(const std::vector<SessionProperty>& wanted, const std::vector<SessionProperty>& have) {
  for (const auto& w : wanted) {
    auto it = std::find_if(have.begin(), have.end(), [&](const SessionProperty& h) { return h.key == w.key; });
    if (it == have.end() || it->value != w.value) return false;
  }
  return true;
}

bool IsSceneObject(ObjectId id) { return (id & kSceneObjectBit) != 0; }
int32_t SceneOf(ObjectId id) { return static_cast<int32_t>((id >> 16) & 0x7FFF); }

// Spawner indices fill the upper 16 bits of spawned ids below the scene-object bit.
constexpr uint16_t kMaxSpawnerIndex = 0x7FFF;

// A few players' ids in ascending order stand in for a set: inserting allocates nothing once the
// list has grown.
void InsertSorted(std::vector<PlayerId>& ids, PlayerId id) {
  auto it = std::lower_bound(ids.begin(), ids.end(), id);
  if (it == ids.end() || *it != id) ids.insert(it, id);
}
void EraseSorted(std::vector<PlayerId>& ids, PlayerId id) {
  auto it = std::lower_bound(ids.begin(), ids.end(), id);
  if (it != ids.end() && *it == id) ids.erase(it);
}
bool ContainsSorted(const std::vector<PlayerId>& ids, PlayerId id) {
  return std::binary_search(ids.begin(), ids.end(), id);
}

}  // namespace

SessionService::SessionService(Transport& transport, const engine::Clock& clock, ServiceLimits limits,
                               uint64_t nameSeed, ServiceThread thread)
    : transport_(transport),
      clock_(clock),
      limits_(limits),
      thread_(thread),
      // Threads draw different names, so a generated name is unique across the process too.
      nameRng_(nameSeed ^ (0x9E3779B97F4A7C15ull * thread.index)),
      silentCheckAt_(std::numeric_limits<double>::infinity()) {}

SessionService::~SessionService() = default;

size_t SessionService::sessionCount() const {
  size_t n = 0;
  for (const auto& [key, partition] : partitions_) n += partition.sessions.size();
  return n;
}

double SessionService::SessionTime(const Session& session) const { return clock_.Now() - session.createdAt; }

void SessionService::Step() {
  events_.clear();
  transport_.Poll(events_);
  const double now = clock_.Now();
  for (auto& event : events_) {
    switch (event.kind) {
      case TransportEvent::Kind::Connected:
        if (peers_.size() >= limits_.maxPeers) {
          transport_.Disconnect(event.peer);
          break;
        }
        peers_[event.peer] = Peer{now, now, 0, 0, {}, false, nullptr, kNoPlayer, {}, {}, false, 0};
        silentCheckAt_ = std::min(silentCheckAt_, now + limits_.peerTimeoutSeconds);
        break;
      case TransportEvent::Kind::Disconnected: {
        auto it = peers_.find(event.peer);
        if (it == peers_.end()) break;
        Log::Info("peer " + std::to_string(event.peer) +
                  (event.cause == DisconnectCause::Timeout ? " timed out" : " closed the connection"));
        Leave(event.peer, it->second);
        peers_.erase(it);
        break;
      }
      case TransportEvent::Kind::Received: OnReceived(event.peer, event.channel, event.data); break;
    }
  }
  if (now >= silentCheckAt_) LeaveSilentPeers(now);
  SendPendingState();
  FlushLists();
  transport_.Flush();  // answers leave now, not a loop turn later
}

void SessionService::LeaveSilentPeers(double now) {
  // Silent peers have left: a crashed game or a lost network looks like this. Hearing from a peer
  // only moves its own deadline later, so the earliest deadline found here stays a safe next check.
  std::vector<PeerId> silent;
  double next = std::numeric_limits<double>::infinity();
  for (const auto& [id, peer] : peers_) {
    if (now - peer.lastHeard > limits_.peerTimeoutSeconds)
      silent.push_back(id);
    else
      next = std::min(next, peer.lastHeard + limits_.peerTimeoutSeconds);
  }
  // Strictly after the deadline: a peer times out once silent for longer than the limit.
  silentCheckAt_ = std::nextafter(next, std::numeric_limits<double>::infinity());
  for (PeerId id : silent) {
    Log::Info("peer " + std::to_string(id) + " timed out");
    Leave(id, peers_[id]);
    peers_.erase(id);
    transport_.Disconnect(id);
  }
}

void SessionService::OnReceived(PeerId id, Channel channel, std::span<const uint8_t> data) {
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  Peer& peer = it->second;
  ++stats_.messagesIn;
  stats_.bytesIn += data.size();
  const double now = clock_.Now();
  peer.lastHeard = now;
  if (now - peer.windowStart >= 1.0) {
    peer.windowStart = now;
    peer.windowCount = 0;
    peer.windowBytes = 0;
  }
  if (++peer.windowCount > limits_.maxMessagesPerSecond) return Drop(id, "message rate");
  peer.windowBytes += data.size();
  if (peer.windowBytes > limits_.maxBytesPerSecond) return Drop(id, "byte rate");
  if (data.size() > limits_.maxMessageBytes) return Drop(id, "oversized message");
  const DecodeError error = DecodeInto(data, inbound_);
  if (error == DecodeError::WrongVersion) {
    Refuse(id, ShutdownReason::IncompatibleVersion);
    Leave(id, peer);
    peers_.erase(id);
    transport_.Disconnect(id);
    return;
  }
  if (error != DecodeError::None) return Drop(id, DecodeErrorName(error));
  Handle(id, peer, channel, inbound_);
}

void SessionService::Handle(PeerId id, Peer& peer, Channel /*channel*/, Message& message) {
  if (auto* m = std::get_if<PingMsg>(&message)) {
    Send(id, Channel::Unreliable,
         PongMsg{m->sequence, m->clientTime, peer.session ? SessionTime(*peer.session) : 0.0});
    return;
  }
  if (auto* m = std::get_if<JoinLobbyMsg>(&message)) {
    if (peer.session) return Drop(id, "lobby join inside a session");
    return HandleJoinLobby(id, peer, *m);
  }
  if (auto* m = std::get_if<StartSessionMsg>(&message)) {
    if (peer.session) return Drop(id, "second session start");
    return HandleStart(id, peer, *m);
  }
  if (!peer.session) {
    // Everything below belongs to a session; outside one it is a protocol breach.
    return Drop(id, "session message outside a session");
  }
  if (std::holds_alternative<LeaveSessionMsg>(message)) {
    Leave(id, peer);
    return;
  }
  if (auto* m = std::get_if<SetSessionFlagsMsg>(&message)) return HandleFlags(peer, *m);
  if (std::holds_alternative<SpawnMsg>(message)) return HandleSpawn(peer, message);
  if (std::holds_alternative<DespawnMsg>(message)) return HandleDespawn(peer, message);
  if (auto* m = std::get_if<StateUpdateMsg>(&message)) return HandleState(peer, *m);
  if (std::holds_alternative<RemoteCallMsg>(message)) return HandleCall(peer, message);
  if (std::holds_alternative<SceneCommandMsg>(message)) return HandleScene(peer, message);
  Drop(id, "service message sent by a client");
}

void SessionService::HandleJoinLobby(PeerId id, Peer& peer, const JoinLobbyMsg& m) {
  if (!IsKnownRegion(m.region)) return Refuse(id, ShutdownReason::InvalidArguments);
  const std::string key = PartitionKey(m.region, m.appVersion);
  if (peer.inLobby) partitions_[peer.partition].lobby.erase(id);
  peer.partition = key;
  peer.inLobby = true;
  Partition& partition = partitions_[key];
  partition.lobby.insert(id);
  SendBytes(id, Channel::Reliable, EncodeList(key, partition));
}

void SessionService::HandleStart(PeerId id, Peer& peer, const StartSessionMsg& m) {
  if (!IsKnownRegion(m.region) || m.maxPlayers < 1 || m.maxPlayers > kMaxPlayersPerSession || m.tickRate < 1 ||
      m.tickRate > 240 || m.sceneIndex < -1 || m.sceneIndex > 0x7FFF)
    return Refuse(id, ShutdownReason::InvalidArguments);
  const std::string key = PartitionKey(m.region, m.appVersion);
  Partition& partition = partitions_[key];
  const std::string name = SanitizeSessionName(m.sessionName);
  // A name of nothing but spaces, controls or stray bytes must not matchmake into a stranger's session.
  if (name.empty() && !m.sessionName.empty()) return Refuse(id, ShutdownReason::InvalidArguments);
  Session* target = nullptr;
  std::string placed = name;  // the name a new session gets
  if (!name.empty()) {
    for (auto& s : partition.sessions)
      if (s->summary.name == name) target = s.get();
    if (target) {
      if (!target->summary.open) return Refuse(id, ShutdownReason::GameClosed);
      if (target->members.size() >= target->summary.maxPlayers) return Refuse(id, ShutdownReason::GameIsFull);
    }
  } else {
    for (auto& s : partition.sessions) {
      const SessionSummary& sum = s->summary;
      if (sum.open && sum.visible && s->members.size() < sum.maxPlayers && PropertiesMatch(m.properties, sum.properties)) {
        target = s.get();
        break;
      }
    }
  }
  if (!target && RedirectStart(id, key, partition, m, placed)) return;
  if (!target && m.joinOnly) return Refuse(id, ShutdownReason::GameNotFound);
  if (!target) {
    if (sessionCount() >= limits_.maxSessions) return Refuse(id, ShutdownReason::Error);
    target = CreateSession(partition, key, m, placed.empty() ? GenerateName(partition) : placed);
  }
  const std::optional<uint16_t> spawner = TakeSpawner(*target);
  if (!spawner) return Refuse(id, ShutdownReason::GameIsFull);
  if (peer.inLobby) {
    partitions_[peer.partition].lobby.erase(id);
    peer.inLobby = false;
  }
  peer.partition = key;
  Join(id, peer, *target, *spawner);
}

bool SessionService::RedirectStart(PeerId id, const std::string& key, const Partition& partition,
                                   const StartSessionMsg& m, std::string& name) {
  SessionDirectory* directory = thread_.directory;
  if (!directory || directory->threadCount() < 2) return false;
  const auto sendTo = [&](size_t thread, const std::string& session) {
    Send(id, Channel::Reliable, RedirectMsg{directory->PortOf(thread), session});
    return true;
  };
  // Matchmaking: an open session on another thread, in list order.
  if (name.empty()) {
    std::vector<SessionDirectory::Entry> others = directory->Others(thread_.index, key);
    std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    for (const auto& e : others) {
      const SessionSummary& sum = e.summary;
      if (sum.open && sum.playerCount < sum.maxPlayers && PropertiesMatch(m.properties, sum.properties))
        return sendTo(e.thread, sum.name);
    }
    if (m.joinOnly) return false;
    name = GenerateName(partition);
  }
  // Every session lives on the thread its name hashes to, so a named start needs no search.
  const size_t home = directory->HomeOf(name);
  return home != thread_.index && sendTo(home, name);
}

std::optional<uint16_t> SessionService::TakeSpawner(Session& session) {
  if (session.nextSpawner <= kMaxSpawnerIndex) return session.nextSpawner++;
  // All spent: reuse the index released longest ago whose range holds no live object (a departed
  // master's objects keep theirs), so a reused id is never live and is tens of thousands of joins old.
  for (size_t tries = session.releasedSpawners.size(); tries > 0; --tries) {
    const uint16_t index = session.releasedSpawners.front();
    session.releasedSpawners.pop_front();
    const ObjectId first = ObjectId(index) << 16;
    auto live = session.objects.lower_bound(first);
    if (live == session.objects.end() || live->first > (first | 0xFFFFu)) return index;
    session.releasedSpawners.push_back(index);
  }
  return std::nullopt;
}

SessionService::Session* SessionService::CreateSession(Partition& partition, const std::string& key,
                                                       const StartSessionMsg& m, std::string name) {
  auto session = std::make_unique<Session>();
  session->partition = key;
  session->summary.name = std::move(name);
  session->summary.maxPlayers = m.maxPlayers;
  session->summary.open = m.open;
  session->summary.visible = m.visible;
  // The creator's properties are kept; a duplicate key keeps its first value.
  for (const auto& p : m.properties) {
    std::string key = CleanNetworkText(p.key);
    CutToBytes(key, kMaxPropertyKeyBytes);
    const bool seen = std::any_of(session->summary.properties.begin(), session->summary.properties.end(),
                                  [&](const SessionProperty& q) { return q.key == key; });
    if (!seen) session->summary.properties.push_back({key, p.value});
  }
  session->tickRate = m.tickRate;
  session->createdAt = clock_.Now();
  if (thread_.directory) session->listOrder = thread_.directory->TakeOrder();
  if (m.sceneIndex >= 0) session->scenes.push_back(m.sceneIndex);
  Session* raw = session.get();
  partition.sessions.push_back(std::move(session));
  partition.listDirty = true;
  Log::Info("session '" + raw->summary.name + "' created");
  return raw;
}

std::string SessionService::GenerateName(const Partition& partition) {
  for (;;) {
    nameRng_ = nameRng_ * 6364136223846793005ull + 1442695040888963407ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(nameRng_));
    const std::string name = text;
    const bool taken = std::any_of(partition.sessions.begin(), partition.sessions.end(),
                                   [&](const auto& s) { return s->summary.name == name; });
    if (!taken) return name;
  }
}

void SessionService::Join(PeerId id, Peer& peer, Session& session, uint16_t spawner) {
  PlayerId player = 1;
  while (session.members.count(player)) ++player;  // lowest free id
  session.members[player] = id;
  session.spawners[player] = spawner;
  if (session.master == kNoPlayer) session.master = player;
  session.summary.playerCount = static_cast<uint8_t>(session.members.size());
  peer.session = &session;
  peer.player = player;
  partitions_[session.partition].listDirty = true;

  SessionJoinedMsg joined;
  joined.session = session.summary;
  joined.localPlayer = player;
  joined.masterPlayer = session.master;
  joined.spawnerIndex = session.spawners[player];
  joined.tickRate = session.tickRate;
  joined.sessionTime = SessionTime(session);
  for (const auto& [p, peerId] : session.members) joined.players.push_back(p);
  joined.scenes = session.scenes;
  Send(id, Channel::Reliable, joined);
  SendSnapshot(id, session);
  SendToMembers(session, player, Channel::Reliable, PlayerJoinedMsg{player, session.summary.playerCount});
}

void SessionService::SendSnapshot(PeerId id, const Session& session) {
  DeltaLink& link = peers_[id].link;
  std::vector<std::pair<ObjectId, const ObjectRecord*>> ordered;
  for (const auto& [objectId, record] : session.objects) ordered.emplace_back(objectId, &record);
  std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.second->order < b.second->order; });
  for (const auto& [objectId, record] : ordered) {
    // The snapshot carries whole states reliably: later deltas start from them.
    link.Introduce(objectId, record->state.version());
    if (IsSceneObject(objectId)) {
      if (record->despawned) {
        Send(id, Channel::Reliable, DespawnMsg{record->stateAuthority, objectId});
      } else if (record->hasState) {
        StateUpdateMsg update{record->stateAuthority, record->stateTick,
                              {ObjectState{objectId, EncodeFields(record->state.fields())}}};
        const uint32_t sequence = link.NextSequence();
        update.sequence = static_cast<uint16_t>(sequence);
        update.ack = link.Ack();
        update.ackBits = link.AckBits();
        link.Sent(sequence, true, {{objectId, record->state.version()}});
        Send(id, Channel::Reliable, update);
      }
      continue;
    }
    SpawnMsg spawn;
    spawn.sender = record->stateAuthority;
    spawn.objectId = objectId;
    spawn.templateId = record->templateId;
    spawn.inputAuthority = record->inputAuthority;
    spawn.tick = record->stateTick;
    spawn.position = record->position;
    spawn.rotation = record->rotation;
    spawn.state = EncodeFields(record->state.fields());
    Send(id, Channel::Reliable, spawn);
  }
  Send(id, Channel::Reliable, SnapshotDoneMsg{});
}

void SessionService::Leave(PeerId id, Peer& peer) {
  if (peer.inLobby) {
    auto it = partitions_.find(peer.partition);
    if (it != partitions_.end()) it->second.lobby.erase(id);
    peer.inLobby = false;
  }
  Session* session = peer.session;
  if (!session) return;
  const PlayerId player = peer.player;
  peer.session = nullptr;
  peer.player = kNoPlayer;
  session->members.erase(player);
  session->releasedSpawners.push_back(session->spawners[player]);
  session->spawners.erase(player);
  session->summary.playerCount = static_cast<uint8_t>(session->members.size());
  Partition& partition = partitions_[session->partition];
  partition.listDirty = true;
  if (session->members.empty()) {
    Log::Info("session '" + session->summary.name + "' closed");
    std::erase_if(partition.sessions, [&](const auto& s) { return s.get() == session; });
    return;
  }
  const bool wasMaster = session->master == player;
  if (wasMaster) session->master = session->members.begin()->first;  // the lowest remaining id
  // Count first, then migration, then player-left: the same order on every peer.
  for (auto it = session->objects.begin(); it != session->objects.end();) {
    if (it->second.stateAuthority != player) {
      ++it;
    } else if (wasMaster) {
      it->second.stateAuthority = session->master;
      it->second.authorityMoved = true;
      ++it;
    } else {
      for (const auto& [member, memberPeer] : session->members) peers_[memberPeer].link.Forget(it->first);
      it = session->objects.erase(it);
    }
  }
  for (const auto& [member, memberPeer] : session->members) EraseSorted(peers_[memberPeer].stateFrom, player);
  if (wasMaster) session->owned[session->master] += session->owned[player];
  session->owned.erase(player);
  SendToMembers(*session, kNoPlayer, Channel::Reliable,
                PlayerLeftMsg{player, session->master, session->summary.playerCount});
}

void SessionService::Drop(PeerId id, const char* why) {
  Log::Warning("dropped peer " + std::to_string(id) + ": " + why);
  ++stats_.peersDropped;
  auto it = peers_.find(id);
  if (it != peers_.end()) {
    Leave(id, it->second);
    peers_.erase(it);
  }
  transport_.Disconnect(id);
}

void SessionService::Refuse(PeerId id, ShutdownReason reason) { Send(id, Channel::Reliable, RefusedMsg{reason}); }

SessionService::ObjectRecord* SessionService::FindWritable(Session& session, PlayerId sender, ObjectId id) {
  auto it = session.objects.find(id);
  if (it == session.objects.end()) {
    // Scene objects exist on every peer without a spawn; the master owns those of loaded scenes.
    if (!IsSceneObject(id) || sender != session.master) return nullptr;
    if (std::find(session.scenes.begin(), session.scenes.end(), SceneOf(id)) == session.scenes.end()) return nullptr;
    // Scene objects count against the master's cap like its spawns: ids alone would be unbounded.
    if (session.owned[sender] >= limits_.maxObjectsPerPlayer) return nullptr;
    ++session.owned[sender];
    ObjectRecord& record = session.objects[id];
    record.stateAuthority = session.master;
    record.order = session.nextOrder++;
    return &record;
  }
  if (it->second.stateAuthority != sender || it->second.despawned) return nullptr;
  return &it->second;
}

void SessionService::HandleFlags(Peer& peer, const SetSessionFlagsMsg& m) {
  Session& session = *peer.session;
  if (peer.player != session.master) {
    ++stats_.writesRefused;
    return;
  }
  session.summary.open = m.open;
  session.summary.visible = m.visible;
  partitions_[session.partition].listDirty = true;
  SendToMembers(session, kNoPlayer, Channel::Reliable, SessionFlagsMsg{m.open, m.visible});
}

void SessionService::HandleSpawn(Peer& peer, Message& message) {
  SpawnMsg& m = std::get<SpawnMsg>(message);
  Session& session = *peer.session;
  const PlayerId sender = peer.player;
  size_t& owned = session.owned[sender];
  const bool ownRange = !IsSceneObject(m.objectId) && (m.objectId >> 16) == session.spawners[sender];
  const bool validInput = m.inputAuthority == kNoPlayer || session.members.count(m.inputAuthority);
  if (!ownRange || session.objects.count(m.objectId) || owned >= limits_.maxObjectsPerPlayer || !validInput ||
      !DecodeFields(m.state, fieldViews_)) {
    ++stats_.writesRefused;
    return;
  }
  ++owned;
  ObjectRecord& record = session.objects[m.objectId];
  record.templateId = m.templateId;
  record.stateAuthority = sender;
  record.inputAuthority = m.inputAuthority;
  record.position = m.position;
  record.rotation = m.rotation;
  record.spawnTick = m.tick;
  record.stateTick = m.tick;
  record.hasState = true;
  record.state.Apply(fieldViews_, kMaxStateBytes);  // a decoded blob is within the limit
  record.order = session.nextOrder++;
  m.sender = sender;
  FlushStateBefore(session, sender);
  SendToMembers(session, sender, Channel::Reliable, message);
  for (const auto& [member, memberPeer] : session.members)
    if (member != sender) peers_[memberPeer].link.Introduce(m.objectId, record.state.version());
}

void SessionService::HandleDespawn(Peer& peer, Message& message) {
  DespawnMsg& m = std::get<DespawnMsg>(message);
  Session& session = *peer.session;
  ObjectRecord* record = FindWritable(session, peer.player, m.objectId);
  if (!record) {
    ++stats_.writesRefused;
    return;
  }
  if (IsSceneObject(m.objectId)) {
    record->despawned = true;
  } else {
    --session.owned[peer.player];
    session.objects.erase(m.objectId);
  }
  m.sender = peer.player;
  FlushStateBefore(session, peer.player);
  SendToMembers(session, peer.player, Channel::Reliable, message);
  for (const auto& [member, memberPeer] : session.members) peers_[memberPeer].link.Forget(m.objectId);
}

void SessionService::HandleState(Peer& peer, const StateUpdateMsg& m) {
  Session& session = *peer.session;
  const uint32_t sequence = peer.link.Received(m.sequence, !m.objects.empty());
  peer.link.OnAck(m.ack, m.ackBits);
  bool applied = false;
  for (const auto& object : m.objects) {
    ObjectRecord* record = FindWritable(session, peer.player, object.objectId);
    // A sequence too far behind to place (0) is older than anything applied.
    if (!record || sequence == 0 || !DecodeFields(object.state, fieldViews_)) {
      ++stats_.writesRefused;
      continue;
    }
    // Latest wins: a later message carries every field changed since what the service acked,
    // so one that arrives after it (unreliable packets reorder) has nothing to add. Ordered by
    // sequence, not tick: a peer's tick steps back when it follows the session clock, and a
    // write dropped for that would still be acked, and so never sent again. The sequences of a
    // departed authority say nothing about the new one's.
    if (record->hasState && !record->authorityMoved && sequence <= record->stateSequence) continue;
    if (!record->state.Apply(fieldViews_, kMaxStateBytes)) {
      ++stats_.writesRefused;
      continue;
    }
    record->authorityMoved = false;
    record->stateTick = m.tick;
    record->stateSequence = sequence;
    record->hasState = true;
    applied = true;
  }
  if (!applied) return;
  for (const auto& [member, memberPeer] : session.members) {
    if (member == peer.player) continue;
    Peer& receiver = peers_[memberPeer];
    InsertSorted(receiver.stateFrom, peer.player);
    if (!receiver.hasNews) withNews_.push_back(memberPeer);
    receiver.hasNews = true;
  }
}

void SessionService::SendStateTo(const Session& session, PlayerId to, PlayerId from, Channel channel) {
  auto member = session.members.find(to);
  if (member == session.members.end() || to == from) return;
  const PeerId id = member->second;
  Peer& peer = peers_[id];
  EraseSorted(peer.stateFrom, from);
  StateUpdateMsg& batch = std::get<StateUpdateMsg>(stateBatch_);
  batch.sender = from;
  batch.tick = 0;
  covered_.clear();
  bool unconfirmed = false;
  size_t bytes = 0;
  auto flush = [&] {
    if (batch.objects.empty() && !peer.link.AckOwed()) return;
    const uint32_t sequence = peer.link.NextSequence();
    batch.sequence = static_cast<uint16_t>(sequence);
    batch.ack = peer.link.Ack();
    batch.ackBits = peer.link.AckBits();
    // An object the peer may not have yet (its spawn is on the way) rides behind the spawn.
    const bool reliable = channel == Channel::Reliable || unconfirmed;
    Send(id, reliable ? Channel::Reliable : Channel::Unreliable, stateBatch_);
    peer.link.Sent(sequence, reliable, covered_);
    peer.link.AckSent();
    peer.lastStateSentAt = clock_.Now();
    for (auto& object : batch.objects) spareStates_.push_back(std::move(object.state));
    batch.objects.clear();
    batch.tick = 0;
    covered_.clear();
    unconfirmed = false;
    bytes = 0;
  };
  for (const auto& [objectId, record] : session.objects) {
    if (record.stateAuthority != from || !record.hasState || record.despawned) continue;
    const uint32_t acked = peer.link.AckedVersion(objectId);
    if (record.state.version() <= acked) continue;  // nothing changed since
    batch.objects.push_back({objectId, {}});
    std::vector<uint8_t>& state = batch.objects.back().state;
    if (!spareStates_.empty()) {
      state = std::move(spareStates_.back());
      spareStates_.pop_back();
    }
    record.state.EncodeSince(acked, state);
    bytes += state.size() + 6;
    // Objects unchanged since an earlier tick still stand so at the newest one.
    batch.tick = std::max(batch.tick, record.stateTick);
    covered_.push_back({objectId, record.state.version()});
    unconfirmed = unconfirmed || !peer.link.Confirmed(objectId);
    if (batch.objects.size() >= kMaxObjectsPerUpdate || bytes >= kMaxMessageBytes / 2) flush();
  }
  flush();
}

void SessionService::FlushStateBefore(const Session& session, PlayerId from) {
  for (const auto& [member, id] : session.members)
    if (ContainsSorted(peers_[id].stateFrom, from)) SendStateTo(session, member, from, Channel::Reliable);
}

void SessionService::SendPendingState() {
  const double now = clock_.Now();
  // News goes out this turn, to the peers that have some: a turn costs what arrived, not the
  // number of peers.
  newsTurn_.swap(withNews_);
  withNews_.clear();
  for (PeerId id : newsTurn_) {
    auto it = peers_.find(id);
    if (it == peers_.end()) continue;
    Peer& peer = it->second;
    peer.hasNews = false;
    if (!peer.session) continue;
    senders_ = peer.stateFrom;  // sending takes each one off the peer's list
    for (PlayerId from : senders_) SendStateTo(*peer.session, peer.player, from, Channel::Unreliable);
  }
  // Quiet peers are looked at a few times per send interval, not every turn.
  if (now < quietCheckAt_) return;
  quietCheckAt_ = now + kQuietCheckSeconds;
  for (auto& [id, peer] : peers_) {
    if (!peer.session) continue;
    const Session& session = *peer.session;
    // Quiet for two send intervals (news from the other members would have carried the acks):
    // whatever this peer has not acked goes again (a delta since its acks, so one resend
    // repairs any number of losses), else the acks it is owed.
    const double interval = StateSendIntervalTicks(session.tickRate) / static_cast<double>(session.tickRate);
    if (now - peer.lastStateSentAt < 2 * interval * 0.99) continue;
    senders_.clear();
    for (const auto& [objectId, record] : session.objects)
      if (record.hasState && !record.despawned && record.stateAuthority != peer.player &&
          record.state.version() > peer.link.AckedVersion(objectId))
        InsertSorted(senders_, record.stateAuthority);
    for (PlayerId from : senders_) SendStateTo(session, peer.player, from, Channel::Unreliable);
    if (peer.link.AckOwed()) SendStateTo(session, peer.player, kNoPlayer, Channel::Unreliable);
  }
}

void SessionService::HandleCall(Peer& peer, Message& message) {
  RemoteCallMsg& m = std::get<RemoteCallMsg>(message);
  Session& session = *peer.session;
  auto it = session.objects.find(m.objectId);
  PlayerId stateAuthority = session.master;  // scene objects without state yet
  PlayerId inputAuthority = kNoPlayer;
  if (it != session.objects.end()) {
    stateAuthority = it->second.stateAuthority;
    inputAuthority = it->second.inputAuthority;
  } else if (!IsSceneObject(m.objectId) ||
             std::find(session.scenes.begin(), session.scenes.end(), SceneOf(m.objectId)) == session.scenes.end()) {
    return;  // despawned or unloaded meanwhile: nothing to call
  }
  uint8_t roles = 0;
  if (peer.player == stateAuthority) roles |= kSourceStateAuthority;
  if (peer.player == inputAuthority) roles |= kSourceInputAuthority;
  if (peer.player != stateAuthority && peer.player != inputAuthority) roles |= kSourceProxies;
  // The declared sources are the roles the sender calls in: it must hold every one of them, so a
  // claim of "any" from a proxy ends here and not only at the receivers.
  if ((m.sources & ~roles) != 0) {
    ++stats_.writesRefused;
    return;
  }
  m.sender = peer.player;
  FlushStateBefore(session, peer.player);
  if (m.target == CallTarget::All) {
    SendToMembers(session, peer.player, Channel::Reliable, message);
    return;
  }
  if (stateAuthority == peer.player) return;  // it already ran on the caller
  auto member = session.members.find(stateAuthority);
  if (member != session.members.end()) Send(member->second, Channel::Reliable, message);
}

void SessionService::HandleScene(Peer& peer, Message& message) {
  SceneCommandMsg& m = std::get<SceneCommandMsg>(message);
  Session& session = *peer.session;
  if (peer.player != session.master) {
    ++stats_.writesRefused;
    return;
  }
  auto it = std::find(session.scenes.begin(), session.scenes.end(), m.sceneIndex);
  if (m.load) {
    if (it != session.scenes.end() || session.scenes.size() >= kMaxScenesPerSession) return;
    session.scenes.push_back(m.sceneIndex);
  } else {
    if (it == session.scenes.end()) return;
    session.scenes.erase(it);
    // The unloaded scene's objects are gone on every peer.
    std::erase_if(session.objects, [&](const auto& entry) {
      const bool gone = IsSceneObject(entry.first) && SceneOf(entry.first) == m.sceneIndex;
      if (gone) {
        --session.owned[entry.second.stateAuthority];
        for (const auto& [member, memberPeer] : session.members) peers_[memberPeer].link.Forget(entry.first);
      }
      return gone;
    });
  }
  m.sender = peer.player;
  FlushStateBefore(session, peer.player);
  SendToMembers(session, peer.player, Channel::Reliable, message);
}

std::span<const uint8_t> SessionService::EncodeOrLog(const Message& message) {
  const std::span<const uint8_t> bytes = Encode(message, scratch_);
  if (bytes.empty()) Log::Error("message of type " + std::to_string(int(TypeOf(message))) + " too large to send");
  return bytes;
}

void SessionService::SendBytes(PeerId id, Channel channel, std::span<const uint8_t> bytes) {
  if (!bytes.empty() && transport_.Send(id, channel, bytes)) {
    ++stats_.messagesOut;
    stats_.bytesOut += bytes.size();
  }
}

void SessionService::Send(PeerId id, Channel channel, const Message& message) {
  SendBytes(id, channel, EncodeOrLog(message));
}

void SessionService::SendToMembers(const Session& session, PlayerId except, Channel channel, const Message& message) {
  const std::span<const uint8_t> bytes = EncodeOrLog(message);
  for (const auto& [player, id] : session.members)
    if (player != except) SendBytes(id, channel, bytes);
}

std::vector<SessionDirectory::Entry> SessionService::Listed(const Partition& partition) const {
  std::vector<SessionDirectory::Entry> listed;
  for (const auto& s : partition.sessions)
    if (s->summary.visible) listed.push_back({s->summary, s->listOrder, thread_.index});
  return listed;
}

std::span<const uint8_t> SessionService::EncodeList(const std::string& key, const Partition& partition) {
  // Visible sessions of every service thread in creation order, as many as one message holds.
  std::vector<SessionDirectory::Entry> listed = Listed(partition);
  if (thread_.directory) {
    std::vector<SessionDirectory::Entry> others = thread_.directory->Others(thread_.index, key);
    listed.insert(listed.end(), others.begin(), others.end());
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  }
  SessionListMsg list;
  const size_t empty = Encode(list).size();
  size_t bytes = empty;
  for (const auto& e : listed) {
    if (list.sessions.size() >= kMaxListedSessions) break;
    const size_t more = Encode(SessionListMsg{{e.summary}}).size() - empty;
    if (bytes + more > kMaxMessageBytes) break;
    bytes += more;
    list.sessions.push_back(e.summary);
  }
  return EncodeOrLog(list);
}

void SessionService::FlushLists() {
  for (auto& [key, partition] : partitions_) {
    bool stale = partition.listDirty;
    if (thread_.directory) {
      // Other threads learn of this thread's changes here; this thread learns of theirs by the
      // partition's version.
      if (partition.listDirty) {
        partition.seenVersion = thread_.directory->Publish(thread_.index, key, Listed(partition));
      } else if (!partition.lobby.empty()) {
        const uint64_t version = thread_.directory->Version(key);
        stale = version != partition.seenVersion;
        partition.seenVersion = version;
      }
    }
    partition.listDirty = false;
    if (!stale || partition.lobby.empty()) continue;
    const std::span<const uint8_t> list = EncodeList(key, partition);
    for (PeerId id : partition.lobby) SendBytes(id, Channel::Reliable, list);
  }
  // Partitions nobody uses any more are forgotten.
  std::erase_if(partitions_, [](const auto& entry) { return entry.second.sessions.empty() && entry.second.lobby.empty(); });
}

}  // namespace engine::net
