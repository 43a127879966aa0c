#pragma once
// DeflectorSchedule: when the deflectors appear in a round. Each appearance has a window of
// remaining round seconds; its moment is drawn at the options step, and on the state authority
// it shows a free deflector once fewer whole seconds than that remain (inside its window).
#include <vector>

#include "platform/engine/core.h"

namespace zorp {

class DeflectorBase;

class DeflectorSchedule {
 public:
  struct DeflectorAppearances {
    int x = 0, y = 0;  // appearanceRangeAtTime
    int appearanceTime = 0;
    bool appeared = false;
    engine::Ref<DeflectorBase> chosenDeflector;
    void AssignDeflector(DeflectorBase* deflector);
  };

  std::vector<engine::Ref<DeflectorBase>> deflectors;
  std::vector<DeflectorAppearances> deflectorAppearances;

  // At the options step: the moment of each appearance.
  void DrawAppearanceTimes();
  // At each round's start.
  void ClearAppeared();
  // Every tick of a round on the state authority, with the round's remaining whole seconds.
  void Tick(int remainingSeconds);
  // A random hidden deflector, none when all are showing.
  DeflectorBase* PickDeflector() const;
};

}  // namespace zorp
