/*
 * Converts networked values to and from bytes through one overload pair, NetWrite and NetRead, per
 * type. Composite types call the same pair for their elements or fields, so they nest. No type
 * tags or field names are written, so reader and writer must agree on the types and their order.
 * Readers return nothing: a failure is recorded in the ByteReader, and the caller checks it after
 * reading, as RemoteCall::Receive does.
 */
#pragma once
// How each networked value type is written into a state or call-argument blob, in one place.
//
// Small structs take part by listing their fields: `auto NetFields() { return std::tie(a, b); }`.
// Reads are bounds-checked by ByteReader; a value that cannot be read fails the whole blob.
#include <cstring>
#include <tuple>
#include <type_traits>

#include "platform/engine/math/quaternion.h"
#include "platform/engine/math/vector.h"
#include "platform/net/client/network_types.h"
#include "platform/net/wire/byte_io.h"
#include "platform/net/wire/network_text.h"

namespace engine::net {

inline void NetWrite(ByteWriter& w, int32_t v) { w.I32(v); }
inline void NetRead(ByteReader& r, int32_t& v) { v = r.I32(); }
inline void NetWrite(ByteWriter& w, bool v) { w.Bool(v); }
inline void NetRead(ByteReader& r, bool& v) { v = r.Bool(); }
inline void NetWrite(ByteWriter& w, float v) { w.F32(v); }
inline void NetRead(ByteReader& r, float& v) { v = r.F32(); }
inline void NetWrite(ByteWriter& w, uint8_t v) { w.U8(v); }
inline void NetRead(ByteReader& r, uint8_t& v) { v = r.U8(); }
inline void NetWrite(ByteWriter& w, const Vector2& v) {
  w.F32(v.x);
  w.F32(v.y);
}
inline void NetRead(ByteReader& r, Vector2& v) {
  v.x = r.F32();
  v.y = r.F32();
}
inline void NetWrite(ByteWriter& w, const Vector3& v) {
  w.F32(v.x);
  w.F32(v.y);
  w.F32(v.z);
}
inline void NetRead(ByteReader& r, Vector3& v) {
  v.x = r.F32();
  v.y = r.F32();
  v.z = r.F32();
}
inline void NetWrite(ByteWriter& w, const Quaternion& q) {
  w.F32(q.x);
  w.F32(q.y);
  w.F32(q.z);
  w.F32(q.w);
}
inline void NetRead(ByteReader& r, Quaternion& q) {
  q.x = r.F32();
  q.y = r.F32();
  q.z = r.F32();
  q.w = r.F32();
}
// Each axis takes three bytes, low byte first, so a position is nine bytes instead of twelve. For
// example, -2 is 0xFFFFFFFE and goes out as FE FF FF; the dropped top byte is rebuilt from the
// sign when reading.
inline void NetWrite(ByteWriter& w, const CompactPosition& p) {
  for (int32_t axis : {p.x, p.y, p.z}) {
    const auto bits = static_cast<uint32_t>(axis);
    w.U8(static_cast<uint8_t>(bits));
    w.U8(static_cast<uint8_t>(bits >> 8));
    w.U8(static_cast<uint8_t>(bits >> 16));
  }
}
inline void NetRead(ByteReader& r, CompactPosition& p) {
  for (int32_t* axis : {&p.x, &p.y, &p.z}) {
    uint32_t bits = r.U8();
    bits |= static_cast<uint32_t>(r.U8()) << 8;
    bits |= static_cast<uint32_t>(r.U8()) << 16;
    // Sign-extend the 24-bit value.
    *axis = static_cast<int32_t>(bits << 8) >> 8;
    if (*axis < -CompactPosition::kLimit) r.Fail();
  }
}
// Only the low byte of the player id travels, so it reads back as 0 to 255.
inline void NetWrite(ByteWriter& w, PlayerRef v) { w.U8(static_cast<uint8_t>(v.playerId)); }
inline void NetRead(ByteReader& r, PlayerRef& v) { v.playerId = r.U8(); }
inline void NetWrite(ByteWriter& w, NetworkId v) { w.U32(v.raw); }
inline void NetRead(ByteReader& r, NetworkId& v) { v.raw = r.U32(); }
inline void NetWrite(ByteWriter& w, NetworkObjectRef v) { w.U32(v.id.raw); }
inline void NetRead(ByteReader& r, NetworkObjectRef& v) { v.id.raw = r.U32(); }
// Five bytes: the object's id, then the behaviour's index within it as a single byte.
inline void NetWrite(ByteWriter& w, NetworkBehaviourId v) {
  w.U32(v.object.raw);
  w.U8(static_cast<uint8_t>(v.behaviour));
}
inline void NetRead(ByteReader& r, NetworkBehaviourId& v) {
  v.object.raw = r.U32();
  v.behaviour = r.U8();
}
inline void NetWrite(ByteWriter& w, TickTimer v) { w.I32(v.targetTick); }
inline void NetRead(ByteReader& r, TickTimer& v) { v.targetTick = r.I32(); }

template <size_t N>
void NetWrite(ByteWriter& w, const NetworkString<N>& v) {
  w.Text(v.str());
}
template <size_t N>
void NetRead(ByteReader& r, NetworkString<N>& v) {
  std::string text;
  // With N = 16, up to 64 bytes are accepted here; the character count is checked below.
  r.Text(N * 4, text);  // at most four bytes per character
  // The raw text is stored first so that the size comparison shows whether it was cut to fit.
  // Cleaning has to wait until after that, since it may change the length itself.
  v = text;
  if (v.str().size() != text.size()) r.Fail();  // more characters than the capacity
  v = CleanNetworkText(text);  // another peer's text is checked here like the service checks names
}

template <class T, size_t N>
void NetWrite(ByteWriter& w, const NetworkArray<T, N>& v) {
  // No element count is written; N is part of the type, so both peers must declare the same size.
  for (const T& item : v.items) NetWrite(w, item);
}
template <class T, size_t N>
void NetRead(ByteReader& r, NetworkArray<T, N>& v) {
  for (T& item : v.items) NetRead(r, item);
}

// 32-bit enumerations.
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void NetWrite(ByteWriter& w, E v) {
  static_assert(sizeof(E) <= 4, "networked enumerations are 32-bit");
  // Smaller enumerations are widened, so even a one-byte one takes four bytes.
  w.I32(static_cast<int32_t>(v));
}
template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void NetRead(ByteReader& r, E& v) {
  v = static_cast<E>(r.I32());
}

// Structs that list their fields.
template <class T>
concept HasNetFields = requires(T& t) { t.NetFields(); };

template <HasNetFields T>
void NetWrite(ByteWriter& w, const T& v) {
  // NetFields is usually a non-const member returning references, so const is cast away to call
  // it; the fields are then taken as const and only read. The fold runs left to right, making the
  // order in std::tie the order on the wire.
  std::apply([&](const auto&... field) { (NetWrite(w, field), ...); }, const_cast<T&>(v).NetFields());
}
template <HasNetFields T>
void NetRead(ByteReader& r, T& v) {
  // The tuple holds references, so reading into its elements fills the struct itself.
  std::apply([&](auto&... field) { (NetRead(r, field), ...); }, v.NetFields());
}

}  // namespace engine::net
