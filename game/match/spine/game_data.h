#pragma once
// GameData: the saved record of the player's progress that belongs to no single item.
#include <algorithm>
#include <tuple>

#include "platform/engine/data/json.h"

namespace zorp {

// A crate stock, saved as a plain integer; never negative, so a damaged record's negative count
// reads as none.
struct CrateStock {
  int value = 0;
};

}  // namespace zorp

template <>
struct engine::json::Codec<zorp::CrateStock> {
  static Json Write(zorp::CrateStock stock) { return stock.value; }
  static bool Read(const Json& j, zorp::CrateStock& out, ReadReport* report) {
    int value = 0;
    if (!Codec<int>::Read(j, value, report)) return false;
    out.value = std::max(value, 0);
    return true;
  }
};

namespace zorp {

class GameData {
 public:
  int currentStreak = 0;
  int highestStreak = 0;
  bool shownTutorial = false;
  bool shownOnboardingTutorial = false;

  GameData() = default;
  explicit GameData(int startingCrates) : crates_{std::max(startingCrates, 0)} {}

  bool HasCrates() const { return crates_.value > 0; }
  int NumberOfCrates() const { return crates_.value; }
  // One crate less when any is left; whether one was spent.
  bool TrySpendCrate() {
    if (crates_.value <= 0) return false;
    --crates_.value;
    return true;
  }
  void IncreaseCrates(int quantity) {
    if (quantity > 0) crates_.value += quantity;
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
  CrateStock crates_;
};

}  // namespace zorp
