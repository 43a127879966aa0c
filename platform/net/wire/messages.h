#pragma once
// Every message of the session protocol, as plain records. docs/protocol.md describes the bytes;
// codec.cpp is the only code that turns these records into bytes and back.
//
// Fields named `sender` are stamped by the service from the connection a message arrived on; a
// value a client puts there is overwritten, so nobody can speak for another player.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/client/remote_calls.h"
#include "platform/net/client/session_names.h"
#include "platform/net/client/shutdown_reason.h"

namespace engine::net {

inline constexpr uint8_t kProtocolVersion = 3;

// Protocol limits. A message that breaks one is malformed and costs its sender the connection.
inline constexpr size_t kMaxMessageBytes = 16384;
inline constexpr size_t kMaxRegionBytes = 8;
inline constexpr size_t kMaxAppVersionBytes = 32;
inline constexpr size_t kMaxPropertyKeyBytes = 32;
inline constexpr size_t kMaxSessionProperties = 16;
inline constexpr size_t kMaxListedSessions = 50;
inline constexpr size_t kMaxPlayersPerSession = 16;
inline constexpr size_t kMaxStateBytes = 1024;
inline constexpr size_t kMaxCallArgumentBytes = 512;
inline constexpr size_t kMaxObjectsPerUpdate = 64;
inline constexpr size_t kMaxScenesPerSession = 32;

// State goes out about this often (every second tick at 60 ticks a second); calls, spawns and
// scene commands go out in the frame they are made, with the state written before them.
inline constexpr int kStateSendsPerSecond = 30;
inline int StateSendIntervalTicks(int tickRate) {
  const int ticks = (tickRate + kStateSendsPerSecond / 2) / kStateSendsPerSecond;
  return ticks < 1 ? 1 : ticks;
}

// Player ids are 1-based; 0 is "no player".
using PlayerId = uint8_t;
inline constexpr PlayerId kNoPlayer = 0;

// Object ids: scene objects have the top bit set (scene index and object index inside it);
// spawned objects carry the spawner index the service gave their creator in the upper 16 bits.
using ObjectId = uint32_t;
inline constexpr ObjectId kSceneObjectBit = 0x80000000u;

struct WireVector3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const WireVector3&) const = default;
};
struct WireQuaternion {
  float x = 0, y = 0, z = 0, w = 1;
  bool operator==(const WireQuaternion&) const = default;
};

struct SessionProperty {
  std::string key;
  bool value = false;
  bool operator==(const SessionProperty&) const = default;
};

struct SessionSummary {
  std::string name;
  uint8_t playerCount = 0;
  uint8_t maxPlayers = 0;
  bool open = true;
  bool visible = true;
  std::vector<SessionProperty> properties;
  bool operator==(const SessionSummary&) const = default;
};

enum class MessageType : uint8_t {
  JoinLobby = 1,
  StartSession = 2,
  LeaveSession = 3,
  Ping = 4,
  SetSessionFlags = 5,
  Spawn = 6,
  Despawn = 7,
  StateUpdate = 8,
  RemoteCall = 9,
  SceneCommand = 10,
  SessionList = 20,
  Refused = 21,
  SessionJoined = 22,
  PlayerJoined = 23,
  PlayerLeft = 24,
  SessionFlags = 25,
  Pong = 26,
  SnapshotDone = 27,
  Redirect = 28,
};

// --- client to service ---------------------------------------------------------------------

struct JoinLobbyMsg {
  std::string region;
  std::string appVersion;
  bool operator==(const JoinLobbyMsg&) const = default;
};

struct StartSessionMsg {
  std::string region;
  std::string appVersion;
  std::string sessionName;  // empty: matchmake
  uint8_t maxPlayers = 2;
  bool visible = true;
  bool open = true;
  bool joinOnly = false;  // fail with GameNotFound instead of creating
  uint16_t tickRate = 60;
  int32_t sceneIndex = -1;  // the scene the creator loads; -1: none
  std::vector<SessionProperty> properties;
  bool operator==(const StartSessionMsg&) const = default;
};

struct LeaveSessionMsg {
  bool operator==(const LeaveSessionMsg&) const = default;
};

struct PingMsg {
  uint32_t sequence = 0;
  double clientTime = 0;
  bool operator==(const PingMsg&) const = default;
};

struct SetSessionFlagsMsg {
  bool open = true;
  bool visible = true;
  bool operator==(const SetSessionFlagsMsg&) const = default;
};

// --- relayed between peers (the service stamps `sender`) -----------------------------------

struct SpawnMsg {
  PlayerId sender = kNoPlayer;  // the state authority
  ObjectId objectId = 0;
  uint32_t templateId = 0;
  PlayerId inputAuthority = kNoPlayer;
  uint32_t tick = 0;
  WireVector3 position;
  WireQuaternion rotation;
  std::vector<uint8_t> state;
  bool operator==(const SpawnMsg&) const = default;
};

struct DespawnMsg {
  PlayerId sender = kNoPlayer;
  ObjectId objectId = 0;
  bool operator==(const DespawnMsg&) const = default;
};

// `state` is a field set (field_set.h): the fields changed since the receiver's acked version.
struct ObjectState {
  ObjectId objectId = 0;
  std::vector<uint8_t> state;
  bool operator==(const ObjectState&) const = default;
};

// State deltas of one sender's objects, and the acks of the opposite direction (delta_link.h).
// A message with no objects only acks.
struct StateUpdateMsg {
  PlayerId sender = kNoPlayer;
  uint32_t tick = 0;
  std::vector<ObjectState> objects;
  uint16_t sequence = 0;  // this direction's count of state messages, from 1
  uint16_t ack = 0;       // the newest sequence received the other way (0: none yet)
  uint16_t ackBits = 0;   // bit i: sequence ack - 1 - i was received too
  bool operator==(const StateUpdateMsg&) const = default;
};

struct RemoteCallMsg {
  PlayerId sender = kNoPlayer;
  ObjectId objectId = 0;
  uint8_t behaviourIndex = 0;
  uint8_t callIndex = 0;
  CallTarget target = CallTarget::All;
  uint8_t sources = kSourceAny;  // the roles the sender calls in; the service checks it holds each
  uint32_t tick = 0;
  std::vector<uint8_t> arguments;
  bool operator==(const RemoteCallMsg&) const = default;
};

struct SceneCommandMsg {
  PlayerId sender = kNoPlayer;
  bool load = true;  // false: unload
  int32_t sceneIndex = 0;
  bool operator==(const SceneCommandMsg&) const = default;
};

// --- service to client ---------------------------------------------------------------------

struct SessionListMsg {
  std::vector<SessionSummary> sessions;
  bool operator==(const SessionListMsg&) const = default;
};

struct RefusedMsg {
  ShutdownReason reason = ShutdownReason::Error;
  bool operator==(const RefusedMsg&) const = default;
};

struct SessionJoinedMsg {
  SessionSummary session;
  PlayerId localPlayer = kNoPlayer;
  PlayerId masterPlayer = kNoPlayer;
  uint16_t spawnerIndex = 0;
  uint16_t tickRate = 60;
  double sessionTime = 0;  // seconds since the session was created
  std::vector<PlayerId> players;
  std::vector<int32_t> scenes;
  bool operator==(const SessionJoinedMsg&) const = default;
};

struct PlayerJoinedMsg {
  PlayerId player = kNoPlayer;
  uint8_t playerCount = 0;
  bool operator==(const PlayerJoinedMsg&) const = default;
};

// The departed player's objects go to the new master when the departed was the master;
// otherwise they are despawned. Every peer applies the same rule the service applied.
struct PlayerLeftMsg {
  PlayerId player = kNoPlayer;
  PlayerId masterPlayer = kNoPlayer;
  uint8_t playerCount = 0;
  bool operator==(const PlayerLeftMsg&) const = default;
};

struct SessionFlagsMsg {
  bool open = true;
  bool visible = true;
  bool operator==(const SessionFlagsMsg&) const = default;
};

struct PongMsg {
  uint32_t sequence = 0;
  double clientTime = 0;
  double sessionTime = 0;  // 0 outside a session
  bool operator==(const PongMsg&) const = default;
};

struct SnapshotDoneMsg {
  bool operator==(const SnapshotDoneMsg&) const = default;
};

// The answer to a start whose session lives on another service thread: the client connects to
// `port` on the same address and starts `sessionName` there (the matched or placed session).
struct RedirectMsg {
  uint16_t port = 0;
  std::string sessionName;
  bool operator==(const RedirectMsg&) const = default;
};

using Message = std::variant<JoinLobbyMsg, StartSessionMsg, LeaveSessionMsg, PingMsg, SetSessionFlagsMsg,
                             SpawnMsg, DespawnMsg, StateUpdateMsg, RemoteCallMsg, SceneCommandMsg,
                             SessionListMsg, RefusedMsg, SessionJoinedMsg, PlayerJoinedMsg, PlayerLeftMsg,
                             SessionFlagsMsg, PongMsg, SnapshotDoneMsg, RedirectMsg>;

}  // namespace engine::net
