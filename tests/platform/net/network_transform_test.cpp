// A proxy's copy of a moving object, checked every frame against the path its owner took.
#include "platform/net/client/network_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tests/platform/net/net_harness.h"

namespace engine::net::testing {
namespace {

using Backend = Harness::Backend;

// Where on the owner's path (a polyline through its per-tick placements) a point lies nearest:
// the distance, and the tick of the nearest placement.
struct Nearest {
  float distance = 1e9f;
  int32_t tick = -1;
};

Nearest NearestOnPath(const std::vector<std::pair<int32_t, Vector3>>& trail, Vector3 p) {
  Nearest best;
  for (size_t i = 0; i + 1 < trail.size(); ++i) {
    const Vector3 a = trail[i].second, b = trail[i + 1].second;
    const Vector3 ab = b - a;
    const float length2 = Vector3::Dot(ab, ab);
    const float t = length2 > 0 ? std::clamp(Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    const float d = (a + ab * t - p).Magnitude();
    if (d < best.distance) best = {d, t < 0.5f ? trail[i].first : trail[i + 1].first};
  }
  return best;
}

// A circle of radius 2 at 3 units per second, around `centre`.
Vector3 Circle(Vector3 centre, int32_t tick) {
  const double angle = 1.5 * tick / 60.0;
  return centre + Vector3{2.0f * static_cast<float>(std::cos(angle)), 2.0f * static_cast<float>(std::sin(angle)), 0};
}

TEST(NetworkTransform, AProxyFollowsItsOwnersPathSmoothlyAndTeleportsWithoutInBetweens) {
  // 40 ms each way plus up to 10 ms of jitter, on both hops through the service.
  Harness h(Backend::Sim, 7, LinkConditions{0.040, 0.010, 0.0});
  Client& a = h.AddClient();
  Client& b = h.AddClient();
  StartGameArgs args;
  args.sceneIndex = kGameScene;
  ASSERT_TRUE(h.Start(a, args).ok);
  ASSERT_TRUE(h.Start(b, args).ok);

  Mover* owner = a.SpawnAs<Mover>(kMoverTemplate, Circle({}, 0));
  const NetworkId id = owner->Object().Id();
  const int32_t start = a.Runner().Tick();
  const int32_t teleportAt = start + 4 * 60;
  const Vector3 away{10, 0, 0};
  owner->teleportAt = teleportAt;
  owner->path = [&](int32_t tick) { return tick < teleportAt ? Circle({}, tick) : Circle(away, tick); };
  ASSERT_TRUE(h.RunUntil([&] { return b.Runner().FindObject(id) != nullptr; }));
  Transform& proxy = b.Runner().FindObject(id)->transform();
  h.RunFor(1.0);  // the render delay settles on the link's lag

  // Tolerance: 1 mm quantisation (under 0.9 mm off in 3D) plus the chord error of straight
  // interpolation between ticks on this circle (2 * (1 - cos(0.0125)), about 0.16 mm), with room.
  constexpr float kTolerance = 0.003f;
  const float step = 3.0f / 60.0f;  // the owner's travel per frame
  std::vector<std::pair<int32_t, Vector3>> before, after;
  std::vector<float> moved;  // per frame
  int jump = -1;             // the frame that crossed to the new path
  Vector3 previous = proxy.position();
  h.RunUntil(
      [&] {
        const int frame = static_cast<int>(moved.size());
        before.clear();
        after.clear();
        for (const auto& placed : owner->trail) (placed.first < teleportAt ? before : after).push_back(placed);
        const Vector3 here = proxy.position();
        const Nearest onOld = NearestOnPath(before, here), onNew = NearestOnPath(after, here);
        const bool onNewPath = onNew.distance <= kTolerance;
        EXPECT_TRUE(onOld.distance <= kTolerance || onNewPath)
            << "frame " << frame << ": " << onOld.distance << " off the old path, " << onNew.distance << " off the new";
        if (jump >= 0) {
          EXPECT_TRUE(onNewPath) << "frame " << frame << ": back before the teleport";
        } else if (onNewPath) {
          jump = frame;
        }
        // A little behind the owner, never far: the link's lag plus the render margin.
        const int32_t behind = a.Runner().Tick() - (onNewPath ? onNew.tick : onOld.tick);
        EXPECT_LE(behind, 12) << "frame " << frame;
        EXPECT_GE(behind, 1) << "frame " << frame;
        moved.push_back((here - previous).Magnitude());
        previous = here;
        return moved.size() >= 6 * 60;
      },
      20.0);
  ASSERT_GT(jump, 1);
  // Smooth: every frame moves about as far as the owner does per frame, except the jump and the
  // frames before it, which hold the last placement sent before the teleport's tick (one state
  // goes out every second tick, so it holds for up to two frames).
  for (int frame = 1; frame < static_cast<int>(moved.size()); ++frame) {
    if (frame == jump) continue;
    if (frame == jump - 1 || frame == jump - 2) {
      EXPECT_LE(moved[frame], step * 1.25f);
      continue;
    }
    EXPECT_NEAR(moved[frame], step, 0.25f * step) << "frame " << frame;
  }
}

}  // namespace
}  // namespace engine::net::testing
