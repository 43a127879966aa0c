/*
 * Draws a moment for each appearance and activates a random hidden deflector once the remaining
 * seconds fall below it. The calls build on each other: DrawAppearanceTimes sets the moment that
 * Tick compares against, and ClearAppeared lifts the flag by which Tick lets an appearance fire
 * once a round.
 */
#include "game/match/play/deflector_schedule.h"

#include "game/match/play/deflector_base.h"
#include "platform/engine/data/random.h"

namespace zorp {

void DeflectorSchedule::DeflectorAppearances::AssignDeflector(DeflectorBase* deflector) {
  chosenDeflector = engine::Ref<DeflectorBase>(deflector);
}

void DeflectorSchedule::DrawAppearanceTimes() {
  for (DeflectorAppearances& appearance : deflectorAppearances)
    appearance.appearanceTime = engine::Random::Shared().Range(appearance.x, appearance.y);
}

void DeflectorSchedule::ClearAppeared() {
  for (DeflectorAppearances& appearance : deflectorAppearances) appearance.appeared = false;
}

DeflectorBase* DeflectorSchedule::PickDeflector() const {
  std::vector<DeflectorBase*> hidden;
  for (const auto& deflector : deflectors)
    if (deflector && !deflector->ShowDeflector()) hidden.push_back(deflector.Get());
  if (hidden.empty()) return nullptr;
  return hidden[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(hidden.size())))];
}

void DeflectorSchedule::Tick(int remainingSeconds) {
  for (DeflectorAppearances& appearance : deflectorAppearances) {
    // With a window of 20 to 40 and a drawn moment of 31, 31 remaining seconds still wait and 30
    // fires.
    if (appearance.appeared || remainingSeconds >= appearance.appearanceTime) continue;
    if (remainingSeconds < appearance.x || remainingSeconds > appearance.y) continue;
    DeflectorBase* deflector = PickDeflector();
    if (!deflector) continue;  // all showing: try again on a later tick of the window
    appearance.AssignDeflector(deflector);
    deflector->Activate();
    appearance.appeared = true;
  }
}

}  // namespace zorp
