/*
 * Turns a Message into bytes and back, laid out as a version byte, a type byte and the message's
 * fields. Encode writes the two header bytes and visits the variant with a Writer; DecodeInto
 * checks the header, then DecodeAs picks the alternative and fills it with a Reader. Both
 * directions run the same Fields function, so the order of its calls is the wire format. Reads do
 * not stop at the first fault: the ByteReader remembers it and DecodeInto checks once at the end,
 * so a message is valid only when that returns None.
 */
#include "platform/net/wire/codec.h"

#include "platform/net/wire/byte_io.h"

namespace engine::net {
namespace {

// Each message's fields are listed once, in wire order, for both directions: `Fields(io, m)` runs
// with a Writer (which writes them from a const message) or a Reader (which reads them into a
// message, with the caps and checks that guard a received message; the writer skips the checks).

struct Writer {
  // Lets one Fields signature take a const message when writing and a mutable one when reading.
  template <class T>
  using Of = const T;
  ByteWriter& w;

  void U8(uint8_t v) { w.U8(v); }
  void Bool(bool v) { w.Bool(v); }
  void U16(uint16_t v) { w.U16(v); }
  void U32(uint32_t v) { w.U32(v); }
  void I32(int32_t v) { w.I32(v); }
  void F32(float v) { w.F32(v); }
  void F64(double v) { w.F64(v); }
  void Text(const std::string& text, size_t /*maxBytes*/) { w.Text(text); }
  void Blob(const std::vector<uint8_t>& blob, size_t /*maxBytes*/) { w.Blob(blob); }
  // An enumeration sent as one byte below `count`.
  template <class E>
  void Enum(E value, uint8_t /*count*/) {
    w.U8(static_cast<uint8_t>(value));
  }
  // A 16-bit count, then each item.
  template <class T, class F>
  void List(const std::vector<T>& items, size_t /*max*/, size_t /*minItemBytes*/, F&& each) {
    w.U16(static_cast<uint16_t>(items.size()));
    for (const T& item : items) each(item);
  }
  void Check(bool /*valid*/) {}
};

struct Reader {
  template <class T>
  using Of = T;
  ByteReader& r;

  void U8(uint8_t& v) { v = r.U8(); }
  void Bool(bool& v) { v = r.Bool(); }
  void U16(uint16_t& v) { v = r.U16(); }
  void U32(uint32_t& v) { v = r.U32(); }
  void I32(int32_t& v) { v = r.I32(); }
  void F32(float& v) { v = r.F32(); }
  void F64(double& v) { v = r.F64(); }
  void Text(std::string& text, size_t maxBytes) { r.Text(maxBytes, text); }
  void Blob(std::vector<uint8_t>& blob, size_t maxBytes) { r.Blob(maxBytes, blob); }
  template <class E>
  void Enum(E& value, uint8_t count) {
    const uint8_t v = r.U8();
    // Valid bytes run from 0 to `count` - 1: with a count of 2, 0 and 1 pass and 2 fails. The
    // value is stored either way, so it may be used only once the whole message has decoded
    // without error.
    if (v >= count) r.Fail();
    value = static_cast<E>(v);
  }
  // A hostile count fails before anything is reserved (see ByteReader::Count).
  template <class T, class F>
  void List(std::vector<T>& items, size_t max, size_t minItemBytes, F&& each) {
    // Existing items are kept and overwritten, so a reused message also reuses their memory. A
    // failed count is returned as zero and leaves the list empty.
    items.resize(r.Count(max, minItemBytes));
    for (T& item : items) each(item);
  }
  void Check(bool valid) {
    if (!valid) r.Fail();
  }
};

// --- fields shared by several messages ---

template <class IO>
void Fields(IO& io, typename IO::template Of<WireVector3>& v) {
  io.F32(v.x);
  io.F32(v.y);
  io.F32(v.z);
}

template <class IO>
void Fields(IO& io, typename IO::template Of<WireQuaternion>& q) {
  io.F32(q.x);
  io.F32(q.y);
  io.F32(q.z);
  io.F32(q.w);
}

template <class IO>
void Properties(IO& io, typename IO::template Of<std::vector<SessionProperty>>& properties) {
  // The smallest property takes 3 bytes: a 2-byte length for an empty key and 1 for the value.
  // This minimum must follow the fields below; set too high, it would refuse valid lists.
  io.List(properties, kMaxSessionProperties, 3, [&](auto& p) {
    io.Text(p.key, kMaxPropertyKeyBytes);
    io.Bool(p.value);
  });
}

template <class IO>
void Fields(IO& io, typename IO::template Of<SessionSummary>& s) {
  io.Text(s.name, kMaxSessionNameBytes);
  io.U8(s.playerCount);
  io.U8(s.maxPlayers);
  io.Bool(s.open);
  io.Bool(s.visible);
  Properties(io, s.properties);
}

// --- per message ---

template <class IO>
void Fields(IO& io, typename IO::template Of<JoinLobbyMsg>& m) {
  io.Text(m.region, kMaxRegionBytes);
  io.Text(m.appVersion, kMaxAppVersionBytes);
}

template <class IO>
void Fields(IO& io, typename IO::template Of<StartSessionMsg>& m) {
  io.Text(m.region, kMaxRegionBytes);
  io.Text(m.appVersion, kMaxAppVersionBytes);
  // Names are trimmed and capped by the service; the wire allows some slack for whitespace.
  io.Text(m.sessionName, kMaxSessionNameBytes * 2);
  io.U8(m.maxPlayers);
  io.Bool(m.visible);
  io.Bool(m.open);
  io.Bool(m.joinOnly);
  io.U16(m.tickRate);
  io.I32(m.sceneIndex);
  Properties(io, m.properties);
}

// A message without fields is still two bytes on the wire, the version and the type, and
// DecodeInto refuses anything after them.
template <class IO>
void Fields(IO&, typename IO::template Of<LeaveSessionMsg>&) {}

template <class IO>
void Fields(IO& io, typename IO::template Of<PingMsg>& m) {
  io.U32(m.sequence);
  io.F64(m.clientTime);
}

template <class IO>
void Fields(IO& io, typename IO::template Of<SetSessionFlagsMsg>& m) {
  io.Bool(m.open);
  io.Bool(m.visible);
}

template <class IO>
void Fields(IO& io, typename IO::template Of<SpawnMsg>& m) {
  io.U8(m.sender);
  io.U32(m.objectId);
  io.U32(m.templateId);
  io.U8(m.inputAuthority);
  io.U32(m.tick);
  Fields<IO>(io, m.position);
  Fields<IO>(io, m.rotation);
  io.Blob(m.state, kMaxStateBytes);
}

template <class IO>
void Fields(IO& io, typename IO::template Of<DespawnMsg>& m) {
  io.U8(m.sender);
  io.U32(m.objectId);
}

template <class IO>
void Fields(IO& io, typename IO::template Of<StateUpdateMsg>& m) {
  io.U8(m.sender);
  io.U32(m.tick);
  io.U16(m.sequence);
  io.U16(m.ack);
  io.U16(m.ackBits);
  // The smallest entry is 6 bytes: 4 for the object id and 2 for the length of an empty state.
  io.List(m.objects, kMaxObjectsPerUpdate, 6, [&](auto& o) {
    io.U32(o.objectId);
    io.Blob(o.state, kMaxStateBytes);
  });
}

template <class IO>
void Fields(IO& io, typename IO::template Of<RemoteCallMsg>& m) {
  io.U8(m.sender);
  io.U32(m.objectId);
  io.U8(m.behaviourIndex);
  io.U8(m.callIndex);
  io.Enum(m.target, 2);
  io.U8(m.sources);
  // At least one source must be set and none above kSourceAny. After an earlier failed read
  // `sources` is zero, so this fails again and changes nothing.
  io.Check(m.sources != 0 && m.sources <= kSourceAny);
  io.U32(m.tick);
  io.Blob(m.arguments, kMaxCallArgumentBytes);
}

template <class IO>
void Fields(IO& io, typename IO::template Of<SceneCommandMsg>& m) {
  io.U8(m.sender);
  io.Bool(m.load);
  io.I32(m.sceneIndex);
  // Received scene indices run from 0 to 32767; -1, for instance, makes the message malformed.
  io.Check(m.sceneIndex >= 0 && m.sceneIndex <= 0x7FFF);
}

template <class IO>
void Fields(IO& io, typename IO::template Of<SessionListMsg>& m) {
  // The smallest summary is 8 bytes: 2 for an empty name's length, 4 for the two player counts and
  // two flags, and 2 for an empty property count.
  io.List(m.sessions, kMaxListedSessions, 8, [&](auto& s) { Fields<IO>(io, s); });
}

template <class IO>
void Fields(IO& io, typename IO::template Of<RefusedMsg>& m) {
  io.Enum(m.reason, kShutdownReasonCount);
}

template <class IO>
void Fields(IO& io, typename IO::template Of<SessionJoinedMsg>& m) {
  Fields<IO>(io, m.session);
  io.U8(m.localPlayer);
  io.U8(m.masterPlayer);
  io.U16(m.spawnerIndex);
  io.U16(m.tickRate);
  io.F64(m.sessionTime);
  io.List(m.players, kMaxPlayersPerSession, 1, [&](auto& p) { io.U8(p); });
  io.List(m.scenes, kMaxScenesPerSession, 4, [&](auto& s) { io.I32(s); });
}

template <class IO>
void Fields(IO& io, typename IO::template Of<PlayerJoinedMsg>& m) {
  io.U8(m.player);
  io.U8(m.playerCount);
}

template <class IO>
void Fields(IO& io, typename IO::template Of<PlayerLeftMsg>& m) {
  io.U8(m.player);
  io.U8(m.masterPlayer);
  io.U8(m.playerCount);
}

template <class IO>
void Fields(IO& io, typename IO::template Of<SessionFlagsMsg>& m) {
  io.Bool(m.open);
  io.Bool(m.visible);
}

template <class IO>
void Fields(IO& io, typename IO::template Of<PongMsg>& m) {
  io.U32(m.sequence);
  io.F64(m.clientTime);
  io.F64(m.sessionTime);
}

template <class IO>
void Fields(IO&, typename IO::template Of<SnapshotDoneMsg>&) {}

template <class IO>
void Fields(IO& io, typename IO::template Of<RedirectMsg>& m) {
  io.U16(m.port);
  io.Text(m.sessionName, kMaxSessionNameBytes);
  io.Check(m.port != 0);
}

// The type tag of each alternative, in the order of the Message variant.
constexpr MessageType kTypes[] = {
    MessageType::JoinLobby,     MessageType::StartSession, MessageType::LeaveSession,  MessageType::Ping,
    MessageType::SetSessionFlags, MessageType::Spawn,      MessageType::Despawn,       MessageType::StateUpdate,
    MessageType::RemoteCall,    MessageType::SceneCommand, MessageType::SessionList,   MessageType::Refused,
    MessageType::SessionJoined, MessageType::PlayerJoined, MessageType::PlayerLeft,    MessageType::SessionFlags,
    MessageType::Pong,          MessageType::SnapshotDone, MessageType::Redirect,
};
// This compares only the lengths. Two entries in the wrong order would still compile and give
// messages each other's type, so a new alternative must take the same place in both lists.
static_assert(std::size(kTypes) == std::variant_size_v<Message>);

// Walks the table from index 0 until the type matches, because the alternative's index must be
// known at compile time. Ping, the fourth entry, is reached as DecodeAs<3>; running past the last
// entry returns false for an unknown type. True means only that the type was found, not that its
// fields were valid.
template <size_t I = 0>
bool DecodeAs(MessageType type, ByteReader& r, Message& out) {
  if constexpr (I == std::variant_size_v<Message>) {
    return false;
  } else {
    if (kTypes[I] != type) return DecodeAs<I + 1>(type, r, out);
    // Every reader sets every field, so a reused message keeps nothing of its last contents.
    if (out.index() != I) out.emplace<I>();
    Reader reader{r};
    Fields<Reader>(reader, *std::get_if<I>(&out));
    return true;
  }
}

}  // namespace

MessageType TypeOf(const Message& message) { return kTypes[message.index()]; }

// The result points into `scratch`, so it holds only until that writer is written to, cleared or
// destroyed. An empty result can only mean the message was too large, since the header alone takes
// two bytes.
std::span<const uint8_t> Encode(const Message& message, ByteWriter& scratch) {
  scratch.Clear();
  scratch.U8(kProtocolVersion);
  scratch.U8(static_cast<uint8_t>(TypeOf(message)));
  Writer writer{scratch};
  std::visit([&](const auto& m) { Fields<Writer>(writer, m); }, message);
  if (scratch.size() > kMaxMessageBytes) return {};  // no receiver would take it
  return scratch.bytes();
}

std::vector<uint8_t> Encode(const Message& message) {
  ByteWriter w;
  if (Encode(message, w).empty()) return {};
  return w.Take();
}

// The message is filled in place, so after a Malformed result `out` may hold a mix of read and
// zero values and must not be used.
DecodeError DecodeInto(std::span<const uint8_t> bytes, Message& out) {
  if (bytes.size() > kMaxMessageBytes) return DecodeError::TooLarge;
  ByteReader r(bytes);
  const uint8_t version = r.U8();
  const auto type = static_cast<MessageType>(r.U8());
  // Fewer than two bytes cannot hold the header, so an empty packet or a lone version byte is
  // malformed.
  if (!r.ok()) return DecodeError::Malformed;
  // Checked before the type, so a peer speaking another version is told apart from one sending an
  // unknown type.
  if (version != kProtocolVersion) return DecodeError::WrongVersion;
  if (!DecodeAs(type, r, out)) return DecodeError::UnknownType;
  // Bytes left over after the last field are an error too, so a message must match its type's
  // layout exactly.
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
  // Reached only by a value that is none of the enumerators.
  return "malformed";
}

}  // namespace engine::net
