#pragma once
// List and range helpers shared across the toolkit.
#include <cstdint>
#include <iostream>
#include <utility>
#include <vector>

#include "platform/engine/data/random.h"
#include "platform/engine/math/vector.h"

namespace orvan {

class GameToolMethods {
 public:
  // Lists shorter than this are shuffled with cryptographic bytes; longer ones with the
  // general generator (a byte cannot address 255 or more slots without bias).
  static constexpr size_t kCryptoShuffleLimit = 255;

  // Shuffles in place; every permutation is equally likely. Randomness comes from
  // engine::CryptoRandom (tests script it with CryptoRandom::SetSource).
  template <typename T>
  static void Shuffle(std::vector<T>& list) {
    if (list.size() < kCryptoShuffleLimit) {
      CryptoShuffle(list);
    } else {
      PseudoRandomShuffle(list);
    }
  }

  // Moves the first element to the end; an empty list is left alone.
  template <typename T>
  static void MoveFirstToBack(std::vector<T>& list) {
    if (list.empty()) return;
    T first = std::move(list.front());
    list.erase(list.begin());
    list.push_back(std::move(first));
  }

  // Debugging aid: every element followed by one blank, then a line end, on standard output.
  template <typename T>
  static void DisplayList(const std::vector<T>& list, std::ostream& out = std::cout) {
    for (const T& element : list) out << element << ' ';
    out << '\n';
  }

  // |y - x| of the range v = (x, y).
  static float Difference(engine::Vector2 v);
  // x <= val <= y for the range v = (x, y), both ends included.
  static bool InRange(engine::Vector2 v, float val);

 private:
  // Draws bytes and rejects those at or above the largest multiple of n that fits in 255, so
  // every remainder k = b mod n is equally likely.
  template <typename T>
  static void CryptoShuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int limit = n * (255 / n);
      int b;
      do {
        b = DrawCryptoByte();
      } while (b >= limit);
      const int k = b % n;
      --n;
      std::swap(list[k], list[n]);
    }
  }

  // Fisher-Yates with a generator made for this call and seeded from cryptographic bytes,
  // so two shuffles in the same moment never repeat each other.
  template <typename T>
  static void PseudoRandomShuffle(std::vector<T>& list) {
    engine::Random random(FreshSeed());
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
      const int k = random.Range(0, i + 1);
      std::swap(list[k], list[i]);
    }
  }

  static int DrawCryptoByte();
  static std::uint64_t FreshSeed();
};

}  // namespace orvan
