/*
 * Produces repeatable pseudo-random numbers from a 64-bit seed, and cryptographic bytes from a
 * replaceable source. Value and both Range overloads draw through NextUInt, which advances the
 * state, so the order and kind of calls decide what a seed yields. The shared generator gets its
 * first seed through CryptoRandom. The two mutexes guard the shared pointers, not the draws, so
 * threads using one generator must do their own locking.
 */
#include "platform/engine/data/random.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// x is advanced through the reference, so repeated calls on one variable walk through the
// sequence; SetSeed uses its own copy of the seed this way.
std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be from 1 to 31, since at 0 the right shift would be by 32, which is undefined for this
// type.
std::uint32_t RotateLeft(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::mutex gSharedMutex;
std::shared_ptr<Random> gShared;

std::mutex gSourceMutex;
std::shared_ptr<RandomByteSource> gSource;

// Returning a shared pointer keeps the source alive through a Fill that runs after the lock is
// released, even if SetSource replaces it meanwhile.
std::shared_ptr<RandomByteSource> CurrentSource() {
  std::lock_guard lock(gSourceMutex);
  if (!gSource) gSource = std::make_shared<SystemRandomByteSource>();
  return gSource;
}

bool FillFromUrandom(std::span<std::uint8_t> out) {
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < out.size()) {
    // A read may deliver fewer bytes than asked, so each one continues at done; an interrupted
    // read is retried.
    const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  return done == out.size();
}

}  // namespace

void Random::SetSeed(std::uint64_t seed) {
  for (auto& word : state_) word = static_cast<std::uint32_t>(SplitMix64(seed) >> 32);
}

std::uint32_t Random::NextUInt() {
  const std::uint32_t result = RotateLeft(state_[1] * 5, 7) * 9;
  // Saved before state_[1] changes. Each xor below uses words already updated above it, so
  // reordering them would change every seed's sequence.
  const std::uint32_t t = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  // std::lerp is exact at both ends, so min and max themselves can come out.
  return std::lerp(min, max, Value());
}

int Random::Range(int a, int b) {
  if (a == b) return a;
  // The reversed range mirrors the forward one: b+1 .. a is the same width as b .. a-1.
  const std::int64_t low = a < b ? a : static_cast<std::int64_t>(b) + 1;
  // The subtraction is done in 64 bits because the width can exceed int: INT_MIN to INT_MAX gives
  // 4294967295, which still fits here. For a = 5, b = 2, low is 3 and span is 3, so the draw is 3,
  // 4 or 5.
  const auto span = static_cast<std::uint32_t>(a < b ? static_cast<std::int64_t>(b) - a : static_cast<std::int64_t>(a) - b);
  // Lemire's multiply-and-reject: unbiased over any span.
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
  // The high half of m is the draw and the low half decides rejection. The threshold, 2^32 mod
  // span, is below span, so a low half of at least span skips the division. For span 3 the
  // threshold is 1, and only a low half of 0 is redrawn.
  if (static_cast<std::uint32_t>(m) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(m) < threshold) m = static_cast<std::uint64_t>(NextUInt()) * span;
  }
  return static_cast<int>(low + static_cast<std::int64_t>(m >> 32));
}

Random& Random::Shared() {
  std::lock_guard lock(gSharedMutex);
  if (!gShared) {
    std::uint64_t seed = 0;
    // The source runs with gSharedMutex held, so its Fill must not call Shared or SetShared. If it
    // throws, gShared stays null and the next call tries again.
    CryptoRandom::Fill(std::span(reinterpret_cast<std::uint8_t*>(&seed), sizeof seed));
    gShared = std::make_shared<Random>(seed);
  }
  return *gShared;
}

std::shared_ptr<Random> Random::SetShared(std::shared_ptr<Random> random) {
  std::lock_guard lock(gSharedMutex);
  std::swap(gShared, random);
  return random;
}

void SystemRandomByteSource::Fill(std::span<std::uint8_t> out) {
#ifdef __EMSCRIPTEN__
  // A page has no getrandom; its /dev/urandom draws on the browser's cryptographic generator.
  if (FillFromUrandom(out)) return;
  throw std::runtime_error("no cryptographic random source in this browser");
#endif
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::getrandom(out.data() + done, out.size() - done, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // Only the bytes still missing are requested; those getrandom already delivered are kept.
      if (FillFromUrandom(out.subspan(done))) return;
      throw std::runtime_error(std::string("no cryptographic random source: ") + std::strerror(errno));
    }
    done += static_cast<size_t>(n);
  }
}

void CryptoRandom::Fill(std::span<std::uint8_t> out) { CurrentSource()->Fill(out); }

std::vector<std::uint8_t> CryptoRandom::Bytes(size_t count) {
  std::vector<std::uint8_t> bytes(count);
  Fill(bytes);
  return bytes;
}

std::shared_ptr<RandomByteSource> CryptoRandom::SetSource(std::shared_ptr<RandomByteSource> source) {
  std::lock_guard lock(gSourceMutex);
  // After the swap the parameter holds the previous source, or null if none was installed or
  // created yet.
  std::swap(gSource, source);
  return source;
}

}  // namespace engine
