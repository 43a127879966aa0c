#include "platform/engine/math/spline.h"

#include <algorithm>
#include <cmath>

namespace engine {

Spline::Spline(std::vector<Vector3> points, bool closed) : points_(std::move(points)), closed_(closed) {
  BuildTable();
}

int Spline::SegmentCount() const {
  const int n = static_cast<int>(points_.size());
  if (n < 2) return 0;
  return closed_ ? n : n - 1;
}

Vector3 Spline::ControlPoint(int index) const {
  const int n = static_cast<int>(points_.size());
  if (closed_) return points_[((index % n) + n) % n];
  // Open ends get a mirrored phantom point, so the curve leaves the end point heading
  // straight at its neighbour.
  if (index < 0) return 2.0f * points_[0] - points_[1];
  if (index >= n) return 2.0f * points_[n - 1] - points_[n - 2];
  return points_[index];
}

Vector3 Spline::SegmentPoint(int segment, float u) const {
  const Vector3 p0 = ControlPoint(segment - 1);
  const Vector3 p1 = ControlPoint(segment);
  const Vector3 p2 = ControlPoint(segment + 1);
  const Vector3 p3 = ControlPoint(segment + 2);
  // Centripetal knots (square root of the chord lengths): unlike evenly spaced knots they
  // never loop or cusp where authored points are unevenly spaced. Coincident points get a
  // unit gap so the divisions below stay finite.
  auto gap = [](Vector3 a, Vector3 b) {
    const float d = std::sqrt(Vector3::Distance(a, b));
    return d < 1e-4f ? 1.0f : d;
  };
  const float t0 = 0.0f;
  const float t1 = t0 + gap(p0, p1);
  const float t2 = t1 + gap(p1, p2);
  const float t3 = t2 + gap(p2, p3);
  const float t = t1 + (t2 - t1) * u;
  // Barry and Goldman's pyramid of linear blends.
  const Vector3 a1 = (t1 - t) / (t1 - t0) * p0 + (t - t0) / (t1 - t0) * p1;
  const Vector3 a2 = (t2 - t) / (t2 - t1) * p1 + (t - t1) / (t2 - t1) * p2;
  const Vector3 a3 = (t3 - t) / (t3 - t2) * p2 + (t - t2) / (t3 - t2) * p3;
  const Vector3 b1 = (t2 - t) / (t2 - t0) * a1 + (t - t0) / (t2 - t0) * a2;
  const Vector3 b2 = (t3 - t) / (t3 - t1) * a2 + (t - t1) / (t3 - t1) * a3;
  return (t2 - t) / (t2 - t1) * b1 + (t - t1) / (t2 - t1) * b2;
}

void Spline::BuildTable() {
  cumulative_.clear();
  const int segments = SegmentCount();
  if (segments == 0) return;
  cumulative_.reserve(static_cast<size_t>(segments * kSamplesPerSegment + 1));
  cumulative_.push_back(0.0f);
  Vector3 previous = points_.front();
  for (int segment = 0; segment < segments; ++segment) {
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
      const Vector3 p = SegmentPoint(segment, static_cast<float>(i) / kSamplesPerSegment);
      cumulative_.push_back(cumulative_.back() + Vector3::Distance(previous, p));
      previous = p;
    }
  }
}

Vector3 Spline::EvaluatePosition(float t) const {
  if (points_.empty()) return Vector3::Zero();
  if (cumulative_.empty() || Length() <= 0.0f) return points_.front();
  const float target = std::clamp(t, 0.0f, 1.0f) * Length();
  // Also catches a NaN t, which clamp passes through.
  if (!(target > 0.0f)) return SegmentPoint(0, 0.0f);

  // First table sample at or beyond the wanted distance, then interpolate the parameter
  // linearly between it and the sample before.
  const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), target);
  const int index = std::max(1, static_cast<int>(it - cumulative_.begin()));
  if (index >= static_cast<int>(cumulative_.size())) return SegmentPoint(SegmentCount() - 1, 1.0f);
  const float before = cumulative_[index - 1];
  const float span = cumulative_[index] - before;
  const float fraction = span > 0.0f ? (target - before) / span : 0.0f;
  const float sample = static_cast<float>(index - 1) + fraction;
  const int segment = std::min(static_cast<int>(sample) / kSamplesPerSegment, SegmentCount() - 1);
  const float u = (sample - static_cast<float>(segment * kSamplesPerSegment)) / kSamplesPerSegment;
  return SegmentPoint(segment, u);
}

}  // namespace engine
