#pragma once
// Value types that networked properties and remote calls carry.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/math/vector.h"

namespace engine::net {

class NetworkRunner;

// A player of the session: ids are 1-based; the empty reference is "no player".
struct PlayerRef {
  int32_t playerId = 0;
  static PlayerRef None() { return {}; }
  bool IsNone() const { return playerId == 0; }
  bool IsRealPlayer() const { return playerId > 0; }
  bool operator==(const PlayerRef&) const = default;
  auto operator<=>(const PlayerRef&) const = default;
};

// The session-wide id of a network object; 0 is none.
struct NetworkId {
  uint32_t raw = 0;
  bool IsValid() const { return raw != 0; }
  bool operator==(const NetworkId&) const = default;
  auto operator<=>(const NetworkId&) const = default;
};

// A network object by id; resolve it with NetworkRunner::FindObject.
struct NetworkObjectRef {
  NetworkId id;
  bool IsNone() const { return !id.IsValid(); }
  bool operator==(const NetworkObjectRef&) const = default;
};

// One behaviour of one network object: the object's id and the behaviour's index on it.
struct NetworkBehaviourId {
  NetworkId object;
  int32_t behaviour = 0;
  static NetworkBehaviourId None() { return {}; }
  bool IsValid() const { return object.IsValid(); }
  bool operator==(const NetworkBehaviourId&) const = default;
};

// A countdown in network ticks, the same on every peer because the tick is session-wide.
struct TickTimer {
  int32_t targetTick = 0;  // 0: not running

  static TickTimer None() { return {}; }
  // Expires at the current tick + ceil(seconds * tick rate).
  static TickTimer CreateFromSeconds(const NetworkRunner& runner, float seconds);
  static TickTimer CreateFromTicks(const NetworkRunner& runner, int32_t ticks);

  bool IsRunning() const { return targetTick != 0; }
  bool Expired(const NetworkRunner& runner) const;
  bool ExpiredOrNotRunning(const NetworkRunner& runner) const { return !IsRunning() || Expired(runner); }
  // Seconds left (0 once expired); none when not running.
  std::optional<float> RemainingTime(const NetworkRunner& runner) const;
  std::optional<int32_t> RemainingTicks(const NetworkRunner& runner) const;
  bool operator==(const TickTimer&) const = default;
};

// Text of at most N characters (code points); longer text is cut on assignment.
template <size_t N>
class NetworkString {
 public:
  static constexpr size_t kCapacity = N;
  NetworkString() = default;
  NetworkString(std::string_view text) { Assign(text); }
  NetworkString(const char* text) { Assign(text ? text : ""); }
  NetworkString& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  const std::string& str() const { return text_; }
  operator const std::string&() const { return text_; }
  bool empty() const { return text_.empty(); }
  bool operator==(const NetworkString&) const = default;
  bool operator==(std::string_view other) const { return text_ == other; }

 private:
  void Assign(std::string_view text) {
    size_t chars = 0, i = 0;
    while (i < text.size() && chars < N) {
      const auto lead = static_cast<unsigned char>(text[i]);
      size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
      if (i + len > text.size()) break;
      i += len;
      ++chars;
    }
    text_.assign(text.substr(0, i));
  }
  std::string text_;
};

// A fixed-length array of networked values.
template <class T, size_t N>
struct NetworkArray {
  std::array<T, N> items{};
  static constexpr size_t Length() { return N; }
  T& operator[](size_t i) { return items.at(i); }
  const T& operator[](size_t i) const { return items.at(i); }
  T Get(size_t i) const { return items.at(i); }
  void Set(size_t i, T value) { items.at(i) = std::move(value); }
  bool operator==(const NetworkArray&) const = default;
};

// A position carried in whole millimetres, within +-8388 units on every axis (the wire holds each
// axis in 24 bits); a coordinate beyond that is clamped. Finer than a pixel at any zoom the game
// uses, and a quarter smaller than three floats.
struct CompactPosition {
  static constexpr float kStep = 0.001f;
  static constexpr int32_t kLimit = (1 << 23) - 1;
  int32_t x = 0, y = 0, z = 0;

  static CompactPosition From(Vector3 v) { return {Quantise(v.x), Quantise(v.y), Quantise(v.z)}; }
  Vector3 ToVector() const {
    return {static_cast<float>(x) * kStep, static_cast<float>(y) * kStep, static_cast<float>(z) * kStep};
  }
  bool operator==(const CompactPosition&) const = default;

 private:
  static int32_t Quantise(float v) {
    const double steps = static_cast<double>(v) / static_cast<double>(kStep);
    if (!(steps > -kLimit)) return -kLimit;  // NaN lands here too
    if (steps > kLimit) return kLimit;
    return static_cast<int32_t>(steps < 0 ? steps - 0.5 : steps + 0.5);
  }
};

// What a remote-call body learns about the call.
struct RpcInfo {
  PlayerRef source;  // stamped by the session service, never claimed by the caller
  int32_t tick = 0;
  bool isInvokeLocal = false;  // the call ran on the peer that made it
};

}  // namespace engine::net
