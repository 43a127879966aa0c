// World placement through parent chains: non-uniform and mirrored parents with rotated
// children, the inverse, scale, reparenting and the cached world values following changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core.h"
#include "platform/engine/test_driver.h"

namespace engine {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
 protected:
  Transform& Make(const std::string& name, Transform* parent, Vector3 position, Vector3 euler, Vector3 scale) {
    GameObject* object = GameObject::Create(name, parent);
    Transform& t = object->transform();
    t.SetLocalPosition(position);
    t.SetLocalEulerAngles(euler);
    t.SetLocalScale(scale);
    return t;
  }
  TestDriver driver;
};

TEST_F(TransformTest, ChildrenOfScaledAndMirroredParentsLandWhereTheParentScalePutsThem) {
  struct Case {
    const char* name;
    Vector3 parentScale, parentEuler, childEuler, local, world;
  };
  const std::vector<Case> cases = {
      {"stretched x, child turned 90", {2, 1, 1}, {}, {0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
      {"stretched x, child turned 90, its y", {2, 1, 1}, {}, {0, 0, 90}, {0, 1, 0}, {-2, 0, 0}},
      {"mirrored x, child turned 90", {-1, 1, 1}, {}, {0, 0, 90}, {0, 1, 0}, {1, 0, 0}},
      {"mirrored y, child turned 45", {1, -1, 1}, {}, {0, 0, 45}, {1, 0, 0}, {0.70710678f, -0.70710678f, 0}},
      {"turned parent, stretched", {1, 3, 1}, {0, 0, 90}, {}, {0, 1, 0}, {-3, 0, 0}},
      {"uniform", {2, 2, 2}, {0, 90, 0}, {0, 0, 90}, {1, 0, 0}, {0, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& parent = Make("parent", nullptr, {10, 0, 0}, c.parentEuler, c.parentScale);
    Transform& child = Make("child", &parent, {}, c.childEuler, Vector3::One());
    ExpectNear(child.TransformPoint(c.local), Vector3{10, 0, 0} + c.world);
    ExpectNear(child.InverseTransformPoint(Vector3{10, 0, 0} + c.world), c.local);
    ExpectNear(child.TransformVector(c.local), c.world);
  }
}

TEST_F(TransformTest, GrandchildPositionAndScaleFollowTheWholeChain) {
  Transform& root = Make("root", nullptr, {1, 2, 0}, {}, {2, 1, 1});
  Transform& middle = Make("middle", &root, {1, 0, 0}, {0, 0, 90}, {1, 1, 1});
  Transform& leaf = Make("leaf", &middle, {1, 0, 0}, {}, {1, 1, 1});
  ExpectNear(middle.position(), {3, 2, 0});
  // The middle's x runs along the root's y (unstretched), its y along the root's x (doubled).
  ExpectNear(leaf.position(), {3, 3, 0});
  ExpectNear(leaf.lossyScale(), {1, 2, 1});
  Transform& mirrored = Make("mirrored", nullptr, {}, {}, {-1, 2, 1});
  ExpectNear(mirrored.lossyScale(), {-1, 2, 1});

  leaf.SetPosition({0, 0, 5});
  ExpectNear(leaf.position(), {0, 0, 5});
  // Changes above reach the cached values below.
  const Vector3 before = leaf.position();
  root.SetLocalPosition({11, 2, 0});
  ExpectNear(leaf.position(), before + Vector3{10, 0, 0});
  root.SetLocalScale({1, 1, 1});
  ExpectNear(middle.position(), {12, 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrMovesTheWorldPlacementAsAsked) {
  Transform& a = Make("a", nullptr, {5, 0, 0}, {}, {1, 1, 1});
  Transform& b = Make("b", nullptr, {0, 5, 0}, {0, 0, 90}, {2, 2, 2});
  Transform& child = Make("child", &a, {1, 0, 0}, {}, {1, 1, 1});
  ExpectNear(child.position(), {6, 0, 0});
  child.SetParent(&b, true);
  ExpectNear(child.position(), {6, 0, 0});
  ExpectNear(child.lossyScale(), {1, 1, 1});
  child.SetParent(&a, false);
  ExpectNear(child.position(), {5 + child.localPosition().x, child.localPosition().y, 0});
  child.SetParent(nullptr, false);
  ExpectNear(child.position(), child.localPosition());
}

TEST_F(TransformTest, ZeroScaleFlattensTheInverseInsteadOfBreakingIt) {
  Transform& flat = Make("flat", nullptr, {1, 1, 1}, {}, {2, 0, 1});
  ExpectNear(flat.InverseTransformPoint({5, 7, 3}), {2, 0, 2});
}

// The world version tells readers that cache world values (colliders) whether to read again: it
// moves with every change that can move the world matrix, on the transform or above it, and
// stands still while nothing changes, however often the values are read.
TEST_F(TransformTest, WorldVersionMovesWithEveryChangeAboveOrHereAndOnlyThen) {
  Transform& grand = Make("grand", nullptr, {1, 0, 0}, {}, {1, 1, 1});
  Transform& parent = Make("parent", &grand, {0, 1, 0}, {}, {1, 1, 1});
  Transform& child = Make("child", &parent, {0, 0, 1}, {}, {1, 1, 1});
  Transform& elsewhere = Make("elsewhere", nullptr, {5, 5, 5}, {}, {1, 1, 1});
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"own position", [&] { child.SetLocalPosition({0, 0, 2}); }},
      {"grandparent rotation", [&] { grand.SetLocalEulerAngles({0, 0, 30}); }},
      {"parent scale", [&] { parent.SetLocalScale({2, 2, 1}); }},
      {"two changes before a read", [&] { grand.SetPosition({3, 0, 0}); parent.SetPosition({0, 0, 0}); }},
      {"new parent", [&] { child.SetParent(&elsewhere, false); }},
      {"world placement kept under a new parent", [&] { child.SetParent(&grand, true); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    (void)child.position();
    const uint64_t before = child.worldVersion();
    (void)child.position();
    (void)child.lossyScale();
    EXPECT_EQ(child.worldVersion(), before) << "reads change nothing";
    change();
    EXPECT_GT(child.worldVersion(), before);
  }
  (void)child.position();
  const uint64_t settled = child.worldVersion();
  elsewhere.SetLocalPosition({0, 0, 0});  // no longer above the child
  EXPECT_EQ(child.worldVersion(), settled);
  // The same values again are still a change for hasChanged, but not for the world matrix.
  const Vector3 placed = child.position();
  child.hasChanged = false;
  grand.SetLocalPosition(grand.localPosition());
  child.SetLocalRotation(child.localRotation());
  child.SetLocalScale(child.localScale());
  EXPECT_TRUE(child.hasChanged);
  EXPECT_EQ(child.worldVersion(), settled);
  ExpectNear(child.position(), placed);
  grand.SetLocalPosition(grand.localPosition() + Vector3{0, 0, 1});
  EXPECT_GT(child.worldVersion(), settled);
  ExpectNear(child.position(), placed + Vector3{0, 0, 1});
}

}  // namespace
}  // namespace engine
