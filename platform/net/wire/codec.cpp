#include "platform/net/wire/codec.h"

#include "platform/net/wire/byte_io.h"

namespace engine::net {
namespace {

// --- fields shared by several messages ---

void Put(ByteWriter& w, const WireVector3& v) {
  w.F32(v.x);
  w.F32(v.y);
  w.F32(v.z);
}
void Get(ByteReader& r, WireVector3& v) {
  v.x = r.F32();
  v.y = r.F32();
  v.z = r.F32();
}
void Put(ByteWriter& w, const WireQuaternion& q) {
  w.F32(q.x);
  w.F32(q.y);
  w.F32(q.z);
  w.F32(q.w);
}
void Get(ByteReader& r, WireQuaternion& q) {
  q.x = r.F32();
  q.y = r.F32();
  q.z = r.F32();
  q.w = r.F32();
}

void PutProperties(ByteWriter& w, const std::vector<SessionProperty>& props) {
  w.U16(static_cast<uint16_t>(props.size()));
  for (const auto& p : props) {
    w.Text(p.key);
    w.Bool(p.value);
  }
}
void GetProperties(ByteReader& r, std::vector<SessionProperty>& props) {
  const size_t n = r.Count(kMaxSessionProperties, 3);
  props.resize(n);
  for (auto& p : props) {
    r.Text(kMaxPropertyKeyBytes, p.key);
    p.value = r.Bool();
  }
}

void Put(ByteWriter& w, const SessionSummary& s) {
  w.Text(s.name);
  w.U8(s.playerCount);
  w.U8(s.maxPlayers);
  w.Bool(s.open);
  w.Bool(s.visible);
  PutProperties(w, s.properties);
}
void Get(ByteReader& r, SessionSummary& s) {
  r.Text(kMaxSessionNameBytes, s.name);
  s.playerCount = r.U8();
  s.maxPlayers = r.U8();
  s.open = r.Bool();
  s.visible = r.Bool();
  GetProperties(r, s.properties);
}

// --- per message: body writer and reader ---

void Body(ByteWriter& w, const JoinLobbyMsg& m) {
  w.Text(m.region);
  w.Text(m.appVersion);
}
void Body(ByteReader& r, JoinLobbyMsg& m) {
  r.Text(kMaxRegionBytes, m.region);
  r.Text(kMaxAppVersionBytes, m.appVersion);
}

void Body(ByteWriter& w, const StartSessionMsg& m) {
  w.Text(m.region);
  w.Text(m.appVersion);
  w.Text(m.sessionName);
  w.U8(m.maxPlayers);
  w.Bool(m.visible);
  w.Bool(m.open);
  w.Bool(m.joinOnly);
  w.U16(m.tickRate);
  w.I32(m.sceneIndex);
  PutProperties(w, m.properties);
}
void Body(ByteReader& r, StartSessionMsg& m) {
  r.Text(kMaxRegionBytes, m.region);
  r.Text(kMaxAppVersionBytes, m.appVersion);
  // Names are trimmed and capped by the service; the wire allows some slack for whitespace.
  r.Text(kMaxSessionNameBytes * 2, m.sessionName);
  m.maxPlayers = r.U8();
  m.visible = r.Bool();
  m.open = r.Bool();
  m.joinOnly = r.Bool();
  m.tickRate = r.U16();
  m.sceneIndex = r.I32();
  GetProperties(r, m.properties);
}

void Body(ByteWriter&, const LeaveSessionMsg&) {}
void Body(ByteReader&, LeaveSessionMsg&) {}

void Body(ByteWriter& w, const PingMsg& m) {
  w.U32(m.sequence);
  w.F64(m.clientTime);
}
void Body(ByteReader& r, PingMsg& m) {
  m.sequence = r.U32();
  m.clientTime = r.F64();
}

void Body(ByteWriter& w, const SetSessionFlagsMsg& m) {
  w.Bool(m.open);
  w.Bool(m.visible);
}
void Body(ByteReader& r, SetSessionFlagsMsg& m) {
  m.open = r.Bool();
  m.visible = r.Bool();
}

void Body(ByteWriter& w, const SpawnMsg& m) {
  w.U8(m.sender);
  w.U32(m.objectId);
  w.U32(m.templateId);
  w.U8(m.inputAuthority);
  w.U32(m.tick);
  Put(w, m.position);
  Put(w, m.rotation);
  w.Blob(m.state);
}
void Body(ByteReader& r, SpawnMsg& m) {
  m.sender = r.U8();
  m.objectId = r.U32();
  m.templateId = r.U32();
  m.inputAuthority = r.U8();
  m.tick = r.U32();
  Get(r, m.position);
  Get(r, m.rotation);
  r.Blob(kMaxStateBytes, m.state);
}

void Body(ByteWriter& w, const DespawnMsg& m) {
  w.U8(m.sender);
  w.U32(m.objectId);
}
void Body(ByteReader& r, DespawnMsg& m) {
  m.sender = r.U8();
  m.objectId = r.U32();
}

void Body(ByteWriter& w, const StateUpdateMsg& m) {
  w.U8(m.sender);
  w.U32(m.tick);
  w.U16(m.sequence);
  w.U16(m.ack);
  w.U16(m.ackBits);
  w.U16(static_cast<uint16_t>(m.objects.size()));
  for (const auto& o : m.objects) {
    w.U32(o.objectId);
    w.Blob(o.state);
  }
}
void Body(ByteReader& r, StateUpdateMsg& m) {
  m.sender = r.U8();
  m.tick = r.U32();
  m.sequence = r.U16();
  m.ack = r.U16();
  m.ackBits = r.U16();
  m.objects.resize(r.Count(kMaxObjectsPerUpdate, 6));
  for (auto& o : m.objects) {
    o.objectId = r.U32();
    r.Blob(kMaxStateBytes, o.state);
  }
}

void Body(ByteWriter& w, const RemoteCallMsg& m) {
  w.U8(m.sender);
  w.U32(m.objectId);
  w.U8(m.behaviourIndex);
  w.U8(m.callIndex);
  w.U8(static_cast<uint8_t>(m.target));
  w.U8(m.sources);
  w.U32(m.tick);
  w.Blob(m.arguments);
}
void Body(ByteReader& r, RemoteCallMsg& m) {
  m.sender = r.U8();
  m.objectId = r.U32();
  m.behaviourIndex = r.U8();
  m.callIndex = r.U8();
  const uint8_t target = r.U8();
  if (target > 1) r.Fail();
  m.target = static_cast<CallTarget>(target);
  m.sources = r.U8();
  if (m.sources == 0 || m.sources > kSourceAny) r.Fail();
  m.tick = r.U32();
  r.Blob(kMaxCallArgumentBytes, m.arguments);
}

void Body(ByteWriter& w, const SceneCommandMsg& m) {
  w.U8(m.sender);
  w.Bool(m.load);
  w.I32(m.sceneIndex);
}
void Body(ByteReader& r, SceneCommandMsg& m) {
  m.sender = r.U8();
  m.load = r.Bool();
  m.sceneIndex = r.I32();
  if (m.sceneIndex < 0 || m.sceneIndex > 0x7FFF) r.Fail();
}

void Body(ByteWriter& w, const SessionListMsg& m) {
  w.U16(static_cast<uint16_t>(m.sessions.size()));
  for (const auto& s : m.sessions) Put(w, s);
}
void Body(ByteReader& r, SessionListMsg& m) {
  m.sessions.resize(r.Count(kMaxListedSessions, 8));
  for (auto& s : m.sessions) Get(r, s);
}

void Body(ByteWriter& w, const RefusedMsg& m) { w.U8(static_cast<uint8_t>(m.reason)); }
void Body(ByteReader& r, RefusedMsg& m) {
  const uint8_t v = r.U8();
  if (v >= kShutdownReasonCount) r.Fail();
  m.reason = static_cast<ShutdownReason>(v);
}

void Body(ByteWriter& w, const SessionJoinedMsg& m) {
  Put(w, m.session);
  w.U8(m.localPlayer);
  w.U8(m.masterPlayer);
  w.U16(m.spawnerIndex);
  w.U16(m.tickRate);
  w.F64(m.sessionTime);
  w.U16(static_cast<uint16_t>(m.players.size()));
  for (PlayerId p : m.players) w.U8(p);
  w.U16(static_cast<uint16_t>(m.scenes.size()));
  for (int32_t s : m.scenes) w.I32(s);
}
void Body(ByteReader& r, SessionJoinedMsg& m) {
  Get(r, m.session);
  m.localPlayer = r.U8();
  m.masterPlayer = r.U8();
  m.spawnerIndex = r.U16();
  m.tickRate = r.U16();
  m.sessionTime = r.F64();
  m.players.resize(r.Count(kMaxPlayersPerSession, 1));
  for (auto& p : m.players) p = r.U8();
  m.scenes.resize(r.Count(kMaxScenesPerSession, 4));
  for (auto& s : m.scenes) s = r.I32();
}

void Body(ByteWriter& w, const PlayerJoinedMsg& m) {
  w.U8(m.player);
  w.U8(m.playerCount);
}
void Body(ByteReader& r, PlayerJoinedMsg& m) {
  m.player = r.U8();
  m.playerCount = r.U8();
}

void Body(ByteWriter& w, const PlayerLeftMsg& m) {
  w.U8(m.player);
  w.U8(m.masterPlayer);
  w.U8(m.playerCount);
}
void Body(ByteReader& r, PlayerLeftMsg& m) {
  m.player = r.U8();
  m.masterPlayer = r.U8();
  m.playerCount = r.U8();
}

void Body(ByteWriter& w, const SessionFlagsMsg& m) {
  w.Bool(m.open);
  w.Bool(m.visible);
}
void Body(ByteReader& r, SessionFlagsMsg& m) {
  m.open = r.Bool();
  m.visible = r.Bool();
}

void Body(ByteWriter& w, const PongMsg& m) {
  w.U32(m.sequence);
  w.F64(m.clientTime);
  w.F64(m.sessionTime);
}
void Body(ByteReader& r, PongMsg& m) {
  m.sequence = r.U32();
  m.clientTime = r.F64();
  m.sessionTime = r.F64();
}

void Body(ByteWriter&, const SnapshotDoneMsg&) {}
void Body(ByteReader&, SnapshotDoneMsg&) {}

void Body(ByteWriter& w, const RedirectMsg& m) {
  w.U16(m.port);
  w.Text(m.sessionName);
}
void Body(ByteReader& r, RedirectMsg& m) {
  m.port = r.U16();
  r.Text(kMaxSessionNameBytes, m.sessionName);
  if (m.port == 0) r.Fail();
}

// The type tag of each alternative, in the order of the Message variant.
constexpr MessageType kTypes[] = {
    MessageType::JoinLobby,     MessageType::StartSession, MessageType::LeaveSession,  MessageType::Ping,
    MessageType::SetSessionFlags, MessageType::Spawn,      MessageType::Despawn,       MessageType::StateUpdate,
    MessageType::RemoteCall,    MessageType::SceneCommand, MessageType::SessionList,   MessageType::Refused,
    MessageType::SessionJoined, MessageType::PlayerJoined, MessageType::PlayerLeft,    MessageType::SessionFlags,
    MessageType::Pong,          MessageType::SnapshotDone, MessageType::Redirect,
};
static_assert(std::size(kTypes) == std::variant_size_v<Message>);

template <size_t I = 0>
bool DecodeAs(MessageType type, ByteReader& r, Message& out) {
  if constexpr (I == std::variant_size_v<Message>) {
    return false;
  } else {
    if (kTypes[I] != type) return DecodeAs<I + 1>(type, r, out);
    // Every reader sets every field, so a reused message keeps nothing of its last contents.
    if (out.index() != I) out.emplace<I>();
    Body(r, *std::get_if<I>(&out));
    return true;
  }
}

}  // namespace

MessageType TypeOf(const Message& message) { return kTypes[message.index()]; }

std::span<const uint8_t> Encode(const Message& message, ByteWriter& scratch) {
  scratch.Clear();
  scratch.U8(kProtocolVersion);
  scratch.U8(static_cast<uint8_t>(TypeOf(message)));
  std::visit([&](const auto& m) { Body(scratch, m); }, message);
  if (scratch.size() > kMaxMessageBytes) return {};  // no receiver would take it
  return scratch.bytes();
}

std::vector<uint8_t> Encode(const Message& message) {
  ByteWriter w;
  if (Encode(message, w).empty()) return {};
  return w.Take();
}

DecodeError DecodeInto(std::span<const uint8_t> bytes, Message& out) {
  if (bytes.size() > kMaxMessageBytes) return DecodeError::TooLarge;
  ByteReader r(bytes);
  const uint8_t version = r.U8();
  const auto type = static_cast<MessageType>(r.U8());
  if (!r.ok()) return DecodeError::Malformed;
  if (version != kProtocolVersion) return DecodeError::WrongVersion;
  if (!DecodeAs(type, r, out)) return DecodeError::UnknownType;
  if (!r.ok() || !r.AtEnd()) return DecodeError::Malformed;
  return DecodeError::None;
}

DecodeResult Decode(std::span<const uint8_t> bytes) {
  Message message;
  const DecodeError error = DecodeInto(bytes, message);
  if (error != DecodeError::None) return {std::nullopt, error};
  return {std::move(message), DecodeError::None};
}

const char* DecodeErrorName(DecodeError error) {
  switch (error) {
    case DecodeError::None: return "none";
    case DecodeError::TooLarge: return "too large";
    case DecodeError::WrongVersion: return "wrong version";
    case DecodeError::UnknownType: return "unknown type";
    case DecodeError::Malformed: return "malformed";
  }
  return "malformed";
}

}  // namespace engine::net
