// RadialFill (declared in draw_list.h): the pie test the rasteriser runs per pixel and the
// outline the window backend draws as a triangle fan, from one definition of the angle.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/draw_list.h"

namespace engine::render {

namespace {

constexpr float kTurn = 6.2831853f;

// Turns from the start direction, the fill's way round, in [0, 1).
float SweptTurns(float angle, const RadialFill& fill) {
  float d = angle - fill.start;
  if (!fill.clockwise) d = -d;
  return d - std::floor(d);
}

// Where the ray from the centre at angle (turns) leaves the unit square.
Vector2 EdgePoint(float angle) {
  const float dx = std::cos(angle * kTurn), dy = std::sin(angle * kTurn);
  const float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
  return {0.5f + dx * t, 0.5f + dy * t};
}

}  // namespace

bool RadialFill::Contains(float u, float v) const {
  if (Whole()) return true;
  if (!(amount > 0.0f)) return false;
  return SweptTurns(std::atan2(v - 0.5f, u - 0.5f) / kTurn, *this) < amount;
}

std::vector<Vector2> RadialFill::Outline() const {
  if (!(amount > 0.0f)) return {};
  const float swept = std::min(amount, 1.0f);
  // The corners the sweep passes, in sweep order; they sit at 1/8, 3/8, 5/8 and 7/8 of a turn.
  struct Passed {
    float turns;
    Vector2 point;
  };
  std::vector<Passed> corners;
  const Vector2 squareCorners[4] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
  for (int k = 0; k < 4; ++k) {
    const float turns = SweptTurns(0.125f + 0.25f * static_cast<float>(k), *this);
    if (turns > 0.0f && turns < swept) corners.push_back({turns, squareCorners[k]});
  }
  std::sort(corners.begin(), corners.end(), [](const Passed& a, const Passed& b) { return a.turns < b.turns; });
  std::vector<Vector2> outline{{0.5f, 0.5f}, EdgePoint(start)};
  for (const Passed& corner : corners) outline.push_back(corner.point);
  outline.push_back(EdgePoint(start + (clockwise ? swept : -swept)));
  return outline;
}

}  // namespace engine::render
