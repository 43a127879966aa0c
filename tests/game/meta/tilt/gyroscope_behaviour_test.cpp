// The tilt view with a scripted gyroscope: the clamped target, the eased step per frame, the
// start position kept as the centre, and nothing moving without a gyroscope.
#include "game/meta/tilt/gyroscope_behaviour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/test_driver.h"

namespace zorp {
namespace {

using engine::Vector3;

// Builds the view and its sensor separately, so a test can choose the start position and whether a
// gyroscope is installed at all.
class Tilt : public ::testing::Test {
 protected:
  GyroscopeBehaviour* Make(Vector3 position) {
    engine::GameObject* object = engine::GameObject::Create("View");
    object->transform().SetPosition(position);
    return object->AddComponent<GyroscopeBehaviour>();
  }
  // Installs the gyroscope into the driver's world; call it before the first step of a view that
  // should find it.
  std::shared_ptr<engine::input::ScriptedGyroscope> Gyro() {
    auto gyro = std::make_shared<engine::input::ScriptedGyroscope>();
    engine::input::InstallGyroscope(driver_.world(), gyro);
    return gyro;
  }
  engine::TestDriver driver_;
};

TEST_F(Tilt, ATurnAboutYPushesTheTargetToItsReachAndTheObjectEasesASixHundredthPerFrame) {
  auto gyro = Gyro();
  GyroscopeBehaviour* view = Make({0, 0, 0});
  // The first frame lets the view find the gyroscope and switch it on, before any rate is set.
  driver_.Step(1.0f / 60.0f);
  ASSERT_TRUE(view->gyroSupported());
  EXPECT_TRUE(gyro->enabled());
  gyro->SetRotationRate({0, 10, 0});
  driver_.Step(1.0f / 60.0f);
  // A rate of 10 about y asks for an offset of 1.0, which is limited to 0.5 from the start
  // position.
  EXPECT_FLOAT_EQ(view->targetPosition().x, 0.5f) << "clamped from 1.0";
  EXPECT_FLOAT_EQ(view->targetPosition().y, 0.0f);
  const float first = view->transform().position().x;
  EXPECT_NEAR(first, 0.5f / 600.0f, 1e-6f);
  driver_.Step(1.0f / 60.0f);
  // The step is a share of what is left, so it shrinks every frame: first 0.5 / 600, then (0.5 -
  // first) / 600.
  EXPECT_NEAR(view->transform().position().x - first, (0.5f - first) / 600.0f, 1e-6f) << "of the remaining distance";

  gyro->SetRotationRate({2, 0, 0});
  driver_.Step(1.0f / 60.0f);
  // A rate of 2 gives an offset of 0.2, within the limit, so this shows the scale and the sign
  // without clamping.
  EXPECT_FLOAT_EQ(view->targetPosition().y, -0.2f) << "a turn about x moves along -y";
}

TEST_F(Tilt, TheTiltCentresOnTheStartPositionAndKeepsTheCurrentDepth) {
  auto gyro = Gyro();
  GyroscopeBehaviour* view = Make({3, -2, 5});
  driver_.Step(1.0f / 60.0f);
  // Both offsets reach the limit: x goes from 3 to 2.5, and y, whose sign is flipped, from -2 to
  // -1.5.
  gyro->SetRotationRate({-10, -10, 0});
  driver_.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(view->targetPosition().x, 2.5f);
  EXPECT_FLOAT_EQ(view->targetPosition().y, -1.5f);
  EXPECT_FLOAT_EQ(view->targetPosition().z, 5.0f);
}

TEST_F(Tilt, NonFiniteReadingsAreDroppedAndWithoutAGyroscopeNothingMoves) {
  auto gyro = Gyro();
  // Enabled by hand because no view exists yet to do it, and a disabled gyroscope reads zero.
  gyro->SetEnabled(true);
  gyro->SetRotationRate({0, 1, 0});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  gyro->SetRotationRate({nan, 0, 0});
  gyro->SetRotationRate({0, std::numeric_limits<float>::infinity(), 0});
  EXPECT_FLOAT_EQ(gyro->rotationRateUnbiased().y, 1.0f) << "the last good reading stays";
  gyro->SetEnabled(false);
  EXPECT_FLOAT_EQ(gyro->rotationRateUnbiased().y, 0.0f) << "off reads zero";

  // Installing null takes the gyroscope away before the view is made, so the view starts
  // unsupported.
  engine::input::InstallGyroscope(driver_.world(), nullptr);
  GyroscopeBehaviour* view = Make({1, 1, 0});
  // Thirty frames give even a small drift time to show against the exact comparisons below.
  driver_.StepFrames(30, 1.0f / 60.0f);
  EXPECT_FALSE(view->gyroSupported());
  EXPECT_EQ(view->transform().position().x, 1.0f);
  EXPECT_EQ(view->transform().position().y, 1.0f);
}

}  // namespace
}  // namespace zorp
