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

// How often lobbies are looked at for a newer list; the directory rebuilds one at most every
// kListRebuildSeconds, so this only bounds how late a new list goes out.
constexpr double kLobbyCheckSeconds = 0.05;
// A peer is answered at most one lobby list per this long; asking more often gets the list when
// the time is up (and a lobby member hears of every change anyway).
constexpr double kListRequestWindowSeconds = 1.0;

std::string PartitionKey(const std::string& region, const std::string& appVersion) {
  return region + "|" + appVersion;  // regions never contain '|', so keys cannot collide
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
      silentCheckAt_(std::numeric_limits<double>::infinity()) {
  if (!thread_.directory) {
    ownDirectory_ = std::make_unique<SessionDirectory>(std::vector<uint16_t>{0});
    thread_ = {ownDirectory_.get(), 0};
  }
}

SessionService::~SessionService() = default;

double SessionService::NextDeadline() const {
  double next = silentCheckAt_;
  if (!quietChecks_.empty()) next = std::min(next, quietChecks_.top().due);
  if (lobbyCount_ > 0 || !listsOwed_.empty()) next = std::min(next, lobbyCheckAt_);
  return next;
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
        {
          Peer& peer = peers_[event.peer];
          peer.lastHeard = now;
          peer.windowStart = now;
          peer.address = transport_.RemoteAddress(event.peer);
        }
        silentCheckAt_ = std::min(silentCheckAt_, now + limits_.peerTimeoutSeconds);
        break;
      case TransportEvent::Kind::Disconnected: {
        auto it = peers_.find(event.peer);
        if (it == peers_.end()) break;
        if (event.cause == DisconnectCause::Refused) {
          // The transport closed it for what it sent; the service only hears of it.
          Log::Warning("dropped peer " + std::to_string(event.peer) + ": oversized message");
          ++stats_.peersDropped;
        } else {
          Log::Info("peer " + std::to_string(event.peer) +
                    (event.cause == DisconnectCause::Timeout ? " timed out" : " closed the connection"));
        }
        Leave(event.peer, it->second);
        peers_.erase(it);
        break;
      }
      case TransportEvent::Kind::Received: OnReceived(event.peer, event.channel, event.data); break;
    }
  }
  if (now >= silentCheckAt_) LeaveSilentPeers(now);
  SendPendingState();
  FlushLists(now);
  DropUnreadPeers();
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
    peer.windowCharged = 0;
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
  if (auto* m = std::get_if<StateUpdateMsg>(&message)) return HandleState(id, peer, *m);
  if (std::holds_alternative<RemoteCallMsg>(message)) return HandleCall(peer, message);
  if (std::holds_alternative<SceneCommandMsg>(message)) return HandleScene(peer, message);
  Drop(id, "service message sent by a client");
}

void SessionService::HandleJoinLobby(PeerId id, Peer& peer, const JoinLobbyMsg& m) {
  if (!IsKnownRegion(m.region)) return Refuse(id, ShutdownReason::InvalidArguments);
  const std::string key = PartitionKey(m.region, m.appVersion);
  ExitLobby(id, peer);
  EnterLobby(id, peer, key);
  const double now = clock_.Now();
  // However often it asks, a peer costs one list per request window: the rest wait for it.
  if (now - peer.listSentAt >= kListRequestWindowSeconds) {
    SendList(id, peer, directory().ListOf(key, now));
  } else if (!peer.listOwed) {
    peer.listOwed = true;
    listsOwed_.push_back(id);
  }
}

void SessionService::EnterLobby(PeerId id, Peer& peer, const std::string& key) {
  peer.partition = key;
  peer.inLobby = true;
  partitions_[key].lobby.insert(id);
  ++lobbyCount_;
}

void SessionService::ExitLobby(PeerId id, Peer& peer) {
  if (!peer.inLobby) return;
  auto it = partitions_.find(peer.partition);
  if (it != partitions_.end()) it->second.lobby.erase(id);
  peer.inLobby = false;
  --lobbyCount_;
}

void SessionService::SendList(PeerId id, Peer& peer, const SessionDirectory::List& list) {
  SendBytes(id, Channel::Reliable, *list.bytes);
  peer.listVersion = list.version;
  peer.listSentAt = clock_.Now();
  peer.listOwed = false;
}

void SessionService::HandleStart(PeerId id, Peer& peer, const StartSessionMsg& m) {
  // What earlier starts made the service send this peer counts against its byte budget, so
  // leaving and joining a large session again and again cannot multiply its traffic.
  if (peer.windowBytes + peer.windowCharged > limits_.maxBytesPerSecond) return Drop(id, "join rate");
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
    target = Find(partition, name);
    if (target) {
      if (!target->summary.open) return Refuse(id, ShutdownReason::GameClosed);
      if (target->members.size() >= target->summary.maxPlayers) return Refuse(id, ShutdownReason::GameIsFull);
    }
  } else if (auto found = directory().FindJoinable(key, CleanProperties(m.properties))) {
    // This thread's own entries are current, so a local one is there and joinable.
    if (found->thread != thread_.index) return Redirect(id, found->thread, found->summary.name);
    target = Find(partition, found->summary.name);
  }
  if (!target) {
    if (placed.empty() && !m.joinOnly) placed = GenerateName(partition);
    // Every session lives on the thread its name hashes to, so a named start needs no search.
    if (!placed.empty() && directory().threadCount() > 1) {
      const size_t home = directory().HomeOf(placed);
      if (home != thread_.index) return Redirect(id, home, placed);
    }
    if (m.joinOnly) return Refuse(id, ShutdownReason::GameNotFound);
    if (sessionCount() >= limits_.maxSessions) return Refuse(id, ShutdownReason::Error);
    target = CreateSession(partition, key, m, placed);
  }
  const std::optional<uint16_t> spawner = TakeSpawner(*target);
  if (!spawner) return Refuse(id, ShutdownReason::GameIsFull);
  ExitLobby(id, peer);
  peer.partition = key;
  const uint64_t sentBefore = stats_.bytesOut;
  Join(id, peer, *target, *spawner);
  peer.windowCharged += static_cast<size_t>(stats_.bytesOut - sentBefore);
}

void SessionService::Redirect(PeerId id, size_t thread, const std::string& name) {
  Send(id, Channel::Reliable, RedirectMsg{directory().PortOf(thread), name});
}

SessionService::Session* SessionService::Find(Partition& partition, const std::string& name) {
  auto it = partition.sessions.find(name);
  return it == partition.sessions.end() ? nullptr : it->second.get();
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
  session->summary.properties = CleanProperties(m.properties);
  session->tickRate = m.tickRate;
  session->createdAt = clock_.Now();
  session->listOrder = directory().TakeOrder();
  if (m.sceneIndex >= 0) session->scenes.push_back(m.sceneIndex);
  Session* raw = session.get();
  partition.sessions.emplace(raw->summary.name, std::move(session));
  ++sessionCount_;
  Log::Info("session '" + raw->summary.name + "' created");
  return raw;
}

std::string SessionService::GenerateName(const Partition& partition) {
  for (;;) {
    nameRng_ = nameRng_ * 6364136223846793005ull + 1442695040888963407ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(nameRng_));
    if (!partition.sessions.count(text)) return text;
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
  Publish(session);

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
  ExitLobby(id, peer);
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
  if (session->members.empty()) {
    Log::Info("session '" + session->summary.name + "' closed");
    if (session->listed) directory().Remove(session->partition, session->listOrder, clock_.Now());
    --sessionCount_;
    partition.sessions.erase(session->summary.name);
    return;
  }
  const bool wasMaster = session->master == player;
  if (wasMaster) session->master = session->members.begin()->first;  // the lowest remaining id
  Publish(*session);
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
  Publish(session);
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

void SessionService::HandleState(PeerId id, Peer& peer, const StateUpdateMsg& m) {
  Session& session = *peer.session;
  const uint32_t sequence = peer.link.Received(m.sequence, !m.objects.empty());
  peer.link.OnAck(m.ack, m.ackBits);
  if (peer.link.AckOwed()) ScheduleQuietCheck(id, peer);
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
    ScheduleQuietCheck(id, peer);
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
  ResendToQuietPeers(now);
}

namespace {
// Quiet for two send intervals: news from the other members would have carried the acks.
double QuietAfter(uint16_t tickRate) {
  return 2 * 0.99 * StateSendIntervalTicks(tickRate) / static_cast<double>(tickRate);
}
}  // namespace

void SessionService::ScheduleQuietCheck(PeerId id, Peer& peer) {
  if (peer.quietQueued || !peer.session) return;
  peer.quietQueued = true;
  quietChecks_.push({peer.lastStateSentAt + QuietAfter(peer.session->tickRate), id});
}

void SessionService::ResendToQuietPeers(double now) {
  // Only peers sent state, or owed acks, are looked at, each when it would have gone quiet: a peer
  // with nothing in flight costs nothing here.
  while (!quietChecks_.empty() && quietChecks_.top().due <= now) {
    const PeerId id = quietChecks_.top().peer;
    quietChecks_.pop();
    auto it = peers_.find(id);
    if (it == peers_.end()) continue;
    Peer& peer = it->second;
    peer.quietQueued = false;
    if (!peer.session) continue;
    const Session& session = *peer.session;
    if (now - peer.lastStateSentAt < QuietAfter(session.tickRate)) {
      ScheduleQuietCheck(id, peer);  // sent since: looked at again when that goes quiet
      continue;
    }
    // Whatever this peer has not acked goes again (a delta since its acks, so one resend
    // repairs any number of losses), else the acks it is owed.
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
  if (bytes.empty()) return;
  if (!transport_.Send(id, channel, bytes)) {
    sendRefused_.push_back(id);
    return;
  }
  ++stats_.messagesOut;
  stats_.bytesOut += bytes.size();
}

void SessionService::DropUnreadPeers() {
  // Dropping tells the others, which may refuse again: until nothing is left.
  while (!sendRefused_.empty()) {
    dropping_.swap(sendRefused_);
    sendRefused_.clear();
    for (PeerId id : dropping_) {
      if (!peers_.count(id)) continue;  // gone already (or closed while the answer was made)
      Drop(id, ("output budget: " + std::to_string(transport_.QueuedBytes(id)) + " bytes not yet acknowledged").c_str());
    }
    dropping_.clear();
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

void SessionService::Publish(Session& session) {
  const SessionSummary& sum = session.summary;
  const bool joinable = sum.open && sum.visible && session.members.size() < sum.maxPlayers;
  if (!joinable) {
    if (session.listed) directory().Remove(session.partition, session.listOrder, clock_.Now());
    session.listed = false;
    return;
  }
  SessionDirectory::Entry entry{sum, session.listOrder, thread_.index, {}};
  auto master = session.members.find(session.master);
  if (master != session.members.end()) {
    auto peer = peers_.find(master->second);
    if (peer != peers_.end()) entry.owner = peer->second.address;
  }
  directory().Put(session.partition, std::move(entry), clock_.Now());
  session.listed = true;
}

void SessionService::FlushLists(double now) {
  if (now < lobbyCheckAt_) return;
  lobbyCheckAt_ = now + kLobbyCheckSeconds;
  for (auto& [key, partition] : partitions_) {
    if (partition.lobby.empty()) continue;
    const SessionDirectory::List list = directory().ListOf(key, now);
    if (list.version == partition.sentVersion) continue;
    partition.sentVersion = list.version;
    for (PeerId id : partition.lobby) {
      Peer& peer = peers_.at(id);
      if (peer.listVersion != list.version) SendList(id, peer, list);
    }
  }
  // Requests that came too soon are answered once their window is over.
  std::erase_if(listsOwed_, [&](PeerId id) {
    auto it = peers_.find(id);
    if (it == peers_.end() || !it->second.listOwed || !it->second.inLobby) return true;
    Peer& peer = it->second;
    if (now - peer.listSentAt < kListRequestWindowSeconds) return false;
    SendList(id, peer, directory().ListOf(peer.partition, now));
    return true;
  });
  // Partitions nobody uses any more are forgotten.
  std::erase_if(partitions_, [](const auto& entry) { return entry.second.sessions.empty() && entry.second.lobby.empty(); });
}

}  // namespace engine::net
