#pragma once
// The input of the service fuzzer: a sequence of frames, each one packet from one of a few raw
// peers. A frame is [control u8][length u16 little-endian][length bytes]; the control byte picks
// the peer (bits 0-1), the unreliable channel (bit 2), how far the clock moves first (bits 3-5,
// quarter seconds) and whether the service runs a step after it (bit 6).
#include <cstdint>
#include <vector>

namespace engine::net::fuzzing {

inline constexpr int kFuzzPeers = 4;

struct FuzzFrame {
  int peer = 0;
  bool unreliable = false;
  int clockQuarters = 0;
  bool step = true;
  std::vector<uint8_t> bytes;
};

inline void AppendFrame(std::vector<uint8_t>& out, const FuzzFrame& f) {
  out.push_back(static_cast<uint8_t>((f.peer & 3) | (f.unreliable ? 4 : 0) | ((f.clockQuarters & 7) << 3) |
                                     (f.step ? 64 : 0)));
  out.push_back(static_cast<uint8_t>(f.bytes.size() & 0xFF));
  out.push_back(static_cast<uint8_t>(f.bytes.size() >> 8));
  out.insert(out.end(), f.bytes.begin(), f.bytes.end());
}

// Reads the next frame at `at`; false at the end or on a cut-short frame.
inline bool NextFrame(const uint8_t* data, size_t size, size_t& at, FuzzFrame& f) {
  if (size - at < 3) return false;
  const uint8_t control = data[at];
  const size_t length = data[at + 1] | (size_t(data[at + 2]) << 8);
  at += 3;
  if (size - at < length) return false;
  f.peer = control & 3;
  f.unreliable = (control & 4) != 0;
  f.clockQuarters = (control >> 3) & 7;
  f.step = (control & 64) != 0;
  f.bytes.assign(data + at, data + at + length);
  at += length;
  return true;
}

}  // namespace engine::net::fuzzing
