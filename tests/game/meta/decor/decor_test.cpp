// The decorative behaviours' edge cases, one table or road each.
#include <gtest/gtest.h>

#include "game/meta/decor/cloud_position_behaviour.h"
#include "game/meta/decor/explodable_behaviour.h"
#include "game/meta/decor/eye_movement_behaviour.h"
#include "game/meta/decor/move_to_target.h"
#include "game/meta/decor/rotate_sprite.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/test_driver.h"

namespace zorp {
namespace {

using engine::GameObject;
using engine::Vector3;

// Tests the decorative behaviours by building small scenes in code, stepping a test driver for a
// set number of frames and reading back positions, parents and enabled flags. Most behaviours
// depend on fields the test fills in, so their objects are created inactive, configured and then
// activated. That order matters, because the component must find its settings when it wakes. The
// first test needs no scene: it feeds a table of vectors straight to the spherical blend used by
// one of the move types.
TEST(Vector3Slerp, TurnsTheDirectionAndBlendsTheLength) {
  struct Case {
    Vector3 a, b;
    float t;
    Vector3 expected;
  };
  // The sine and cosine of 45 degrees, about 0.707: halfway between the x and y axes. In the
  // second row the lengths 2 and 4 blend to 3, so both components become 3 * h, about 2.12.
  const float h = std::sqrt(0.5f);
  // A t of 2 or -1 must give the end or the start, not overshoot. A zero vector has no direction
  // to turn from, so the expected result is the plain blend (0, 1, 0). With parallel vectors the
  // length alone changes, from 1 and 3 to 2.
  for (const Case& k : {Case{{1, 0, 0}, {0, 1, 0}, 0.5f, {h, h, 0}}, Case{{2, 0, 0}, {0, 4, 0}, 0.5f, {3 * h, 3 * h, 0}},
                        Case{{1, 0, 0}, {0, 1, 0}, 2.0f, {0, 1, 0}}, Case{{1, 0, 0}, {0, 1, 0}, -1.0f, {1, 0, 0}},
                        Case{{0, 0, 0}, {0, 2, 0}, 0.5f, {0, 1, 0}}, Case{{1, 0, 0}, {3, 0, 0}, 0.5f, {2, 0, 0}}}) {
    EXPECT_TRUE(Vector3::Slerp(k.a, k.b, k.t) == k.expected) << k.t;
  }
}

class MoveToTargetTest : public ::testing::Test {
 protected:
  // Returns a running mover that counts its arrivals in the fixture's reached. Type, speeds and
  // subscription are set while the object is inactive, so the mover never runs a frame with
  // default settings.
  MoveToTarget* Mover(MoveToTarget::MoveType type, MoveToTarget::MoveTarget target) {
    GameObject* object = GameObject::Create("Mover");
    object->SetActive(false);
    auto* mover = object->AddComponent<MoveToTarget>();
    mover->_moveType = type;
    mover->_targetType = target;
    mover->_moveTowardsSpeed = 10;
    mover->_smoothDampSpeed = 0.1f;
    mover->_slerpSpeed = 5;
    mover->_targetReachedThreshold = 0.01f;
    mover->OnTargetReached.Subscribe([this] { ++reached; });
    object->SetActive(true);
    return mover;
  }
  engine::TestDriver driver;
  int reached = 0;
};

TEST_F(MoveToTargetTest, ReachesItsTargetByEveryMoveTypeAndReportsOnceUntilReArmed) {
  for (auto type : {MoveToTarget::MoveType::MoveTowards, MoveToTarget::MoveType::SmoothDamp, MoveToTarget::MoveType::Slerp}) {
    // The counter belongs to the fixture and is shared by the three passes, so it starts again for
    // each type.
    reached = 0;
    MoveToTarget* mover = Mover(type, MoveToTarget::MoveTarget::TargetVector);
    // The start lies along x with length 1 and the target along y with length 3, so the slerp has
    // to turn by 90 degrees and lengthen as well.
    mover->transform().SetPosition({1, 0, 0});
    mover->SetTargetVector({0, 3, 0});
    // Long enough to arrive and then stay for many frames, so an event raised on each frame within
    // the threshold would push the count above 1.
    driver.StepFrames(240);
    EXPECT_LE(Vector3::Distance(mover->transform().position(), {0, 3, 0}), 0.01f) << static_cast<int>(type);
    EXPECT_EQ(reached, 1) << "once, however long it stays";
    // Setting the call count back to zero re-arms the event. The mover is still within its
    // threshold, so the very next step reports again.
    mover->SetTargetReachedEventCalls(0);
    driver.Step();
    EXPECT_EQ(reached, 2);
    GameObject::Destroy(&mover->gameObject());
  }
}

TEST_F(MoveToTargetTest, TargetTransformModeMovesOnlyToBeParentedAndAMissingTargetStops) {
  GameObject* target = GameObject::Create("Target");
  target->transform().SetPosition({5, 0, 0});
  // The parenting flag is left at its default here, which is the difference from the second mover
  // below.
  MoveToTarget* stays = Mover(MoveToTarget::MoveType::MoveTowards, MoveToTarget::MoveTarget::TargetTransform);
  stays->SetTargetTransform(&target->transform());
  driver.StepFrames(30);
  EXPECT_TRUE(stays->transform().position() == Vector3{}) << "without parenting it stays where it is";

  MoveToTarget* joins = Mover(MoveToTarget::MoveType::MoveTowards, MoveToTarget::MoveTarget::TargetTransform);
  joins->_parentToTargetTransformWhenReached = true;
  joins->SetTargetTransform(&target->transform());
  driver.StepFrames(60);
  EXPECT_EQ(joins->transform().parent(), &target->transform());
  // A local position of zero shows that the mover sits exactly on its target after parenting, with
  // no offset kept from its approach.
  EXPECT_TRUE(joins->transform().localPosition() == Vector3{});

  // The second mover is a child of the target by now and is not touched after this line. The step
  // lets the destruction take effect before the first mover is asked for its target.
  GameObject::Destroy(target);
  driver.Step();
  EXPECT_TRUE(stays->GetTargetPosition() == Vector3{}) << "a destroyed target counts as unassigned";
  // One more frame with the target gone: the mover's update has to get through it without a target
  // to read.
  driver.Step();
}

TEST(EyeMovement, PlayerEyesLookTowardTheClampedOriginAndACentredTargetKeepsThePupil) {
  engine::TestDriver driver;
  struct Case {
    Vector3 centre;
    // Lower bound for the x of the looked-at point. With -10 the origin passes unchanged; with 1
    // it becomes (1, 0, 0).
    float minX;
    Vector3 offset;
    Vector3 pupil;
  };
  // No player exists in this world, so the eyes look at the origin. The pupil moves 0.3 from its
  // centre towards the point: 5 - 0.3 = 4.7 in the first row. In the second the way is (4, 0, -2)
  // with length sqrt(20), so x gains 0.3 * 4 / 4.47, about 0.27, while z stays at 2.
  for (const Case& k : {Case{{0, 5, 0}, -10, {}, {0, 4.7f, 0}},       // straight down to the origin
                        Case{{-3, 0, 2}, 1, {}, {-3 + 0.3f * 4 / std::sqrt(20.0f), 0, 2}},  // x clamped to 1; the z only tilts it
                        Case{{0, 0, 0}, -10, {}, {0, 0, 0}},           // the target on the centre
                        Case{{0, 0, 0}, -10, {0, 2, 0}, {0, 0.3f, 0}}}) {  // offset upward
    GameObject* rig = GameObject::Create("Eyes");
    rig->SetActive(false);
    GameObject* centre = GameObject::Create("Centre", &rig->transform());
    centre->transform().SetPosition(k.centre);
    GameObject* pupil = GameObject::Create("Pupil", &rig->transform());
    auto* eyes = rig->AddComponent<EyeMovementBehaviour>();
    eyes->targetType = EyeMovementBehaviour::TargetType::Player;
    eyes->minX = k.minX;
    eyes->offset = k.offset;
    eyes->eyesCenters.emplace_back(&centre->transform());
    eyes->pupils.emplace_back(&pupil->transform());
    rig->SetActive(true);
    driver.Step();
    EXPECT_TRUE(pupil->transform().position() == k.pupil) << k.centre.x << "," << k.centre.y;
    GameObject::Destroy(rig);
    // Lets the destruction finish, so the next row starts without the previous rig.
    driver.Step();
  }
}

TEST(CloudPosition, RestsAtItsGoalAndGlidesAgainOnTheNextActiveSceneChange) {
  engine::TestDriver driver;
  auto& scenes = driver.world().scenes();
  engine::Scene* menu = scenes.CreateScene("MainMenu");
  engine::Scene* match = scenes.CreateScene("Game");
  GameObject* object = GameObject::Create("Clouds");
  object->transform().SetPosition({0, 10, 0});
  auto* clouds = object->AddComponent<CloudPositionBehaviour>();
  clouds->mainMenuPosition = {0, 0, 0};
  clouds->gameplayPosition = {0, 6, 0};
  clouds->smoothTime = 0.3f;
  // The test has not made a scene active yet, and the clouds are expected to head for the menu
  // position, 10 below their start.
  driver.StepFrames(300);
  EXPECT_FALSE(clouds->enabled()) << "rests within 0.01 of the menu position";
  EXPECT_LE(object->transform().position().Magnitude(), 0.01f);

  scenes.SetActiveScene(match);
  // Read without a step in between: the scene change itself must switch the behaviour back on,
  // since a disabled one gets no updates to notice the change with.
  EXPECT_TRUE(clouds->enabled());
  driver.StepFrames(300);
  EXPECT_LE(Vector3::Distance(object->transform().position(), {0, 6, 0}), 0.01f);
  EXPECT_FALSE(clouds->enabled());
  scenes.SetActiveScene(menu);
  // Too few frames to settle on purpose: the clouds need only have dropped from 6 to below 5 to
  // prove that they turned round.
  driver.StepFrames(20);
  EXPECT_LT(object->transform().position().y, 5.0f) << "on its way back to the menu position";
  GameObject::Destroy(object);
  driver.Step();
  scenes.SetActiveScene(match);  // its listener left with it
}

TEST(Explodable, PiecesFlyApartAndAssembleAtTheirBuiltPose) {
  engine::TestDriver driver;
  GameObject* set = GameObject::Create("Crate");
  set->SetActive(false);
  auto* main = set->AddComponent<engine::render::MeshRenderer>();
  auto* explodable = set->AddComponent<ExplodableSetBehaviour>();
  explodable->mainMeshRenderer = engine::Ref<engine::render::MeshRenderer>(main);
  std::vector<GameObject*> pieces;
  // The pieces differ in one respect each: piece 1 hides on assembly and starts inactive, piece 2
  // has two material slots, and piece 0 is the ordinary case.
  for (int i = 0; i < 3; ++i) {
    GameObject* piece = GameObject::Create("Piece", &set->transform());
    piece->transform().SetLocalPosition({static_cast<float>(i), 0.5f, 0});
    piece->AddComponent<engine::physics::Rigidbody3D>()->SetIsKinematic(true);
    auto* renderer = piece->AddComponent<engine::render::MeshRenderer>();
    // The materials are null because the number of slots is what matters here; AssignMaterials
    // later fills them by that number.
    renderer->SetSharedMaterials(std::vector<std::shared_ptr<engine::render::Material>>(i == 2 ? 2 : 1, nullptr));
    auto* behaviour = piece->AddComponent<ExplodableBehaviour>();
    behaviour->hideOnAssembly = i == 1;
    if (i == 1) piece->SetActive(false);  // inactive pieces belong to the set too
    pieces.push_back(piece);
  }
  set->SetActive(true);
  pieces[1]->SetActive(true);
  // The test never fills this list, so the count proves that the set gathered its pieces by
  // itself.
  ASSERT_EQ(explodable->explodables.size(), 3u);

  explodable->Explode();
  EXPECT_FALSE(main->enabled());
  driver.StepFrames(30);
  for (GameObject* piece : pieces) {
    // Exploded pieces leave the set's hierarchy and become dynamic bodies, though they were built
    // as kinematic children.
    EXPECT_EQ(piece->transform().parent(), nullptr);
    EXPECT_FALSE(piece->GetComponent<engine::physics::Rigidbody3D>()->isKinematic());
  }
  explodable->Assemble();
  EXPECT_TRUE(main->enabled());
  // Checked without a step after Assemble, so parent, pose and renderer state must all be restored
  // within the call.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(pieces[i]->transform().parent(), &set->transform());
    EXPECT_TRUE(pieces[i]->transform().localPosition() == Vector3(static_cast<float>(i), 0.5f, 0));
    EXPECT_EQ(pieces[i]->GetComponent<engine::render::MeshRenderer>()->enabled(), i != 1);
  }

  auto red = std::make_shared<engine::render::Material>(engine::render::Material::kDefaultShader, "red");
  auto blue = std::make_shared<engine::render::Material>(engine::render::Material::kDefaultShader, "blue");
  explodable->AssignMaterials({});
  EXPECT_EQ(main->sharedMaterials().size(), 0u) << "an empty array does nothing";
  explodable->AssignMaterials({red, blue});
  EXPECT_EQ(main->sharedMaterials().size(), 2u);
  // A piece with one slot takes the second material, blue, while the piece with two slots takes
  // both.
  EXPECT_EQ(pieces[0]->GetComponent<engine::render::MeshRenderer>()->sharedMaterials(),
            (std::vector<std::shared_ptr<engine::render::Material>>{blue}));
  EXPECT_EQ(pieces[2]->GetComponent<engine::render::MeshRenderer>()->sharedMaterials().size(), 2u);
}

TEST(RotateSprite, TurnsAboutItsOwnZ) {
  engine::TestDriver driver;
  GameObject* object = GameObject::Create("Spinner");
  object->AddComponent<RotateSprite>();
  // 30 frames of 1/60 s are half a second, so 45 degrees means 90 a second. One frame turns 1.5
  // degrees, which the tolerance of 2 covers.
  driver.StepFrames(30, 1.0f / 60.0f);
  const float z = object->transform().eulerAngles().z;
  EXPECT_NEAR(z, 45.0f, 2.0f);
}

}  // namespace
}  // namespace zorp
