#pragma once
// Random numbers: a small seedable generator for game use, and cryptographic bytes.
//
// `Random` is xoshiro128** (Blackman and Vigna), seeded through splitmix64 so that any seed,
// zero included, gives a well-mixed state. The same seed always gives the same sequence.
// `CryptoRandom` reads the kernel's generator; tests install a scripted `RandomByteSource`.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { SetSeed(seed); }

  void SetSeed(std::uint64_t seed);
  std::uint32_t NextUInt();

  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform between min and max, both ends included (also when max < min).
  float Range(float min, float max);
  // Integer draw, exclusive of its upper end: uniform over a .. b-1 when a < b, mirrored to
  // b+1 .. a when a > b, and a when they are equal.
  int Range(int a, int b);

  // The generator shared by game code. Made on first use with a seed from CryptoRandom;
  // re-seed it for a reproducible run, or install another (a world installs its own).
  static Random& Shared();
  // Returns the previous shared generator; null restores a fresh default one on next use.
  static std::shared_ptr<Random> SetShared(std::shared_ptr<Random> random);

 private:
  std::uint32_t state_[4];
};

// Where cryptographic random bytes come from.
class RandomByteSource {
 public:
  virtual ~RandomByteSource() = default;
  virtual void Fill(std::span<std::uint8_t> out) = 0;
};

// The kernel's generator (getrandom(2), or /dev/urandom where that is missing). Throws
// std::runtime_error when neither can be read, which a working system never does.
class SystemRandomByteSource final : public RandomByteSource {
 public:
  void Fill(std::span<std::uint8_t> out) override;
};

class CryptoRandom {
 public:
  static void Fill(std::span<std::uint8_t> out);
  static std::vector<std::uint8_t> Bytes(size_t count);
  // Replaces the process source; returns the previous one. Null restores the system source.
  static std::shared_ptr<RandomByteSource> SetSource(std::shared_ptr<RandomByteSource> source);
};

}  // namespace engine
