/*
 * Steps a world by hand and compares tweened values with numbers worked out for those moments.
 * Tweens move only while the driver steps, so a test creates them, steps a known span and then
 * looks at the value, the completion callback or IsTweening. The tests cover easing, delays,
 * cancelling, destroyed targets, time scale, loops and throwing callbacks.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_driver.h"
#include "platform/tween/tween.h"

namespace engine::tween {
namespace {

class TweenTest : public testing::Test {
 protected:
  // Frames longer than the world's maximum frame time would be cut short, so long spans are
  // stepped in quarter seconds.
  void StepSeconds(float seconds) {
    // The small margin keeps a remainder that rounding left just above 0.25 as one last step,
    // instead of a quarter and a tiny extra frame. 0.75 becomes three steps of 0.25.
    for (; seconds > 0.25f + 1e-6f; seconds -= 0.25f) driver.Step(0.25f);
    driver.Step(seconds);
  }

  // Members are initialised in this order: the object is created in the driver's world, and the
  // transform is then taken from the object. Moving the driver down would create the object before
  // its world.
  TestDriver driver;
  GameObject* object = GameObject::Create("tweened");
  Transform& transform = object->transform();
};

TEST_F(TweenTest, EasedValuesAtSetTimes) {
  struct Case {
    Ease ease;
    float time;
    float expected;  // tween from 0 to 10 over one second
  };
  // InQuad at 0.5 is 0.5 * 0.5 = 0.25 of the way, so 2.5; OutQuad mirrors it to 0.75, so 7.5. The
  // Back eases leave the 0 to 10 range on purpose: -0.64 near the start, 10.64 near the end.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 2.5f},         {Ease::Linear, 0.75f, 7.5f},
      {Ease::InSine, 0.5f, 2.928932f},     {Ease::InOutSine, 0.25f, 1.464466f},
      {Ease::InQuad, 0.5f, 2.5f},          {Ease::OutQuad, 0.5f, 7.5f},        {Ease::InOutQuad, 0.25f, 1.25f},
      {Ease::InCubic, 0.5f, 1.25f},        {Ease::OutCubic, 0.5f, 8.75f},      {Ease::InOutCubic, 0.75f, 9.375f},
      {Ease::InBack, 0.25f, -0.641366f},   {Ease::OutBack, 0.75f, 10.641366f}, {Ease::InOutBack, 0.25f, -0.996818f},
      {Ease::OutElastic, 0.25f, 9.116117f}, {Ease::InElastic, 0.75f, 0.883883f}, {Ease::InOutElastic, 0.75f, 9.880306f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EaseName(c.ease));
    // No case expects -100, so a callback that never ran can't pass.
    float value = -100;
    Value<float>(nullptr, 0, 10, 1, [&](float v) { value = v; }).SetEase(c.ease);
    StepSeconds(c.time);
    EXPECT_NEAR(value, c.expected, 1e-4f);
    StepSeconds(1);
    EXPECT_NEAR(value, 10.0f, 1e-6f);  // every ease lands on the end value
  }
}

TEST_F(TweenTest, EasesAreFoundByTheirAuthoredNames) {
  EXPECT_EQ(EaseFromName("easeOutQuad"), Ease::OutQuad);
  EXPECT_EQ(EaseFromName("linear"), Ease::Linear);
  EXPECT_EQ(EaseFromName("easeInOutElastic"), Ease::InOutElastic);
  // Names are matched with regard to case, and an unknown one gives no value, not a default ease.
  EXPECT_FALSE(EaseFromName("EaseOutQuad").has_value());
  EXPECT_FALSE(EaseFromName("").has_value());
}

TEST_F(TweenTest, CurveEasingMapsProgressThroughTheCurve) {
  // Rises to the end value half way, then comes back to the start.
  const FloatCurve there_and_back({{0, 0, 2, 2}, {0.5f, 1, 0, 0}, {1, 0, -2, -2}});
  transform.SetLocalPosition({0, 0, 0});
  MoveLocal(transform, {4, 0, 0}, 2).SetEase(there_and_back);
  driver.Step(0.25f);
  driver.Step(0.25f);
  driver.Step(0.25f);
  driver.Step(0.25f);
  // Four quarter seconds are half of the 2 second tween, where the curve is at 1, so x is the full
  // 4.
  EXPECT_NEAR(transform.localPosition().x, 4.0f, 1e-4f);
  driver.StepFrames(4, 0.25f);
  // The curve ends at 0, so the finished tween rests at its start. Snapping to the target on
  // completion would leave x at 4.
  EXPECT_NEAR(transform.localPosition().x, 0.0f, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
  transform.SetPosition({0, 0, 0});
  bool completed = false;
  Move(transform, {10, 0, 0}, 1).SetDelay(0.5f).OnComplete([&] { completed = true; });
  driver.Step(0.25f);
  EXPECT_EQ(transform.position().x, 0.0f);
  transform.SetPosition({6, 0, 0});  // moved by someone else during the delay
  driver.Step(0.25f);
  // The delay has ended, and 0.5 / 3 seconds is a sixth of the tween: 6 + (10 - 6) / 6 = 6.67. A
  // start value read at creation would give 10 / 6 = 1.67.
  driver.Step(0.5f / 3);
  EXPECT_NEAR(transform.position().x, 6.0f + 4.0f / 6, 1e-4f);
  driver.StepFrames(3, 0.3f);
  EXPECT_TRUE(completed);
  EXPECT_NEAR(transform.position().x, 10.0f, 1e-5f);
}

TEST_F(TweenTest, ATweenFirstAdvancesOnTheFrameAfterItsCreation) {
  struct Starter : Component {
    float value = -1;
    void Update() override {
      // Created from within a frame, on the second step. The -1 still found after that step shows
      // the setter has not run yet.
      if (time().frameCount() == 2) Value<float>(this, 0, 1, 1, [this](float v) { value = v; });
    }
    const TimeState& time() const { return world().time(); }
  };
  auto* starter = object->AddComponent<Starter>();
  driver.Step(0.1f);
  driver.Step(0.1f);  // created here
  EXPECT_EQ(starter->value, -1.0f);
  driver.Step(0.1f);
  // 0.1 and not 0.2: the time of the frame that created the tween doesn't count towards it.
  EXPECT_NEAR(starter->value, 0.1f, 1e-5f);
}

TEST_F(TweenTest, CancelNeverRunsTheCompletion) {
  int completions = 0;
  transform.SetLocalScale({1, 1, 1});
  const int byId = Scale(transform, {3, 3, 3}, 1).OnComplete([&] { ++completions; }).id();
  GameObject* other = GameObject::Create("other");
  Move(other->transform(), {5, 0, 0}, 1).OnComplete([&] { ++completions; });
  Value<float>(other->AddComponent<Component>(), 0, 1, 1, [](float) {}).OnComplete([&] { ++completions; });
  StepSeconds(0.5f);
  const float halfWay = transform.localScale().x;
  EXPECT_NEAR(halfWay, 2.0f, 1e-5f);

  Cancel(byId);
  // One call has to end two tweens, the move on the transform and the value tween owned by a
  // component.
  Cancel(*other);  // the game object: its transform's and components' tweens
  EXPECT_FALSE(IsTweening(byId));
  EXPECT_FALSE(IsTweening(*other));
  driver.StepFrames(5, 0.3f);
  EXPECT_EQ(completions, 0);
  // Compared exactly, because a cancelled tween must not write again: it neither jumps to its end
  // nor returns to its start.
  EXPECT_EQ(transform.localScale().x, halfWay);
  EXPECT_NEAR(other->transform().position().x, 2.5f, 1e-5f);
}

TEST_F(TweenTest, AnUpdateThatCancelsItsOwnTweenSkipsTheCompletion) {
  // A fade whose sound source went away cancels itself from its update, possibly on its last step.
  for (float cancelAt : {0.5f, 1.0f}) {
    SCOPED_TRACE(cancelAt);
    bool completed = false;
    int id = -1;
    // The callback holds id by reference. It first runs on a later step, when the assignment has
    // already replaced the -1.
    id = Value<float>(nullptr, 0, 1, 1, [&](float v) {
           if (v >= cancelAt) Cancel(id);
         }).OnComplete([&] { completed = true; }).id();
    StepSeconds(1.5f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(IsTweening(id));
  }
}

TEST_F(TweenTest, CancelOfMinusOneOrAnUnknownIdDoesNothing) {
  bool completed = false;
  const int id = Value<float>(nullptr, 0, 1, 0.5f, [](float) {}).OnComplete([&] { completed = true; }).id();
  EXPECT_NE(id, -1);
  // None of these three cancels may touch the running tween, which the checks after them show by
  // its completion.
  Cancel(-1);
  Cancel(id + 1000);
  Cancel(TweenHandle().id());
  EXPECT_TRUE(IsTweening(id));
  driver.StepFrames(3, 0.25f);
  EXPECT_TRUE(completed);
  Cancel(id);  // already finished: harmless
}

TEST_F(TweenTest, TweensOfADestroyedTargetAreDropped) {
  bool completed = false;
  int updates = 0;
  auto* owner = object->AddComponent<Component>();
  const int move = Move(transform, {1, 1, 1}, 1).OnComplete([&] { completed = true; }).id();
  const int value = Value<float>(owner, 0, 1, 1, [&](float) { ++updates; }).OnComplete([&] { completed = true; }).id();
  driver.Step(0.1f);
  EXPECT_EQ(updates, 1);
  Object::Destroy(object);
  driver.Step(0.1f);  // destroyed at the end of this frame
  // 20 steps of 0.1 are 2 seconds, twice the tweens' length, so a survivor would have completed.
  // The updates stay at 2: one from the first step and one from the frame in which the object was
  // destroyed.
  driver.StepFrames(20, 0.1f);
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(completed);
  EXPECT_FALSE(IsTweening(move));
  EXPECT_FALSE(IsTweening(value));
}

TEST_F(TweenTest, UnscaledTweenRunsAtTimeScaleZero) {
  driver.world().time().SetTimeScale(0);
  float scaled = 0, unscaled = 0;
  Value<float>(nullptr, 0, 1, 1, [&](float v) { scaled = v; });
  // Two steps of 0.25 bring this one to 0.5, while the tween above stays at its start.
  Value<float>(nullptr, 0, 1, 1, [&](float v) { unscaled = v; }).SetIgnoreTimeScale();
  driver.Step(0.25f);
  driver.Step(0.25f);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
}

TEST_F(TweenTest, LoopsRestartPingPongAndForever) {
  struct Case {
    const char* name;
    int passes;
    LoopType type;
    // value after each quarter second of a 0 -> 1 tween lasting half a second
    std::vector<float> values;
    int completions;
  };
  // Each step is half a pass. A restart shows 0 at the end of a pass except the last, which stays
  // at 1; a ping-pong with an even number of passes rests at 0, with an odd one at 1. The entries
  // past the end check that the value holds and the completion isn't repeated. -1 passes never
  // complete.
  const Case cases[] = {
      {"restart x3", 3, LoopType::Restart, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, 1},
      {"ping-pong there and back", 2, LoopType::PingPong, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f, 0.0f}, 1},
      {"ping-pong x3", 3, LoopType::PingPong, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 1.0f}, 1},
      {"forever", -1, LoopType::PingPong, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.5f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float value = -1;
    int completions = 0;
    const int id = Value<float>(nullptr, 0, 1, 0.5f, [&](float v) { value = v; })
                       .SetLoops(c.passes, c.type)
                       .OnComplete([&] { ++completions; })
                       .id();
    for (size_t i = 0; i < c.values.size(); ++i) {
      driver.Step(0.25f);
      // A restart pass that has just ended shows the next pass's start.
      EXPECT_NEAR(value, c.values[i], 1e-5f) << "after step " << i + 1;
    }
    EXPECT_EQ(completions, c.completions);
    // Needed for the endless case: its callbacks refer to this iteration's variables and must not
    // run once those are gone.
    Cancel(id);
  }
}

TEST_F(TweenTest, ACallbackThatThrowsStopsOnlyItsTween) {
  CaptureSink log;
  float other = 0;
  // Created before the healthy tween, so an exception that escaped the update could keep the
  // second one from advancing.
  Value<float>(nullptr, 0, 1, 1, [](float) { throw std::runtime_error("boom"); });
  Value<float>(nullptr, 0, 1, 1, [&](float v) { other = v; });
  StepSeconds(0.75f);
  EXPECT_NEAR(other, 0.75f, 1e-5f);
  EXPECT_TRUE(log.Contains("boom"));
  // 0.75 seconds are three steps, yet only one error is logged: the tween is dropped at its first
  // throw.
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(TweenTest, AlphaTweenKeepsTheColourChannels) {
  struct Tinted : Component {
    Color color{1, 0.5f, 0.25f, 1};
  };
  auto* tinted = object->AddComponent<Tinted>();
  Property<Color> colour{tinted, [tinted] { return tinted->color; }, [tinted](const Color& c) { tinted->color = c; }};
  Alpha(colour, 0, 1);
  driver.Step(0.5f / 2);
  // The red set here has to survive, so the tween must read the current colour on each update and
  // replace only its alpha. A colour remembered from the start would bring back 1.
  tinted->color.r = 0;  // another writer changes the colour meanwhile
  driver.Step(0.5f / 2);
  // Half of the second has passed, so alpha is half way from 1 to 0. These numbers are exact in
  // binary, which allows a comparison without tolerance.
  EXPECT_TRUE(tinted->color == Color(0, 0.5f, 0.25f, 0.5f));
}

}  // namespace
}  // namespace engine::tween
