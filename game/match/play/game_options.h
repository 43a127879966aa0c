#pragma once
// The options of one match, set by the master client before the first round.
#include <cstdint>
#include <tuple>

namespace zorp {

struct GameOptions {
  int32_t numberOfRounds = 0;
  int32_t roundDuration = 0;  // seconds
  int32_t maxFoodItems = 0;

  auto NetFields() { return std::tie(numberOfRounds, roundDuration, maxFoodItems); }
  bool operator==(const GameOptions&) const = default;
};

namespace GameOptionsFactory {
inline GameOptions CreateDefaultGameOptions() { return {1, 90, 1}; }
inline GameOptions CreateCustomGameOptions(int32_t rounds, int32_t duration, int32_t foodItems) {
  return {rounds, duration, foodItems};
}
}  // namespace GameOptionsFactory

// Whether a match is over after `played` of `rounds` rounds with the two players' rounds won:
// all rounds are played, or one leads by more than the rounds left (a lead equal to the rounds
// left keeps the match going).
constexpr bool MatchIsOver(int roundsWonA, int roundsWonB, int rounds, int played) {
  const int left = rounds - played;
  return played >= rounds || roundsWonA > roundsWonB + left || roundsWonB > roundsWonA + left;
}

}  // namespace zorp
