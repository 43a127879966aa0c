#pragma once
// The session service core: lobbies per region and app version, matchmaking and named starts,
// players and the master client, relaying of spawns, state and calls, and the authority rules.
//
// It runs on one thread over any Transport; Step() polls the transport and does all the work, so
// zorp-server and an in-process host (tests, the game's embedded default) share this code. Every
// relayed message carries the sender the service stamped from the connection it came in on.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/net/service/session_directory.h"
#include "platform/net/service/stored_state.h"
#include "platform/net/transport/transport.h"
#include "platform/net/wire/byte_io.h"
#include "platform/net/wire/delta_link.h"
#include "platform/net/wire/field_set.h"
#include "platform/net/wire/messages.h"

namespace engine::net {

struct ServiceLimits {
  size_t maxSessions = 1000;
  size_t maxPeers = 2000;
  size_t maxMessageBytes = kMaxMessageBytes;
  uint32_t maxMessagesPerSecond = 400;  // per peer; a sender above it is dropped
  size_t maxBytesPerSecond = 262144;    // per peer, the same way; at least one largest message
  size_t maxObjectsPerPlayer = 256;
  double peerTimeoutSeconds = 5.0;  // a peer silent this long has left
  // Per peer: bytes sent to it and not yet acknowledged (queued included). The transport refuses
  // sends past it and the service drops the peer, so one that never reads costs at most this.
  size_t maxQueuedBytes = 524288;
};

struct ServiceStats {
  uint64_t messagesIn = 0, messagesOut = 0;
  uint64_t bytesIn = 0, bytesOut = 0;
  uint64_t peersDropped = 0;   // malformed, flooding, protocol-breaking or unread peers
  uint64_t writesRefused = 0;  // state writes, despawns, calls and commands refused by authority
};

// One of several service threads in a process: they share `directory`, this one is thread `index`.
// Without a directory the service stands alone (with a directory of its own).
struct ServiceThread {
  SessionDirectory* directory = nullptr;
  size_t index = 0;
};

class SessionService {
 public:
  SessionService(Transport& transport, const engine::Clock& clock, ServiceLimits limits = {},
                 uint64_t nameSeed = 0x5eed, ServiceThread thread = {});
  ~SessionService();

  // Polls the transport once and handles everything that arrived; checks timeouts when one is
  // due; sends lobby lists that changed.
  void Step();
  // The clock time by which Step must run again even if nothing arrives: the earliest moment a
  // silent peer can time out, a quiet peer is owed a resend, or a lobby list may be due (far in
  // the future with no peers).
  double NextDeadline() const;

  size_t sessionCount() const { return sessionCount_; }
  size_t peerCount() const { return peers_.size(); }
  const ServiceStats& stats() const { return stats_; }
  const ServiceLimits& limits() const { return limits_; }

 private:
  struct ObjectRecord {
    uint32_t templateId = 0;
    PlayerId stateAuthority = kNoPlayer;
    PlayerId inputAuthority = kNoPlayer;
    WireVector3 position;
    WireQuaternion rotation;
    uint32_t spawnTick = 0;
    uint32_t stateTick = 0;
    uint32_t stateSequence = 0;  // the authority's (widened) sequence of the last write applied
    bool hasState = false;
    bool despawned = false;  // scene objects only: late joiners must despawn their copy
    bool authorityMoved = false;  // the next write re-bases the sequence: the new authority counts its own
    uint64_t order = 0;
    StoredState state;
  };

  struct Session {
    std::string partition;
    SessionSummary summary;  // name, count, maximum, open, visible, properties
    uint16_t tickRate = 60;
    double createdAt = 0;
    uint64_t listOrder = 0;  // position in lobby lists across service threads
    bool listed = false;     // in the directory as joinable
    std::map<PlayerId, PeerId> members;
    std::map<PlayerId, uint16_t> spawners;
    PlayerId master = kNoPlayer;
    std::vector<int32_t> scenes;
    std::map<ObjectId, ObjectRecord> objects;
    std::map<PlayerId, size_t> owned;  // records per state authority, scene objects included
    uint64_t nextOrder = 0;
    uint16_t nextSpawner = 1;  // never handed out yet from here up
    std::deque<uint16_t> releasedSpawners;  // oldest release first
  };

  struct Partition {
    std::map<std::string, std::unique_ptr<Session>> sessions;  // by name
    std::set<PeerId> lobby;
    uint64_t sentVersion = 0;  // of the list last sent to the lobby
  };

  struct Peer {
    double lastHeard = 0;
    double windowStart = 0;
    uint32_t windowCount = 0;
    size_t windowBytes = 0;
    size_t windowCharged = 0;  // bytes its starts made the service send it (snapshots) this second
    std::string address;       // its IP address, for the lobby's cap per address
    std::string partition;  // lobby or session partition
    bool inLobby = false;
    Session* session = nullptr;
    PlayerId player = kNoPlayer;
    // State toward this peer: deltas since its acks, and the senders with news for it (ascending).
    DeltaLink link;
    std::vector<PlayerId> stateFrom;
    bool hasNews = false;  // listed in withNews_
    double lastStateSentAt = 0;
    bool quietQueued = false;  // has an entry in quietChecks_
    // Lobby lists: the version it has, when it was last sent one, and whether it asked since.
    uint64_t listVersion = 0;
    double listSentAt = -1e300;
    bool listOwed = false;
  };
  struct QuietCheck {
    double due;
    PeerId peer;
    bool operator>(const QuietCheck& other) const { return due > other.due; }
  };

  void LeaveSilentPeers(double now);
  void OnReceived(PeerId id, Channel channel, std::span<const uint8_t> data);
  // `message` is the decoded arrival; handlers that relay it stamp it and send it on as it is.
  void Handle(PeerId id, Peer& peer, Channel channel, Message& message);
  void HandleJoinLobby(PeerId id, Peer& peer, const JoinLobbyMsg& m);
  void HandleStart(PeerId id, Peer& peer, const StartSessionMsg& m);
  void Redirect(PeerId id, size_t thread, const std::string& name);
  static Session* Find(Partition& partition, const std::string& name);
  SessionDirectory& directory() { return *thread_.directory; }
  // Tells the directory how the session stands now: listed while it is joinable.
  void Publish(Session& session);
  void EnterLobby(PeerId id, Peer& peer, const std::string& key);
  void ExitLobby(PeerId id, Peer& peer);
  void HandleSpawn(Peer& peer, Message& message);
  void HandleDespawn(Peer& peer, Message& message);
  void HandleState(PeerId id, Peer& peer, const StateUpdateMsg& m);
  void HandleCall(Peer& peer, Message& message);
  void HandleScene(Peer& peer, Message& message);
  void HandleFlags(Peer& peer, const SetSessionFlagsMsg& m);

  Session* CreateSession(Partition& partition, const std::string& key, const StartSessionMsg& m,
                         std::string name);
  std::optional<uint16_t> TakeSpawner(Session& session);
  void Join(PeerId id, Peer& peer, Session& session, uint16_t spawner);
  void SendSnapshot(PeerId id, const Session& session);
  // State deltas of `from`'s objects to member `to` (with its acks): one batch per tick and
  // receiver, sent at the end of the step, or at once and reliably ahead of a relayed message.
  void SendStateTo(const Session& session, PlayerId to, PlayerId from, Channel channel);
  void FlushStateBefore(const Session& session, PlayerId from);
  void SendPendingState();
  void ResendToQuietPeers(double now);
  void ScheduleQuietCheck(PeerId id, Peer& peer);
  void Leave(PeerId id, Peer& peer);
  void Drop(PeerId id, const char* why);
  void Refuse(PeerId id, ShutdownReason reason);
  ObjectRecord* FindWritable(Session& session, PlayerId sender, ObjectId id);
  double SessionTime(const Session& session) const;

  // Encoded into the one scratch writer: valid until the next encode. Empty when too large to send.
  std::span<const uint8_t> EncodeOrLog(const Message& message);
  void SendBytes(PeerId id, Channel channel, std::span<const uint8_t> bytes);
  void Send(PeerId id, Channel channel, const Message& message);
  // Encoded once, the same bytes to every member but `except`.
  void SendToMembers(const Session& session, PlayerId except, Channel channel, const Message& message);
  void SendList(PeerId id, Peer& peer, const SessionDirectory::List& list);
  void FlushLists(double now);
  // Peers whose sends the transport refused (too much unacknowledged): dropped at the turn's end.
  void DropUnreadPeers();
  std::string GenerateName(const Partition& partition);

  Transport& transport_;
  const engine::Clock& clock_;
  ServiceLimits limits_;
  std::unique_ptr<SessionDirectory> ownDirectory_;  // a lone service's
  ServiceThread thread_;
  uint64_t nameRng_;
  size_t sessionCount_ = 0;
  size_t lobbyCount_ = 0;  // peers in some lobby
  std::map<PeerId, Peer> peers_;
  std::map<std::string, Partition> partitions_;
  ServiceStats stats_;
  std::vector<TransportEvent> events_;
  std::vector<PeerId> withNews_;  // peers with state news since the last turn
  // Reused for every message, so the hot path allocates nothing once they have grown.
  Message inbound_;
  ByteWriter scratch_;
  std::vector<FieldView> fieldViews_;
  Message stateBatch_{StateUpdateMsg{}};
  std::vector<std::vector<uint8_t>> spareStates_;  // object state buffers between batches
  std::vector<DeltaLink::Covered> covered_;
  std::vector<PeerId> newsTurn_;
  std::vector<PlayerId> senders_;
  std::priority_queue<QuietCheck, std::vector<QuietCheck>, std::greater<>> quietChecks_;
  std::vector<PeerId> listsOwed_;
  std::vector<PeerId> sendRefused_, dropping_;
  double lobbyCheckAt_ = 0;
  double silentCheckAt_;  // no peer can have been silent too long before then
};

}  // namespace engine::net
