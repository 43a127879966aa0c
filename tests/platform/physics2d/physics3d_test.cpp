/*
 * Tests the 3D collision world and the rigid body motion functions directly, without game objects
 * or frames. Most cases place a few simple shapes, run a cast, overlap or step, and compare the
 * result with a value worked out by hand. Colliders are addressed by the id returned on creation,
 * and trigger reports reach the test through a listener during Step(). The motion tests need no
 * world: they change a body state with a force and integrate it.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/physics2d/physics_world3d.h"
#include "platform/physics2d/motion3d.h"

namespace engine::physics {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Builds a definition with default rotation and scale; tests that need a turn, a scale, a trigger
// or a group set it on the result.
Collider3DDef At(Vector3 position, ShapeDesc3D shape, int layer = 0) {
  Collider3DDef def;
  def.shape = shape;
  def.pose.position = position;
  def.layer = layer;
  return def;
}

TEST(Physics3D, RaycastAllIsSortedWithPointsAndNormals) {
  PhysicsWorld3D world;
  // The farther collider is created first, so the expected order can only come from sorting by
  // distance, not from creation order.
  const ColliderId far = world.CreateCollider(At({0, 0, 10}, SphereShape3D(1)));
  const ColliderId near = world.CreateCollider(At({0, 0, 4}, BoxShape3D({2, 2, 2})));
  world.CreateCollider(At({5, 0, 7}, SphereShape3D(1)));  // off the ray
  const auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, kInf);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, near);
  // The box is 2 deep, so its near face is at 4 - 1 = 3; the sphere below is met at 10 - 1 = 9.
  EXPECT_NEAR(hits[0].distance, 3.0f, 1e-4f);
  EXPECT_EQ(hits[0].normal, Vector3(0, 0, -1));
  EXPECT_EQ(hits[1].collider, far);
  EXPECT_NEAR(hits[1].distance, 9.0f, 1e-4f);
  EXPECT_EQ(hits[1].point, Vector3(0, 0, 9));
  // A range of 5 reaches the box at 3 but not the sphere at 9.
  EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 5).size(), 1u);
  // Both colliders on the ray are on layer 0, so a mask of layer 3 finds nothing.
  EXPECT_EQ(world.Raycast({0, 0, 0}, {0, 0, 1}, 5, {.layers = MaskOfLayer(3)}), std::nullopt);
}

TEST(Physics3D, RotatedScaledBoxIsHitOnItsFace) {
  PhysicsWorld3D world;
  Collider3DDef def = At({0, 0, 5}, BoxShape3D({1, 1, 1}));
  def.pose.rotation = Quaternion::Euler(0, 45, 0);
  def.pose.scale = {2, 2, 2};
  world.CreateCollider(def);
  // A ray along the rotated face normal meets the face at half the scaled size.
  const Vector3 normal = def.pose.rotation * Vector3(0, 0, -1);
  const Vector3 origin = Vector3(0, 0, 5) + normal * 5.0f;
  const auto hit = world.Raycast(origin, -normal, kInf);
  ASSERT_TRUE(hit);
  // The ray starts 5 from the centre, and half the scaled size is 0.5 * 2 = 1, which leaves 4.
  EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
  EXPECT_EQ(hit->normal, normal);
}

TEST(Physics3D, CastsFromInsideIgnoreThatCollider) {
  PhysicsWorld3D world;
  world.CreateCollider(At({0, 0, 0}, SphereShape3D(2)));
  // Spans z from 0 to 1, so the cast starts exactly on its near face, which counts as inside as
  // well.
  world.CreateCollider(At({0, 0, 0.5f}, BoxShape3D({1, 1, 1})));
  const ColliderId beyond = world.CreateCollider(At({0, 0, 6}, SphereShape3D(1)));
  const auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, kInf);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, beyond);
  const auto swept = world.SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, kInf);
  ASSERT_EQ(swept.size(), 1u);
  EXPECT_EQ(swept[0].collider, beyond);
}

TEST(Physics3D, SphereCastTouchesEdgesAndCornersExactly) {
  struct Case {
    const char* name;
    Vector3 origin;
    bool hits;
    float distance;
  };
  // A unit box at z = 5 swept by a sphere of radius 0.5 travelling along +z.
  const std::vector<Case> cases = {
      {"face", {0, 0, 0}, true, 4.0f},
      {"grazing the side", {0.99f, 0, 0}, true, 4.5f - std::sqrt(0.25f - 0.49f * 0.49f)},
      {"beside the face but off the corner", {0.95f, 0.95f, 0}, false, 0},
      {"corner region", {0.8f, 0.8f, 0}, true, 4.5f - std::sqrt(0.25f - 2 * 0.3f * 0.3f)},
      {"clear miss", {2, 0, 0}, false, 0},
  };
  for (const Case& c : cases) {
    PhysicsWorld3D world;
    world.CreateCollider(At({0, 0, 5}, BoxShape3D({1, 1, 1})));
    const auto hits = world.SphereCastAll(c.origin, 0.5f, {0, 0, 1}, 20);
    // Stops here on a wrong count, so that the first element is not read from an empty list.
    ASSERT_EQ(hits.size(), c.hits ? 1u : 0u) << c.name;
    if (c.hits) {
      EXPECT_NEAR(hits[0].distance, c.distance, 1e-3f) << c.name;
    }
  }
  PhysicsWorld3D spheres;
  spheres.CreateCollider(At({0, 0, 5}, SphereShape3D(1)));
  const auto hit = spheres.SphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 20);
  ASSERT_EQ(hit.size(), 1u);
  EXPECT_NEAR(hit[0].distance, 3.5f, 1e-4f);
  // The point lies on the surface that was hit, not at the swept sphere's centre, which is at z =
  // 3.5 at that moment.
  EXPECT_EQ(hit[0].point, Vector3(0, 0, 4));
  EXPECT_EQ(hit[0].normal, Vector3(0, 0, -1));
}

// The sphere lies well within reach of a valid cast, so the empty casts are due to the bad
// argument: a NaN origin, a zero direction, a negative range or a negative radius.
TEST(Physics3D, BadCastsFindNothing) {
  PhysicsWorld3D world;
  world.CreateCollider(At({0, 0, 5}, SphereShape3D(1)));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(world.RaycastAll({nan, 0, 0}, {0, 0, 1}, 10).empty());
  EXPECT_TRUE(world.RaycastAll({0, 0, 0}, {0, 0, 0}, 10).empty());
  EXPECT_TRUE(world.RaycastAll({0, 0, 0}, {0, 0, 1}, -1).empty());
  EXPECT_TRUE(world.SphereCastAll({0, 0, 0}, -1, {0, 0, 1}, 10).empty());
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, nan).empty());
}

TEST(Physics3D, OverlapSphereAndDisabledColliders) {
  PhysicsWorld3D world;
  const ColliderId box = world.CreateCollider(At({0, 0, 0}, BoxShape3D({2, 2, 2})));
  // The box reaches x = 1, so the gap is 0.5, less than the radius of 0.6.
  EXPECT_EQ(world.OverlapSphere({1.5f, 0, 0}, 0.6f), std::vector<ColliderId>{box});
  // Near the edge the gap is 0.5 on two axes, about 0.71 together, which is more than 0.6.
  EXPECT_TRUE(world.OverlapSphere({1.5f, 1.5f, 0}, 0.6f).empty());
  // A disabled collider keeps its id but drops out of overlaps and casts alike.
  world.SetColliderEnabled(box, false);
  EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 1).empty());
  EXPECT_TRUE(world.RaycastAll({0, 0, -5}, {0, 0, 1}, kInf).empty());
}

TEST(Physics3D, ShapeOverlapTable) {
  struct Case {
    const char* name;
    ShapeDesc3D a;
    Pose3D poseA;
    ShapeDesc3D b;
    Pose3D poseB;
    bool overlap;
  };
  // Turned about z, a box of half size 1 reaches about 1.41 along x. With the other box's 1 that
  // makes 2.41, which lies between the two distances tried, 2.3 and 2.5.
  const Quaternion turn45 = Quaternion::Euler(0, 0, 45);
  const std::vector<Case> cases = {
      {"spheres apart", SphereShape3D(1), {}, SphereShape3D(1), {{2.1f, 0, 0}}, false},
      {"spheres touching", SphereShape3D(1), {}, SphereShape3D(1), {{1.9f, 0, 0}}, true},
      {"sphere near a box corner", BoxShape3D({2, 2, 2}), {}, SphereShape3D(0.5f), {{1.4f, 1.4f, 0}}, false},
      {"sphere on a box face", BoxShape3D({2, 2, 2}), {}, SphereShape3D(0.5f), {{1.4f, 0, 0}}, true},
      {"boxes side by side", BoxShape3D({2, 2, 2}), {}, BoxShape3D({2, 2, 2}), {{2.1f, 0, 0}}, false},
      // A box turned 45 degrees reaches sqrt(2) along x: it meets a box 2.3 away.
      {"turned box reaches further", BoxShape3D({2, 2, 2}), {{0, 0, 0}, turn45}, BoxShape3D({2, 2, 2}), {{2.3f, 0, 0}}, true},
      {"turned box still short", BoxShape3D({2, 2, 2}), {{0, 0, 0}, turn45}, BoxShape3D({2, 2, 2}), {{2.5f, 0, 0}}, false},
      {"scaled box", BoxShape3D({1, 1, 1}), {{0, 0, 0}, {}, {4, 1, 1}}, SphereShape3D(0.5f), {{2.3f, 0, 0}}, true},
  };
  for (const Case& c : cases) {
    PhysicsWorld3D world;
    Collider3DDef a, b;
    a.shape = c.a;
    a.pose = c.poseA;
    b.shape = c.b;
    b.pose = c.poseB;
    const ColliderId first = world.CreateCollider(a);
    const ColliderId second = world.CreateCollider(b);
    EXPECT_EQ(world.Overlap(first, second), c.overlap) << c.name;
  }
}

// Colliders that share a group form one side of a contact. The two pieces of group 2 therefore
// give one Enter, and the Exit waits until neither touches the zone.
TEST(Physics3D, TriggerContactsPerGroupAndEndOnDisable) {
  PhysicsWorld3D world;
  std::vector<TriggerPhase> phases;
  world.SetTriggerListener([&](const TriggerEvent& e) { phases.push_back(e.phase); });
  Collider3DDef zone = At({0, 0, 0}, BoxShape3D({2, 2, 2}));
  zone.isTrigger = true;
  zone.group = 1;
  world.CreateCollider(zone);
  Collider3DDef piece = At({0.5f, 0, 0}, SphereShape3D(0.5f));
  piece.group = 2;
  const ColliderId first = world.CreateCollider(piece);
  piece.pose.position = {-0.5f, 0, 0};
  world.CreateCollider(piece);  // a second collider of the same object
  world.Step();
  EXPECT_EQ(phases, (std::vector<TriggerPhase>{TriggerPhase::Enter, TriggerPhase::Stay}));
  phases.clear();
  world.SetColliderEnabled(first, false);  // the other one still touches
  EXPECT_TRUE(phases.empty());
  // Reaches the second piece, whose id was not kept; this relies on ids being handed out one after
  // another.
  world.SetColliderPose(first + 1, {{5, 0, 0}});
  world.Step();
  EXPECT_EQ(phases, std::vector<TriggerPhase>{TriggerPhase::Exit});
}

// Strength falls off linearly with distance: 10 at the centre, 10 * (1 - 0.5 / 1) = 5 half way
// out, and nothing beyond the radius. A radius of zero switches the falloff off. At the centre
// there is no outward direction, so up is used.
TEST(RigidBody3D, ExplosionAsVelocityChange) {
  struct Case {
    const char* name;
    Vector3 body;
    float radius;
    float upwards;
    Vector3 expected;
  };
  const std::vector<Case> cases = {
      {"at the centre with upward modifier flies up", {0, 0, 0}, 1, 1, {0, 10, 0}},
      {"at the centre without modifier flies up", {0, 0, 0}, 1, 0, {0, 10, 0}},
      {"half way out pushes at half strength", {0.5f, 0, 0}, 1, 0, {5, 0, 0}},
      {"outside the radius is untouched", {2, 0, 0}, 1, 0, {0, 0, 0}},
      {"radius zero reaches everything", {5, 0, 0}, 0, 0, {10, 0, 0}},
  };
  for (const Case& c : cases) {
    RigidBodyState3D body;
    body.mass = 4;  // ignored by a velocity change
    AddExplosionForce(body, c.body, 10, {0, 0, 0}, c.radius, c.upwards, ForceMode::VelocityChange);
    EXPECT_EQ(body.velocity, c.expected) << c.name;
  }
}

TEST(RigidBody3D, IntegrationAppliesGravityForcesAndKinematicStops) {
  RigidBodyState3D body;
  body.mass = 2;
  AddForce(body, {4, 0, 0}, ForceMode::Force);
  // Velocity is updated before position. The force gives 4 / 2 * 0.5 = 1 along x and gravity -10 *
  // 0.5 = -5; the new velocity then moves the body by (0.5, -2.5).
  Vector3 p = Integrate(body, {0, 0, 0}, {0, -10, 0}, 0.5f);
  EXPECT_EQ(body.velocity, Vector3(1, -5, 0));
  EXPECT_EQ(p, Vector3(0.5f, -2.5f, 0));
  p = Integrate(body, p, {0, -10, 0}, 0.5f);  // the force was used up
  // The x speed stays at 1, because a force acts for one integration and is then cleared; gravity
  // is added again.
  EXPECT_EQ(body.velocity, Vector3(1, -10, 0));
  body.isKinematic = true;
  AddForce(body, {100, 0, 0}, ForceMode::VelocityChange);
  // A kinematic body returns the position it was given, whatever its velocity, the force or
  // gravity.
  EXPECT_EQ(Integrate(body, p, {0, -10, 0}, 0.5f), p);
}

}  // namespace
}  // namespace engine::physics
