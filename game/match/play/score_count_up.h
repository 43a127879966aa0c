#pragma once
// The one count-up of a shown score, used by the HUD's score labels and the seat boards: over
// half a second of scaled game time, one step a frame, the shown value moves from `from` to `to`
// (rounded to the nearest whole number, halves to the even neighbour) and ends exactly on `to`.
// `show` receives every value shown, repeats included; a caller that needs only changes compares.
#include <functional>

#include "platform/engine/routine.h"

namespace zorp {

inline constexpr float kScoreCountUpSeconds = 0.5f;

// The value shown `elapsed` seconds into a count-up.
int ScoreCountUpValue(int from, int to, float elapsed);

// Runs on the host that starts it; a host that stops it leaves the last value shown.
engine::Routine ScoreCountUp(int from, int to, std::function<void(int)> show);

}  // namespace zorp
