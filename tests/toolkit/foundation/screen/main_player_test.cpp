#include "toolkit/foundation/screen/main_player.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/test_driver.h"
#include "toolkit/foundation/screen/spring_utils.h"

namespace orvan {
namespace {

MainPlayer* MakePlayer(engine::GameObject* root, std::vector<MainPlayer::MainPlayerTransformLookUp> lookups) {
  root->SetActive(false);
  auto* player = root->AddComponent<MainPlayer>();
  player->mainPlayerTransforms = std::move(lookups);
  root->SetActive(true);
  return player;
}

TEST(MainPlayerTest, RecordsItsTransformsAndLooksNamesUp) {
  engine::TestDriver driver;
  EXPECT_THROW(MainPlayer::GetPlayerRootTransform(), std::logic_error);
  engine::GameObject* root = engine::GameObject::Create("player");
  engine::GameObject* hand = engine::GameObject::Create("hand", &root->transform());
  engine::GameObject* hat = engine::GameObject::Create("hat", &root->transform());
  MakePlayer(root, {{"hand", &hand->transform()}, {"hat", &hat->transform()}});
  EXPECT_EQ(&MainPlayer::GetPlayerRootTransform(), &root->transform());
  EXPECT_EQ(MainPlayer::GetPlayerTransform("hat"), &hat->transform());
  EXPECT_EQ(MainPlayer::GetPlayerTransform("hand"), &hand->transform());
  EXPECT_EQ(MainPlayer::GetPlayerAnim(), nullptr);
  EXPECT_THROW(MainPlayer::GetPlayerTransform("tail"), std::out_of_range);
}

TEST(MainPlayerTest, DuplicateIdsFailTheWake) {
  engine::TestDriver driver;
  engine::GameObject* root = engine::GameObject::Create("player");
  EXPECT_THROW(MakePlayer(root, {{"hand", &root->transform()}, {"hand", &root->transform()}}), std::invalid_argument);
}

TEST(SpringUtilsWorldTest, DoSpringStepsWithTheWorldsFrameTime) {
  engine::TestDriver driver;
  driver.Step(0.1f);
  driver.Step(0.1f);
  SpringUtils::tDampedSpringMotionParams params;
  float position = 0.0f, velocity = 0.0f;
  SpringUtils::DoSpring(params, 10.0f, 1.0f, position, velocity, 1.0f);
  EXPECT_NEAR(position, 0.264241f, 2e-6f);  // the critically damped step of 0.1 s
  EXPECT_NEAR(velocity, 3.678794f, 2e-5f);
}

}  // namespace
}  // namespace orvan
