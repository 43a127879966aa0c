#pragma once
// GameData: the saved record of the player's progress that belongs to no single item.
#include <tuple>

#include "platform/engine/data/json.h"

namespace zorp {

class GameData {
 public:
  int currentStreak = 0;
  int highestStreak = 0;
  bool shownTutorial = false;
  bool shownOnboardingTutorial = false;

  GameData() = default;
  explicit GameData(int startingCrates) : crates_(startingCrates < 0 ? 0 : startingCrates) {}

  bool HasCrates() const { return crates_ > 0; }
  int NumberOfCrates() const { return crates_; }
  // One crate less when any is left; whether one was spent.
  bool TrySpendCrate() {
    if (crates_ <= 0) return false;
    --crates_;
    return true;
  }
  void IncreaseCrates(int quantity) {
    if (quantity > 0) crates_ += quantity;
  }

  // The record's keys, in this order.
  static constexpr auto Fields() {
    return std::make_tuple(engine::Field("currentStreak", &GameData::currentStreak),
                           engine::Field("highestStreak", &GameData::highestStreak),
                           engine::Field("shownTutorial", &GameData::shownTutorial),
                           engine::Field("shownOnboardingTutorial", &GameData::shownOnboardingTutorial),
                           engine::Field("crates", &GameData::crates_));
  }

 private:
  int crates_ = 0;  // never negative: a damaged record's negative stock reads as none
};

}  // namespace zorp
