/*
 * Checks how OrvanTime carries the result of its mixer into the engine's time scale, frame by
 * frame on a driven clock. A wish is added through static calls, and the next step of the driver
 * mixes it and writes the scale. Most tests therefore add or reset, step, and then compare. The
 * static calls need a living, recorded instance, which the fixture creates and starts before each
 * test body runs.
 */
#include "toolkit/foundation/time/orvan_time.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/test_driver.h"
#include "toolkit/foundation/time/orvan_time_behaviour.h"

namespace orvan {
namespace {

class OrvanTimeTest : public ::testing::Test {
 protected:
  OrvanTimeTest() {
    mixerObject = engine::GameObject::Create("time");
    mixer = mixerObject->AddComponent<OrvanTime>();
    driver.Step();  // first frame: the mixer starts
  }
  double Now() { return driver.world().time().unscaledTime(); }
  float EngineScale() { return driver.world().time().timeScale(); }

  engine::TestDriver driver;
  engine::GameObject* mixerObject;
  OrvanTime* mixer;
};

// The worked timeline: AddTimeBehaviour(0.5, 1, 1, 3) fades to 0.5 over 1 s, holds until 3 s
// after its start, fades back over 1 s and is gone at 4 s; frames of 0.25 s of real time.
TEST_F(OrvanTimeTest, MixesTheWishIntoTheEngineTimeScaleOnTheUnscaledClock) {
  // The rows count from the moment of the wish, because the fixture's first frame has already
  // moved the clock.
  const double start = Now();
  OrvanTime::AddTimeBehaviour(0.5f, 1.0f, 1.0f, 3.0f);
  struct Row {
    double at;  // seconds after the wish started
    float scale;
  };
  // During the fade-in the value is 1 - 0.5 x t, so 0.875 at 0.25 s. At 3.5 s the way back from
  // 0.5 to 1 is half done, which gives 0.75.
  const std::vector<Row> table = {{0.25, 0.875f}, {0.5, 0.75f}, {0.75, 0.625f}, {1.0, 0.5f}, {2.0, 0.5f},
                                  {3.0, 0.5f},    {3.5, 0.75f}, {4.0, 1.0f},    {5.0, 1.0f}};
  // Steps until the clock reaches the row; the small slack keeps a rounding error from adding one
  // frame too many.
  for (const Row& row : table) {
    while (Now() - start < row.at - 1e-6) driver.Step(0.25f);
    EXPECT_NEAR(OrvanTime::TimeScale(), row.scale, 1e-4f) << "at " << row.at;
    EXPECT_NEAR(EngineScale(), row.scale, 1e-4f) << "at " << row.at;
  }
  EXPECT_TRUE(mixer->mixer().TimeBehaviours().empty());
}

TEST_F(OrvanTimeTest, PausedGameStillFadesBack) {
  // A multiplier of 0 stops scaled time, and a span of 0 holds it until the reset. A fade-back
  // measured on scaled time could never move on from here.
  const std::string id = OrvanTime::AddTimeBehaviour(0.0f, 0.0f, 1.0f, 0.0f);
  driver.Step(0.1f);
  EXPECT_FLOAT_EQ(EngineScale(), 0.0f);
  driver.StepFrames(20, 0.1f);  // scaled time stands still; the unscaled clock runs
  EXPECT_FLOAT_EQ(EngineScale(), 0.0f);
  OrvanTime::ResetTime(id);
  // Five frames of 0.1 s are half of the one-second fade from 0 to 1.
  driver.StepFrames(5, 0.1f);
  EXPECT_NEAR(EngineScale(), 0.5f, 1e-4f);
  // Makes eleven frames since the reset, one more than the fade needs, so rounding in the sum of
  // 0.1 s steps can't leave it unfinished.
  driver.StepFrames(6, 0.1f);
  EXPECT_FLOAT_EQ(EngineScale(), 1.0f);
}

TEST_F(OrvanTimeTest, MixerOverridesDirectChangesWithinAFrame) {
  OrvanTime::AddTimeBehaviour(0.5f, 0.0f, 0.0f, 0.0f);
  driver.Step();
  // A direct change lasts until the next mix: the following step writes 0.5 over the 3.0.
  driver.world().time().SetTimeScale(3.0f);
  driver.Step();
  EXPECT_FLOAT_EQ(EngineScale(), 0.5f);
}

TEST_F(OrvanTimeTest, SceneLoadFadesEveryWishOutWhenAsked) {
  auto& scenes = driver.world().scenes();
  scenes.SetBuildList({{"Extra", [](engine::Scene&) {}}});
  // Keeps the mixer out of reach of scene changes, so what the test sees comes from its reaction
  // to the load and not from its own removal.
  scenes.DontDestroyOnLoad(*mixerObject);
  OrvanTime::AddTimeBehaviour(0.5f, 0.0f, 0.0f, 0.0f);
  OrvanTime::AddMenuTimeBehaviour(0.5f, 0.0f, 0.0f, 0.0f);
  driver.Step();
  EXPECT_FLOAT_EQ(EngineScale(), 0.375f);  // (0.5 + 0.5 x 0.5) / 2

  scenes.LoadScene("Extra", engine::LoadSceneMode::Additive);  // not asked: nothing changes
  driver.Step();
  EXPECT_FLOAT_EQ(EngineScale(), 0.375f);  // (0.5 + 0.5 x 0.5) / 2

  mixer->resetTimeScaleOnSceneLoad = true;
  scenes.LoadScene("Extra", engine::LoadSceneMode::Additive);
  driver.Step();
  // Both fade-backs are 0, so one step ends them. This also covers the menu wish, which the list
  // below does not show: left holding at 0.5, it would keep the scale at 0.5.
  EXPECT_FLOAT_EQ(EngineScale(), 1.0f);
  EXPECT_TRUE(mixer->mixer().TimeBehaviours().empty());
}

TEST_F(OrvanTimeTest, DestroyedMixerRestoresNormalSpeed) {
  OrvanTime::AddTimeBehaviour(0.0f, 0.0f, 0.0f, 0.0f);
  driver.Step();
  EXPECT_FLOAT_EQ(EngineScale(), 0.0f);
  engine::Object::Destroy(mixerObject);
  // Destruction is given a frame to take effect before the scale and the instance are checked.
  driver.Step();
  EXPECT_FLOAT_EQ(EngineScale(), 1.0f);
  EXPECT_EQ(OrvanTime::instance(), nullptr);
  EXPECT_THROW(OrvanTime::ResetAll(), std::logic_error);
}

TEST_F(OrvanTimeTest, DestroyingAMixerThatIsNotTheRecordedOneLeavesTheTimeScale) {
  auto* second = engine::GameObject::Create("second time")->AddComponent<OrvanTime>();
  // The newest mixer takes over as the recorded instance while the first one is still alive.
  ASSERT_EQ(OrvanTime::instance(), second);
  OrvanTime::AddTimeBehaviour(0.0f, 0.0f, 0.0f, 0.0f);
  driver.Step();
  EXPECT_FLOAT_EQ(EngineScale(), 0.0f);
  engine::Object::Destroy(mixerObject);
  driver.Step();
  // The first mixer must not put the scale back to 1 as it goes, nor clear an instance that is not
  // itself.
  EXPECT_FLOAT_EQ(EngineScale(), 0.0f);
  EXPECT_EQ(OrvanTime::instance(), second);
}

TEST_F(OrvanTimeTest, TimeBehaviourComponentDrivesTheMenuSlot) {
  auto* menu = engine::GameObject::Create("menu")->AddComponent<OrvanTimeBehaviour>();
  menu->timeBehaviour = {0.0f, 0.0f, 0.0f, 0.0f};
  menu->PlayTimeBehaviour();
  OrvanTime::AddTimeBehaviour(2.0f, 0.0f, 0.0f, 0.0f);
  driver.Step();
  EXPECT_FLOAT_EQ(EngineScale(), 0.0f);  // the holding menu wish scales the other one too
  // The wish carries the component's own id, so the slot can be matched to the component that
  // filled it.
  EXPECT_EQ(mixer->mixer().MenuTimeBehaviour().id, menu->id());
  menu->ResetTimeBehaviour();
  driver.Step();
  EXPECT_FLOAT_EQ(EngineScale(), (1.0f + 2.0f) / 2.0f);  // the menu's last frame still counts
  driver.Step();
  EXPECT_FLOAT_EQ(EngineScale(), 2.0f);
}

}  // namespace
}  // namespace orvan
