/*
 * Checks what ray, line, point, circle and 3D ray queries find in a physics world, and which
 * bounds a collider reports. Tests place colliders by hand, ask without ever calling Step, and
 * compare ids, distances and normals with values worked out from the shapes' sizes. Many use the
 * fixture's own world through a helper that makes a static body for each collider. Tests that run
 * through a table of shapes build a new world per row, so a shape from one row cannot be found in
 * the next.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/physics2d/physics_world2d.h"

namespace engine::physics {
namespace {

constexpr int kWall = 1;
constexpr float kInf = std::numeric_limits<float>::infinity();

class Queries : public ::testing::Test {
 protected:
  // Position and angle (in degrees) go to the body, while a shape can carry an offset of its own
  // on top. Only the collider id is returned, so tests that move a body later create it
  // themselves.
  ColliderId Add(Vector2 position, ShapeDesc2D shape, int layer = 0, bool trigger = false, float angle = 0.0f) {
    const BodyId body = world.CreateBody({.type = BodyType::Static, .position = position, .angle = angle});
    return world.CreateCollider(body, {.shape = shape, .isTrigger = trigger, .layer = layer});
  }
  PhysicsWorld2D world;
};

TEST_F(Queries, RayAgainstWallLayerGivesPointAndNormal) {
  Add({2, 0}, BoxShape{{1, 1}});  // Default layer: in the way but not a wall
  const ColliderId wall = Add({5, 0}, BoxShape{{1, 10}}, kWall);
  // Without the mask the nearer box would answer first, at 1.5. The wall is 1 wide around x = 5,
  // so its near face is at 4.5, and 4.5 of the ray's 10 gives the fraction 0.45.
  const auto hit = world.Raycast({0, 0}, {1, 0}, 10, {.layers = MaskOfLayer(kWall)});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, wall);
  EXPECT_NEAR(hit->point.x, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hit->normal.y, 0.0f, 1e-4f);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit->fraction, 0.45f, 1e-4f);

  // A diagonal ray on a rotated wall: the normal is the wall's face normal.
  PhysicsWorld2D tilted;
  tilted.CreateCollider(tilted.CreateBody({.type = BodyType::Static, .position = {3, 3}, .angle = 45}), {.shape = BoxShape{{1, 1}}, .layer = kWall});
  // The direction (1, 1) is not of unit length, yet the distance comes back in world units: 3 *
  // sqrt(2) = 4.24 to the centre less the half width 0.5 gives 3.74.
  const auto diagonal = tilted.Raycast({0, 0}, {1, 1}, kInf, {.layers = MaskOfLayer(kWall)});
  ASSERT_TRUE(diagonal);
  EXPECT_NEAR(diagonal->normal.x, -std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(diagonal->normal.y, -std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(diagonal->distance, 3 * std::sqrt(2.0f) - 0.5f, 1e-3f);
}

TEST_F(Queries, RayShorterThanTheGapMisses) {
  Add({5, 0}, BoxShape{}, kWall);
  // The near face is at 4.5, so the two lengths end 0.1 short of it and 0.1 past it.
  EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 4.4f, {.layers = MaskOfLayer(kWall)}));
  EXPECT_TRUE(world.Raycast({0, 0}, {1, 0}, 4.6f, {.layers = MaskOfLayer(kWall)}));
}

TEST_F(Queries, AllHitsAreSortedByDistanceOncePerCollider) {
  const ColliderId far = Add({9, 0}, CircleShape{0.5f});
  const ColliderId near = Add({3, 0}, BoxShape{});
  // Created in the order far, near, middle, so creation order cannot pass for distance order. The
  // capsule reaches 0.5 to each side of x = 6 along the ray, hence the 5.5 below.
  const ColliderId capsule = Add({6, 0}, CapsuleShape{{1, 0.5f}, CapsuleDirection::Horizontal});
  Add({6, 5}, BoxShape{});  // off the ray
  const auto hits = world.RaycastAll({0, 0}, {1, 0}, 20);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider, near);
  EXPECT_EQ(hits[1].collider, capsule);
  EXPECT_EQ(hits[2].collider, far);
  EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
  EXPECT_NEAR(hits[2].distance, 8.5f, 1e-4f);
  // Cast from the other end, the line meets the far circle first, since the order follows the
  // distance from the line's first point.
  const auto line = world.LinecastAll({20, 0}, {0, 0});
  ASSERT_EQ(line.size(), 3u);
  EXPECT_EQ(line[0].collider, far);
}

TEST_F(Queries, RayStartingInsideAColliderIgnoresIt) {
  Add({0, 0}, BoxShape{{2, 2}});
  const ColliderId capsule = Add({0, 3}, CapsuleShape{{1, 3}});
  const ColliderId beyond = Add({5, 0}, BoxShape{});
  const auto hit = world.Raycast({0, 0}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, beyond);
  // Inside the capsule's round end, outside its middle box: still ignored.
  const auto up = world.RaycastAll({0, 4.2f}, {0, -1}, 20);
  // From (0, 4.2) the ray goes on down through the capsule's middle and its lower end. Starting
  // inside one part must rule out the whole collider, or those other parts would be reported.
  for (const RayHit2D& h : up) EXPECT_NE(h.collider, capsule);
}

TEST_F(Queries, FiltersAndDegenerateRaysFindNothingUnwanted) {
  const ColliderId trigger = Add({3, 0}, BoxShape{}, 0, /*trigger=*/true);
  const ColliderId solid = Add({6, 0}, BoxShape{});
  EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, 10)->collider, trigger);
  // Triggers count as hits unless the filter turns them off; then the ray goes on to the solid box
  // behind.
  EXPECT_EQ(world.Raycast({0, 0}, {1, 0}, 10, {.hitTriggers = false})->collider, solid);
  EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 10, {.layers = kNoLayers}));

  struct Case {
    const char* name;
    Vector2 origin;
    Vector2 direction;
    float distance;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {"zero direction", {0, 0}, {0, 0}, 10},
      {"zero distance", {0, 0}, {1, 0}, 0},
      {"negative distance", {0, 0}, {1, 0}, -5},
      {"nan distance", {0, 0}, {1, 0}, nan},
      {"nan origin", {nan, 0}, {1, 0}, 10},
      {"infinite direction", {0, 0}, {kInf, 0}, 10},
  };
  // NaN needs rows of its own, as an ordered comparison with it is false and a check such as
  // distance <= 0 would let it through. An infinite direction finds nothing, while an infinite
  // distance, checked next, is a valid ray without end.
  for (const Case& c : cases) EXPECT_TRUE(world.RaycastAll(c.origin, c.direction, c.distance).empty()) << c.name;
  EXPECT_EQ(world.RaycastAll({0, 0}, {1, 0}, kInf).size(), 2u);
  EXPECT_TRUE(world.LinecastAll({1, 1}, {1, 1}).empty());
}

TEST_F(Queries, DisabledCollidersAreNeverFound) {
  const ColliderId box = Add({3, 0}, BoxShape{});
  world.SetColliderEnabled(box, false);
  EXPECT_FALSE(world.Raycast({0, 0}, {1, 0}, 10));
  EXPECT_TRUE(world.OverlapPointAll({3, 0}).empty());
  EXPECT_TRUE(world.OverlapCircleAll({3, 0}, 1).empty());
  // Disabling hides the box from queries but keeps its bounds, unlike a degenerate shape, which
  // has none.
  EXPECT_TRUE(world.ColliderBounds(box).has_value());
}

TEST_F(Queries, OverlapPointMatchesEachShape) {
  struct Case {
    const char* name;
    ShapeDesc2D shape;
    float angle;
    Vector2 inside;
    Vector2 outside;
  };
  // The points sit close to the outlines. The 1 by 3 capsule's upper round end has its centre at
  // (0, 1) and radius 0.5: (0, 1.45) is 0.45 away, inside, while (0.45, 1.45) is 0.64 away,
  // outside although within the bounding box. The upright 2 by 1 capsule is lower than it is wide
  // and becomes a circle of radius 0.5, so (0.45, 0.45) is outside it.
  const std::vector<Case> cases = {
      {"box", BoxShape{{2, 1}}, 0, {0.9f, 0.4f}, {0.9f, 0.6f}},
      {"rotated box", BoxShape{{2, 1}}, 90, {0.4f, 0.9f}, {0.9f, 0.4f}},
      {"offset box", BoxShape{{1, 1}, {3, 0}}, 0, {3.4f, 0}, {0, 0}},
      {"circle", CircleShape{1}, 0, {0.7f, 0.7f}, {0.8f, 0.8f}},
      {"vertical capsule end", CapsuleShape{{1, 3}}, 0, {0, 1.45f}, {0.45f, 1.45f}},
      {"horizontal capsule", CapsuleShape{{3, 1}, CapsuleDirection::Horizontal}, 0, {1.4f, 0}, {1.4f, 0.45f}},
      {"short capsule is a circle", CapsuleShape{{2, 1}}, 0, {0, 0.45f}, {0.45f, 0.45f}},
      {"triangle", PolygonShape(std::vector<Vector2>{{0, 0}, {2, 0}, {0, 2}}), 0, {0.5f, 0.5f}, {1.2f, 1.2f}},
  };
  for (const Case& c : cases) {
    PhysicsWorld2D w;
    const ColliderId id = w.CreateCollider(w.CreateBody({.type = BodyType::Static, .position = {}, .angle = c.angle}), {.shape = c.shape});
    EXPECT_EQ(w.OverlapPointAll(c.inside), std::vector<ColliderId>{id}) << c.name;
    EXPECT_TRUE(w.OverlapPointAll(c.outside).empty()) << c.name;
  }
}

TEST_F(Queries, DegenerateShapesMakeNoFixtures) {
  const std::vector<std::pair<const char*, ShapeDesc2D>> cases = {
      {"zero box", BoxShape{{0, 1}}},
      {"negative radius", CircleShape{-1}},
      {"two-point polygon", PolygonShape(std::vector<Vector2>{{0, 0}, {1, 0}})},
      {"collinear polygon", PolygonShape(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}})},
      {"nine-point polygon", PolygonShape(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 1}, {2, 2}, {1, 3}, {0, 3}, {-1, 2}, {-1, 1}, {-0.5f, 0.2f}})},
      {"one-point edge", EdgeShape(std::vector<Vector2>{{0, 0}})},
      {"nan circle", CircleShape{std::numeric_limits<float>::quiet_NaN()}},
  };
  for (const auto& [name, shape] : cases) {
    PhysicsWorld2D w;
    // Creating the collider still gives an id to ask with; it is the bounds that have no value.
    // The nine-point outline is convex and has an area, so it is listed for its number of points.
    const ColliderId id = w.CreateCollider(w.CreateBody({}), {.shape = shape});
    EXPECT_FALSE(w.ColliderBounds(id).has_value()) << name;
    EXPECT_TRUE(w.OverlapCircleAll({0, 0}, 5).empty()) << name;
  }
}

TEST_F(Queries, EdgesAreHitFromBothSides) {
  const ColliderId edge = Add({0, 0}, EdgeShape(std::vector<Vector2>{{-5, 2}, {5, 2}}));
  EXPECT_EQ(world.Raycast({0, 0}, {0, 1}, 10)->collider, edge);
  // The normal faces the side the ray came from, here up. The circle tested below has its centre
  // at y = 2.5 and reaches down to 1.9, past the edge at 2.
  const auto fromAbove = world.Raycast({0, 4}, {0, -1}, 10);
  ASSERT_TRUE(fromAbove);
  EXPECT_NEAR(fromAbove->normal.y, 1.0f, 1e-4f);
  EXPECT_EQ(world.OverlapCircleAll({0, 2.5f}, 0.6f), std::vector<ColliderId>{edge});
}

TEST_F(Queries, OverlapCircleUsesExactShapes) {
  // The smaller circle's bounding box starts at 1.6 - 0.8 = 0.8, inside the square's edge at 1, so
  // a test of bounding boxes alone would report a hit.
  const ColliderId box = Add({0, 0}, BoxShape{{2, 2}});
  // The corner is at (1, 1); a circle at (1.6, 1.6) reaches 0.8 < 0.85 along the diagonal.
  EXPECT_TRUE(world.OverlapCircleAll({1.6f, 1.6f}, 0.8f).empty());
  EXPECT_EQ(world.OverlapCircleAll({1.6f, 1.6f}, 0.9f), std::vector<ColliderId>{box});
}

TEST_F(Queries, BoundsFollowScaleAndPose) {
  const BodyId body = world.CreateBody({.type = BodyType::Static, .position = {1, 2}, .angle = 0, .depth = 3});
  // Scale (2, -1) turns the 1 by 2 box into a 2 by 2 one: the sign does not reach the size, so
  // both extents are 1. The body's depth becomes the centre's z.
  const ColliderId id = world.CreateCollider(body, {.shape = BoxShape{{1, 2}}, .scale = {2, -1}});
  auto bounds = world.ColliderBounds(id);
  ASSERT_TRUE(bounds);
  EXPECT_EQ(bounds->center, Vector3(1, 2, 3));
  EXPECT_EQ(bounds->extents, Vector3(1, 1, 0));
  // The new pose shows in the bounds without a Step, and the depth stays at 3. A quarter turn
  // leaves the extents of a square as they were.
  world.SetBodyPose(body, {5, 5}, 90);
  bounds = world.ColliderBounds(id);
  EXPECT_EQ(bounds->extents, Vector3(1, 1, 0));
  EXPECT_EQ(bounds->center, Vector3(5, 5, 3));
}

TEST_F(Queries, ScreenRayIntersectionHitsAtEachBodysDepth) {
  const BodyId front = world.CreateBody({.type = BodyType::Static, .position = {1, 1}, .angle = 0, .depth = 0});
  const BodyId back = world.CreateBody({.type = BodyType::Static, .position = {1, 1}, .angle = 0, .depth = 5});
  const ColliderId frontBox = world.CreateCollider(front, {.shape = BoxShape{}});
  const ColliderId backBox = world.CreateCollider(back, {.shape = CircleShape{}});
  // A camera at z = -10 looking down +z through (1, 1).
  const auto hits = world.RayIntersectionAll({1, 1, -10}, {0, 0, 1}, kInf);
  // Each body is met where the ray crosses the plane of its depth: 10 from the camera for depth 0
  // and 15 for depth 5, so the limit of 12 below leaves one hit. The ray along x runs parallel to
  // both planes and meets neither.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, frontBox);
  EXPECT_NEAR(hits[0].distance, 10.0f, 1e-4f);
  EXPECT_EQ(hits[1].collider, backBox);
  EXPECT_EQ(world.RayIntersectionAll({1, 1, -10}, {0, 0, 1}, 12).size(), 1u);
  EXPECT_TRUE(world.RayIntersectionAll({3, 3, -10}, {0, 0, 1}, kInf).empty());
  EXPECT_TRUE(world.RayIntersectionAll({1, 1, -10}, {1, 0, 0}, kInf).empty());
}

}  // namespace
}  // namespace engine::physics
