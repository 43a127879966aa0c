// A smooth curve through a list of points (centripetal Catmull-Rom), evaluated by distance
// along it: EvaluatePosition(0.5) is half way along the length, however the points are spaced.
#pragma once

#include <vector>

#include "platform/engine/math/vector.h"

namespace engine {

class Spline {
 public:
  Spline() = default;
  // closed joins the last point back to the first with a smooth segment.
  explicit Spline(std::vector<Vector3> points, bool closed = false);

  // Position at normalised arc length t (clamped to 0..1). No points gives zero.
  Vector3 EvaluatePosition(float t) const;
  // Length of the curve (approximated by the sampled polyline).
  float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }

  const std::vector<Vector3>& points() const { return points_; }
  bool closed() const { return closed_; }

 private:
  // Samples per segment of the arc-length table; enough for sub-percent spacing error on
  // the gentle curves the game authors.
  static constexpr int kSamplesPerSegment = 64;

  int SegmentCount() const;
  // Point on segment `segment` at local parameter u in 0..1.
  Vector3 SegmentPoint(int segment, float u) const;
  // Authored point by index, wrapped when closed and extrapolated past open ends.
  Vector3 ControlPoint(int index) const;
  void BuildTable();

  std::vector<Vector3> points_;
  bool closed_ = false;
  // cumulative_[i]: length along the curve at table sample i, sample i at parameter
  // i / kSamplesPerSegment counted over all segments.
  std::vector<float> cumulative_;
};

}  // namespace engine
