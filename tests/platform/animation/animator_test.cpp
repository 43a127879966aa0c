/*
 * Checks an animation state machine that is loaded from JSON text and advanced frame by frame
 * through a TestDriver. Tests on the fixture share one small controller: they set parameters or
 * call Play, step the driver, then read the state name, the state time and the transform. Setting
 * a parameter does not change the state by itself; transitions are taken on the next step, while
 * Play and activation enter a state at once. The remaining tests build their own objects, to run a
 * controller from the data folder, to load broken ones and to use an animator that has none.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/animation/animation_targets.h"
#include "platform/animation/animator.h"
#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_driver.h"

namespace engine::animation {
namespace {

// Prints the loader's reason when a controller is rejected, then still returns the null pointer,
// because an ASSERT cannot be used in a function with a return value.
std::shared_ptr<const AnimatorController> LoadOrFail(std::string_view text) {
  std::string error;
  auto controller = AnimatorController::Load(text, error);
  EXPECT_TRUE(controller) << error;
  return controller;
}

// Reads from the source tree through a path fixed at build time. A file that cannot be opened
// gives an empty string, which the loader then rejects as invalid JSON.
std::string ReadDataFile(const std::string& relative) {
  std::ifstream in(std::string(ZORP_SOURCE_DIR) + "/data/" + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Stands in for a sprite renderer.
struct FakeSprite : Component, IColorTarget, ISpriteTarget {
  Color color = Color::White();
  // Each call is appended, so a test sees how often and in which order sprite keys fire, not just
  // the last one.
  std::vector<std::string> sprites;
  Color AnimatedColor() const override { return color; }
  void SetAnimatedColor(Color c) override { color = c; }
  void SetAnimatedSprite(const std::string& key) override { sprites.push_back(key); }
};

// The order of the transitions is their priority: Many stands before Fast and wins when both
// conditions hold. Went leaves on exit time alone, as its transition has no condition, while Open
// needs both its exit time and "open" being false. Many and Fast have no transition of their own
// back to Idle.
constexpr const char* kMachine = R"({
  "parameters": [
    {"name": "open", "type": "bool"},
    {"name": "count", "type": "int", "default": 2},
    {"name": "speed", "type": "float", "default": 0.5},
    {"name": "Go", "type": "trigger"}
  ],
  "clips": [
    {"name": "slide", "length": 1, "tracks": [
      {"property": "localPosition.x", "interpolation": "linear", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}
    ]},
    {"name": "spin", "length": 2, "loop": true, "tracks": [
      {"property": "localEulerAngles.z", "interpolation": "linear", "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 90}]}
    ]}
  ],
  "states": [
    {"name": "Idle"},
    {"name": "Open", "clip": "slide"},
    {"name": "Many"},
    {"name": "Fast"},
    {"name": "Went", "clip": "spin"}
  ],
  "defaultState": "Idle",
  "transitions": [
    {"from": "*", "to": "Went", "conditions": [{"parameter": "Go", "mode": "if"}]},
    {"from": "Idle", "to": "Open", "conditions": [{"parameter": "open", "mode": "if"}]},
    {"from": "Idle", "to": "Many", "conditions": [{"parameter": "count", "mode": "greater", "threshold": 5}]},
    {"from": "Idle", "to": "Fast", "conditions": [{"parameter": "speed", "mode": "greater", "threshold": 2.5}]},
    {"from": "Open", "to": "Idle", "exitTime": 1, "conditions": [{"parameter": "open", "mode": "ifNot"}]},
    {"from": "Went", "to": "Idle", "exitTime": 0.5}
  ]
})";

class AnimatorTest : public testing::Test {
 protected:
  AnimatorTest() {
    animator = object->AddComponent<Animator>();
    animator->SetController(LoadOrFail(kMachine));
  }

  // Members are initialised in the order they are declared, so the driver exists before the game
  // object is created, and the constructor body adds the animator last. Keep the driver first.
  TestDriver driver;
  GameObject* object = GameObject::Create("animated");
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersReadBackByNameAndId) {
  EXPECT_FALSE(animator->GetBool("open"));
  EXPECT_EQ(animator->GetInteger("count"), 2);
  EXPECT_EQ(animator->GetFloat("speed"), 0.5f);
  animator->SetBool("open", true);
  // A hash and a name reach the same parameter: each is used once for writing and the other for
  // reading back.
  animator->SetInteger(Animator::StringToHash("count"), 7);
  animator->SetFloat("speed", -1.25f);
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash("open")));
  EXPECT_EQ(animator->GetInteger("count"), 7);
  EXPECT_EQ(animator->GetFloat("speed"), -1.25f);
  EXPECT_TRUE(animator->HasParameter("Go"));
  // Parameter names are case-sensitive.
  EXPECT_FALSE(animator->HasParameter("go"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersWarnAndChangeNothing) {
  CaptureSink log;
  animator->SetBool("missing", true);
  animator->SetFloat("count", 3.0f);  // an int
  animator->SetTrigger("open");        // a bool
  // One warning for each of the three setters. The count is taken before the GetFloat below, so it
  // says nothing about getters.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
  EXPECT_TRUE(log.Contains("\"missing\""));
  EXPECT_EQ(animator->GetInteger("count"), 2);
  EXPECT_FALSE(animator->GetBool("open"));
  // Reading an unknown parameter gives zero.
  EXPECT_EQ(animator->GetFloat("missing"), 0.0f);
}

TEST_F(AnimatorTest, ATriggerIsConsumedOnce) {
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetTrigger("Go");
  // A pending trigger reads as true until a step uses it for a transition, after which it reads
  // false.
  EXPECT_TRUE(animator->GetBool("Go"));
  driver.Step();
  EXPECT_EQ(animator->currentStateName(), "Went");
  EXPECT_FALSE(animator->GetBool("Go"));
  // Not set again: nothing re-enters Went; the exit-time transition takes it back to Idle.
  driver.StepFrames(70);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  driver.StepFrames(10);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesIt) {
  animator->SetTrigger("Go");
  // Both calls come before the step, and triggers are looked at during a step, so the reset
  // withdraws this one before any transition can see it.
  animator->ResetTrigger("Go");
  driver.Step();
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, NumberConditionsPickTheirState) {
  struct Case {
    const char* name;
    int count;
    float speed;
    const char* expected;
  };
  // The first case sits exactly on both thresholds, 5 and 2.5, and stays in Idle, so "greater" is
  // strict. The last one meets both conditions.
  const Case cases[] = {
      {"neither", 5, 2.5f, "Idle"},
      {"int above", 6, 0, "Many"},
      {"float above", 0, 2.6f, "Fast"},
      {"both: the first listed wins", 6, 3, "Many"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Goes back to Idle from wherever the previous case ended. Parameters carry over from case to
    // case, which is why each one sets both numbers.
    animator->Play("Idle");
    animator->SetInteger("count", c.count);
    animator->SetFloat("speed", c.speed);
    driver.Step();
    EXPECT_EQ(animator->currentStateName(), c.expected);
  }
}

TEST_F(AnimatorTest, ClipDrivesTheTransformAndExitTimeHoldsTheState) {
  animator->SetBool("open", true);
  driver.Step(0.25f);  // transition fires this frame; the clip starts at 0
  EXPECT_EQ(animator->currentStateName(), "Open");
  driver.Step(0.25f);
  // The second step brings the clip to 0.25 s of its one second, so x is a quarter of the way from
  // 0 to 10.
  EXPECT_NEAR(object->transform().localPosition().x, 2.5f, 1e-4f);
  animator->SetBool("open", false);
  driver.Step(0.25f);
  EXPECT_EQ(animator->currentStateName(), "Open");  // exit time 1 not reached yet
  // State time was 0.5 at the check above. These steps take it to 0.75 and 1.0, where the exit
  // time is met and "open" is already false. Quarters are exact in binary, so the sum reaches 1
  // without rounding error.
  driver.Step(0.25f);
  driver.Step(0.25f);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  EXPECT_NEAR(object->transform().localPosition().x, 10.0f, 1e-4f);  // last pose holds
}

TEST_F(AnimatorTest, SpeedScalesStateTimeAndLoopingClipsWrap) {
  animator->Play("Went");
  animator->SetSpeed(0.5f);
  // Play has already entered the state, so all four frames count: 4 x 0.25 x 0.5 = 0.5 s. That is
  // a quarter of the two-second clip, and a quarter of 90 degrees is 22.5.
  driver.StepFrames(4, 0.25f);  // one second of frames, half a second of state time
  EXPECT_NEAR(animator->currentStateNormalizedTime(), 0.25f, 1e-4f);
  EXPECT_NEAR(object->transform().localEulerAngles().z, 22.5f, 1e-3f);
}

TEST_F(AnimatorTest, DeactivationResetsParametersAndState) {
  animator->SetBool("open", true);
  animator->SetInteger("count", 9);
  driver.Step();
  ASSERT_EQ(animator->currentStateName(), "Open");
  object->SetActive(false);
  EXPECT_FALSE(animator->GetBool("open"));
  // The reset goes to the controller's declared default, 2, and not to zero.
  EXPECT_EQ(animator->GetInteger("count"), 2);
  EXPECT_EQ(animator->currentStateName(), "");
  object->SetActive(true);
  // Activation enters the default state at once, with no step in between.
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, PlayWhileInactiveIsEnteredOnActivation) {
  object->SetActive(false);
  // The request is kept while the object is inactive and takes the place of the default state on
  // activation.
  animator->Play("Many");
  object->SetActive(true);
  EXPECT_EQ(animator->currentStateName(), "Many");
  CaptureSink log;
  // An unknown state name leaves the current state running and is named in the log.
  animator->Play("Nowhere");
  EXPECT_EQ(animator->currentStateName(), "Many");
  EXPECT_TRUE(log.Contains("\"Nowhere\""));
}

// Holds its state still for a fixed pause, counting real frame time, then restores the speed.
struct PauseOnEnter : StateBehaviour {
  float pause = 0.5f;
  float waited = 0;
  std::vector<std::string> calls;
  void OnStateEnter(Animator& animator, const StateInfo& state) override {
    calls.push_back("enter " + state.name);
    // Starts the count afresh, so a second entry pauses for the full time too.
    waited = 0;
    animator.SetSpeed(0);
  }
  void OnStateUpdate(Animator& animator, const StateInfo&, float deltaTime) override {
    waited += deltaTime;
    if (waited >= pause) animator.SetSpeed(1);
  }
  void OnStateExit(Animator& animator, const StateInfo& state) override {
    calls.push_back("exit " + state.name);
    // The state can be left before the pause has run out, and the animator would then stay at
    // speed 0 in whatever follows.
    animator.SetSpeed(1);
  }
};

TEST_F(AnimatorTest, StateBehavioursGetRealFrameTimeAtSpeedZero) {
  auto behaviour = std::make_unique<PauseOnEnter>();
  // Ownership moves to the animator on the next line, so the raw pointer is taken first and must
  // not be used after the animator lets the behaviour go.
  PauseOnEnter* pause = behaviour.get();
  animator->AddStateBehaviour("Open", std::move(behaviour));
  animator->SetBool("open", true);
  driver.Step(0.1f);
  EXPECT_EQ(animator->speed(), 0.0f);
  // The frame that entered the state does not count towards the pause, so these four make 0.4 s.
  // State time stays at 0 while the behaviour still receives the full frame time.
  driver.StepFrames(4, 0.1f);
  EXPECT_NEAR(pause->waited, 0.4f, 1e-5f);
  EXPECT_EQ(animator->currentStateNormalizedTime(), 0.0f);
  driver.Step(0.1f);
  EXPECT_EQ(animator->speed(), 1.0f);
  // The fifth update reached 0.5 s and restored the speed, but state time moves from this frame
  // on: 0.1 s of a one-second clip.
  driver.Step(0.1f);
  EXPECT_NEAR(animator->currentStateNormalizedTime(), 0.1f, 1e-5f);

  // Leaving by deactivation runs the exit, so the pause never outlives the state.
  animator->Play("Open");
  object->SetActive(false);
  EXPECT_EQ(pause->calls, (std::vector<std::string>{"enter Open", "exit Open", "enter Open", "exit Open"}));
  EXPECT_EQ(animator->speed(), 1.0f);
}

TEST(AnimatorClipTest, ColourSpriteAndActiveTracksReachTheirTargets) {
  TestDriver driver;
  GameObject* root = GameObject::Create("button");
  auto* body = root->AddComponent<FakeSprite>();
  GameObject* glow = GameObject::Create("Glow", &root->transform());
  GameObject* icon = GameObject::Create("Icon", &root->transform());
  auto* iconSprite = icon->AddComponent<FakeSprite>();
  // Switched off beforehand, so finding it active after the click proves that the clip turned it
  // on.
  glow->SetActive(false);

  auto* animator = root->AddComponent<Animator>();
  // Runs the controller from the data folder, so changes to its states, defaults or key times can
  // break the checks below.
  animator->SetController(LoadOrFail(ReadDataFile("animation/button.json")));
  EXPECT_EQ(animator->currentStateName(), "Shown");
  EXPECT_TRUE(animator->GetBool("showButton"));

  animator->SetTrigger("Click");
  // Keys at the start of the clip apply in the same frame that enters the state, so the glow and
  // the lit icon are there after one step.
  driver.Step(0.05f);
  EXPECT_EQ(animator->currentStateName(), "Clicked");
  EXPECT_TRUE(glow->activeSelf());
  EXPECT_EQ(iconSprite->sprites, (std::vector<std::string>{"button_icon_lit"}));
  driver.StepFrames(5, 0.05f);  // 0.25 s into the click
  // Six frames have run since the click, but the list holds two entries: a sprite key fires once
  // when it is reached, not on every frame.
  EXPECT_EQ(iconSprite->sprites, (std::vector<std::string>{"button_icon_lit", "button_icon"}));
  driver.StepFrames(3, 0.05f);  // past its end: back to Shown, glow off at the last key
  EXPECT_EQ(animator->currentStateName(), "Shown");
  EXPECT_FALSE(glow->activeSelf());

  animator->SetBool("showButton", false);
  driver.Step(0.05f);
  driver.StepFrames(5, 0.05f);
  EXPECT_EQ(animator->currentStateName(), "Hidden");
  EXPECT_NEAR(body->color.a, 0.0f, 1e-5f);
  EXPECT_EQ(body->color.r, 1.0f);  // only alpha is keyed
  EXPECT_NEAR(root->transform().localScale().x, 0.0f, 1e-5f);
  // The z scale has kept its starting value although x has shrunk to 0.
  EXPECT_EQ(root->transform().localScale().z, 1.0f);
}

TEST(AnimatorControllerTest, BrokenControllersFailWithTheirReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // Each text fails for one expected reason, given as a fragment so that the rest of the message
  // can be reworded. Some are well-formed but do not fit: a trigger cannot be tested with "ifNot"
  // nor a float with "equals", and 1e300 is a valid JSON number far beyond the largest float,
  // about 3.4e38.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"[1, 2]", "must be an object"},
      {R"({"states": []})", "no states"},
      {R"({"states": [{"name": "A"}, {"name": "A"}]})", "declared twice"},
      {R"({"states": [{"name": "A", "clip": "none"}]})", "clip \"none\" does not exist"},
      {R"({"states": [{"name": "A"}], "defaultState": "B"})", "default state \"B\""},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})", "state \"B\" does not exist"},
      {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "p", "mode": "if"}]}]})",
       "parameter \"p\" does not exist"},
      {R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "t", "mode": "ifNot"}]}]})",
       "does not suit"},
      {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}],
           "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "f", "mode": "equals"}]}]})",
       "does not suit"},
      {R"({"parameters": [{"name": "x", "type": "vector"}], "states": [{"name": "A"}]})", "unknown type"},
      {R"({"parameters": [{"name": "i", "type": "int", "default": 1.5}], "states": [{"name": "A"}]})", "whole number"},
      {R"({"clips": [{"name": "c", "tracks": [{"property": "position"}]}], "states": [{"name": "A"}]})",
       "unknown track property"},
      {R"({"clips": [{"name": "c", "tracks": [{"property": "color.a", "keys": [{"time": "soon"}]}]}], "states": [{"name": "A"}]})",
       "must be a number"},
      {R"({"clips": [{"name": "c", "tracks": [{"property": "color.a", "keys": [{"time": 1e300}]}]}], "states": [{"name": "A"}]})",
       "out of range"},
      {R"({"states": [{"name": 5}]})", "must be a string"},
      {R"({"states": "A"})", "must be an array"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AnimatorController::Load(c.text, error), nullptr) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << "\n  gave: " << error;
  }
}

TEST(AnimatorControllerTest, AnimatorWithoutControllerIsInert) {
  TestDriver driver;
  auto* animator = GameObject::Create("bare")->AddComponent<Animator>();
  CaptureSink log;
  animator->SetBool("x", true);
  animator->Play("Any");
  driver.Step();
  EXPECT_EQ(animator->currentStateName(), "");
  // SetBool and Play warn once each; the step without a controller adds no warning.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace engine::animation
