/*
 * Steps movers along an arc, a straight line or a spline and checks both the path and the order in
 * which a movement ends. Move returns a routine that a separate host runs; its first part executes
 * inside StartRoutine, so a movement can already be over when that call returns. Start, complete
 * and callback go to one log, the last two with the moving flag. Arcs and splines end in the step
 * that arrives, the straight mover a frame later. A zero duration or speed ends the movement on
 * the goal instead of never.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"
#include "platform/engine/data/random.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_driver.h"
#include "toolkit/motion/movement/arc_movement.h"
#include "toolkit/motion/movement/linear_movement.h"
#include "toolkit/motion/movement/spline_movement.h"

namespace orvan {
namespace {

using engine::Vector3;

// A mover on its own object, a host that runs its routines, and a record of its end events.
template <class Mover>
struct MoverRig {
  engine::GameObject* object = engine::GameObject::Create("mover");
  Mover* mover = object->AddComponent<Mover>();
  engine::Component* host = engine::GameObject::Create("host")->AddComponent<engine::Component>();
  std::vector<std::string> events;

  MoverRig() {
    mover->onMovementStart.Subscribe([this] { events.push_back("start"); });
    // The handlers hold this, and the flag is read at the moment of the event, which shows whether
    // the mover still counted as moving.
    mover->onMovementComplete.Subscribe(
        [this] { events.push_back(std::string("complete moving=") + (mover->IsMoving() ? "1" : "0")); });
  }
  MovementBehaviour::Callback Done() {
    return [this] { events.push_back(std::string("callback moving=") + (mover->IsMoving() ? "1" : "0")); };
  }
  Vector3 position() const { return object->transform().position(); }
};

// IsMoving() stays true through both end notices and drops only afterwards; the complete event
// comes before the callback.
const std::vector<std::string> kEndEvents = {"start", "complete moving=1", "callback moving=1"};

TEST(ArcMovementTest, FollowsTheSineArcFrameByFrameAndEndsOnArrival) {
  engine::TestDriver driver;
  MoverRig<Arc_Movement> rig;
  rig.mover->duration = 1.0f;
  rig.mover->height = 1.0f;
  rig.host->StartRoutine(rig.mover->Move(Vector3(8.0f, 0.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f), rig.Done()));
  EXPECT_TRUE(rig.mover->IsMoving());
  EXPECT_EQ(rig.mover->_targetPosition, Vector3(10.0f, 0.0f, 0.0f));  // point + offset

  struct Frame {
    float x, y;
  };
  // At t = 0.25 the x is 0.25 * 10 = 2.5 and the height is sin(0.25 * pi) = 0.70711; the top of 1
  // is at t = 0.5.
  const std::vector<Frame> frames = {{2.5f, 0.70711f}, {5.0f, 1.0f}, {7.5f, 0.70711f}};
  for (const Frame& f : frames) {
    driver.Step(0.25f);
    EXPECT_NEAR(rig.position().x, f.x, 1e-4f);
    EXPECT_NEAR(rig.position().y, f.y, 1e-4f);
    EXPECT_EQ(rig.events, std::vector<std::string>{"start"});
  }
  driver.Step(0.25f);  // t = 1: on the goal, ends in this step
  EXPECT_NEAR(rig.position().x, 10.0f, 1e-4f);
  EXPECT_EQ(rig.events, kEndEvents);
  EXPECT_FALSE(rig.mover->IsMoving());
  EXPECT_TRUE(rig.mover->complete);
}

TEST(ArcMovementTest, EndsInsideTheStartingCallWhenAlreadyThere) {
  engine::TestDriver driver;
  MoverRig<Arc_Movement> rig;
  rig.mover->duration = 1.0f;
  // A distance of 0.01 is within the end margin, so no driver step is needed and the events are
  // there when the call returns.
  rig.host->StartRoutine(rig.mover->Move(Vector3(0.01f, 0.0f, 0.0f), Vector3::Zero(), rig.Done()));
  EXPECT_EQ(rig.events, kEndEvents);
}

TEST(ArcMovementTest, ZeroOrNegativeDurationEndsAtOnceOnTheTarget) {
  // Elapsed time over a duration of 0 would give 0 / 0, so such a movement has to go straight to
  // the goal. The NaN check below guards that.
  for (float duration : {0.0f, -1.0f}) {
    engine::TestDriver driver;
    MoverRig<RandomArc_Movement> rig;
    rig.mover->duration = duration;
    rig.host->StartRoutine(rig.mover->Move(Vector3(4.0f, 3.0f, 0.0f), Vector3::Zero(), rig.Done()));
    EXPECT_EQ(rig.events, kEndEvents) << duration;
    EXPECT_EQ(rig.position(), Vector3(4.0f, 3.0f, 0.0f));
    EXPECT_FALSE(std::isnan(rig.position().x));
  }
}

TEST(ArcMovementTest, TransformVariantFollowsAMovingTarget) {
  engine::TestDriver driver;
  MoverRig<Arc_Movement> rig;
  rig.mover->duration = 1.0f;
  engine::GameObject* target = engine::GameObject::Create("target");
  target->transform().SetPosition({4.0f, 0.0f, 0.0f});
  rig.host->StartRoutine(rig.mover->Move(target->transform(), Vector3(0.0f, 1.0f, 0.0f)));
  driver.StepFrames(2, 0.25f);  // frame time is capped at 1/3 s
  // Half of the way to x = 4. The goal is read anew while moving, so after the change the second
  // half ends on x = 8, with the offset as height.
  EXPECT_NEAR(rig.position().x, 2.0f, 1e-4f);
  target->transform().SetPosition({8.0f, 0.0f, 0.0f});
  driver.StepFrames(2, 0.25f);  // frame time is capped at 1/3 s
  EXPECT_EQ(rig.position(), Vector3(8.0f, 1.0f, 0.0f));
  EXPECT_FALSE(rig.mover->IsMoving());
}

TEST(RandomArcMovementTest, DrawsItsArcAndIgnoresTheOffset) {
  engine::TestDriver driver;
  engine::Random::Shared().SetSeed(7);
  MoverRig<RandomArc_Movement> rig;
  rig.mover->duration = 1.0f;
  rig.mover->arcRangeMin = {0.5f, 2.0f, 0.0f};
  rig.mover->arcRangeMax = {0.5f, 3.0f, 0.0f};
  rig.host->StartRoutine(rig.mover->Move(Vector3(10.0f, 0.0f, 0.0f), Vector3(5.0f, 5.0f, 5.0f), rig.Done()));
  EXPECT_EQ(rig.mover->_targetPosition, Vector3(10.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(rig.mover->_randomWidth, 0.5f);
  EXPECT_GE(rig.mover->_randomHeight, 2.0f);
  EXPECT_LE(rig.mover->_randomHeight, 3.0f);
  driver.StepFrames(2, 0.25f);  // frame time is capped at 1/3 s
  EXPECT_NEAR(rig.position().y, rig.mover->_randomHeight, 1e-4f);
  // At t = 0.5 the bow is at its full size: the straight midpoint 5 plus the width 0.5.
  EXPECT_NEAR(rig.position().x, 5.5f, 1e-4f);
  driver.StepFrames(2, 0.25f);  // frame time is capped at 1/3 s
  EXPECT_EQ(rig.events, kEndEvents);
  EXPECT_EQ(rig.position(), Vector3(10.0f, 0.0f, 0.0f));
}

TEST(RandomArcCurveMovementTest, CurveDrivesTheAdvanceAndInvertsTheBow) {
  engine::TestDriver driver;
  MoverRig<RandomArcCurve_Movement> rig;
  rig.mover->duration = 1.0f;
  rig.mover->arcRangeMin = rig.mover->arcRangeMax = {1.0f, 0.0f, 0.0f};
  rig.mover->_invertXArcBasedOnTarget = true;
  rig.mover->_moveCurve = engine::FloatCurve::Linear(0.0f, 0.0f, 1.0f, 0.8f);  // never reaches 1
  rig.host->StartRoutine(rig.mover->Move(Vector3(10.0f, 0.0f, 0.0f), Vector3::Zero()));
  EXPECT_FLOAT_EQ(rig.mover->_randomWidth, -1.0f);  // the goal lies to the right
  driver.StepFrames(2, 0.25f);  // frame time is capped at 1/3 s
  // The curve gives 0.4 at half time, 4 units along. The bow counts in full, -1, so it follows
  // elapsed time and not the curve value, and x is 3.
  EXPECT_NEAR(rig.position().x, 10.0f * 0.4f - 1.0f, 1e-4f);
  // Ten more seconds: the curve holds its end value 0.8, 2 units short of the goal, so the
  // duration alone does not end this movement.
  driver.StepFrames(40, 0.25f);
  EXPECT_TRUE(rig.mover->IsMoving());  // 8 units along: never within the margin
  EXPECT_NEAR(rig.position().x, 8.0f, 1e-4f);
}

TEST(LinearMovementTest, EndsOneFrameAfterArrival) {
  engine::TestDriver driver;
  MoverRig<Linear_Movement> rig;
  engine::GameObject* target = engine::GameObject::Create("target");
  target->transform().SetPosition({1.0f, 0.0f, 0.0f});
  driver.Step(0.02f);
  rig.host->StartRoutine(rig.mover->Move(target->transform(), Vector3(0.0f, 1.0f, 0.0f), rig.Done()));
  EXPECT_GT(rig.mover->duration, 0.0f);
  const Vector3 goal(1.0f, 1.0f, 0.0f);
  int arrivedFrame = -1;
  for (int frame = 0; frame < 200 && rig.mover->IsMoving(); ++frame) {
    if (rig.mover->complete && arrivedFrame < 0) {
      arrivedFrame = frame;
      EXPECT_LT(Vector3::Distance(rig.position(), goal), rig.mover->endPointMargin);
      EXPECT_EQ(rig.events, std::vector<std::string>{"start"});  // arrived, not yet ended
    }
    driver.Step(0.02f);
  }
  ASSERT_GE(arrivedFrame, 0);
  EXPECT_EQ(rig.events, kEndEvents);
}

TEST(LinearMovementTest, PointVariantEndsWhenTheEstimateRunsOut) {
  engine::TestDriver driver;
  MoverRig<Linear_Movement> rig;
  driver.Step(0.02f);
  rig.host->StartRoutine(rig.mover->Move(Vector3(10.0f, 0.0f, 0.0f), Vector3::Zero(), rig.Done()));
  // The estimate is made before the goal moves away: it runs out long before arrival.
  const float estimate = rig.mover->duration;
  // With the goal now far off, arrival can't end the movement in time, so only the estimate can.
  rig.mover->UpdatePosition({1000.0f, 0.0f, 0.0f});
  int frames = 0;
  while (rig.mover->IsMoving() && frames < 1000) {
    driver.Step(0.02f);
    ++frames;
  }
  EXPECT_EQ(rig.events, kEndEvents);
  EXPECT_NEAR(frames * 0.02f, estimate + 0.02f, 0.021f);  // the frame after the estimate
  EXPECT_LT(rig.position().x, 999.0f);
}

TEST(LinearMovementTest, StandingTimeEndsAtTheTargetInsteadOfForever) {
  engine::TestDriver driver;
  MoverRig<Linear_Movement> rig;
  engine::GameObject* target = engine::GameObject::Create("target");
  target->transform().SetPosition({3.0f, 0.0f, 0.0f});
  // Set before the step, so the frame time is already 0 when Move starts; a mover advancing by
  // speed times 0 would never get there.
  driver.world().time().SetTimeScale(0.0f);
  driver.Step(0.02f);
  rig.host->StartRoutine(rig.mover->Move(target->transform(), Vector3::Zero(), rig.Done()));
  EXPECT_EQ(rig.position(), Vector3(3.0f, 0.0f, 0.0f));
  driver.Step(0.02f);
  EXPECT_EQ(rig.events, kEndEvents);
}

TEST(SplineMovementTest, TravelsByLengthAndEndsOnTheLastPoint) {
  engine::TestDriver driver;
  MoverRig<Spline_Movement> rig;
  rig.mover->_movementSpline =
      std::make_shared<engine::Spline>(std::vector<Vector3>{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}});
  // 10 units at 10 units per second take 1 s, so a step of 0.25 s covers 2.5 units.
  rig.mover->speed = 10.0f;
  // The point and offset are zero, yet the movement ends at x = 10: the spline's last point
  // decides, not the arguments.
  rig.host->StartRoutine(rig.mover->Move(Vector3::Zero(), Vector3::Zero(), rig.Done()));
  for (float x : {2.5f, 5.0f, 7.5f}) {
    driver.Step(0.25f);
    EXPECT_NEAR(rig.position().x, x, 0.05f);
    EXPECT_TRUE(rig.mover->IsMoving());
  }
  driver.Step(0.25f);
  EXPECT_NEAR(rig.position().x, 10.0f, 1e-3f);
  EXPECT_EQ(rig.events, kEndEvents);
}

TEST(SplineMovementTest, NoSpeedEndsOnTheLastPointInsteadOfForever) {
  for (const float speed : {0.0f, -4.0f}) {
    engine::TestDriver driver;
    MoverRig<Spline_Movement> rig;
    rig.mover->_movementSpline =
        std::make_shared<engine::Spline>(std::vector<Vector3>{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}});
    // With a zero or negative speed the distance travelled would never grow to the spline's
    // length, so the mover has to be put on the end.
    rig.mover->speed = speed;
    rig.host->StartRoutine(rig.mover->Move(Vector3::Zero(), Vector3::Zero(), rig.Done()));
    driver.Step(0.02f);
    EXPECT_NEAR(rig.position().x, 10.0f, 1e-3f) << "speed " << speed;
    EXPECT_EQ(rig.events, kEndEvents) << "speed " << speed;
    EXPECT_FALSE(rig.mover->IsMoving());
  }
}

TEST(SplineMovementTest, WithoutASplineLogsAndDoesNothing) {
  engine::TestDriver driver;
  engine::CaptureSink logged;
  MoverRig<Spline_Movement> rig;
  // Set to true beforehand to show that Move leaves early and doesn't reset it when there is no
  // spline.
  rig.mover->complete = true;
  rig.host->StartRoutine(rig.mover->Move(Vector3::Zero(), Vector3::Zero(), rig.Done()));
  EXPECT_TRUE(rig.events.empty());
  EXPECT_FALSE(rig.mover->IsMoving());
  EXPECT_TRUE(rig.mover->complete);
  EXPECT_EQ(logged.Texts(engine::LogLevel::Info), std::vector<std::string>{"_movementSpline undefined"});
}

TEST(MovementBehaviourTest, DestroyedMoverEndsItsRoutineQuietly) {
  engine::TestDriver driver;
  MoverRig<Arc_Movement> rig;
  rig.mover->duration = 1.0f;
  const engine::RoutineHandle handle = rig.host->StartRoutine(rig.mover->Move(Vector3(10.0f, 0.0f, 0.0f), Vector3::Zero()));
  // The host sits on its own object and lives on, so the routine must notice the lost mover itself
  // and stop, with neither the complete event nor the callback.
  engine::Object::Destroy(rig.object);
  driver.StepFrames(3, 0.25f);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(rig.events, std::vector<std::string>{"start"});
}

}  // namespace
}  // namespace orvan
