/*
 * Drives input actions from scripted device events and checks the exact sequence of started,
 * performed and canceled callbacks. Each test builds an asset from JSON, attaches a Recorder,
 * enables the action, queues changes on the backend and calls Step, which runs the system's update
 * and so delivers them. Callbacks are compared as text lines holding the value, with a button's
 * value in x. The Recorder's Take empties its lines, so each check sees just what happened since
 * the previous one, while its contexts keep growing. Time moves only when a test changes the
 * clock.
 */
#include "platform/input/input_action.h"

#include "tests/platform/input/input_fixture.h"

namespace engine::input {
namespace {

class InputActionTest : public InputTest {};

TEST_F(InputActionTest, ButtonStartsAndPerformsOnPressAndCancelsOnRelease) {
  auto asset = Actions(R"J([{"name":"Jump","type":"Button","bindings":[{"path":"<Keyboard>/space"},{"path":"<Keyboard>/enter"}]}])J");
  InputAction& jump = asset->GetAction("Jump");
  Recorder r;
  r.Attach(jump);
  const DeviceId keyboard = backend.AddKeyboard();
  jump.Enable();
  // This update attaches the keyboard before the press is queued, so the lines checked next come
  // from the key alone.
  Step();

  backend.Press(keyboard, "space");
  Step();
  EXPECT_EQ(r.Take(), (Lines{"started 1.00,0.00", "performed 1.00,0.00"}));
  // A second bound key held and the first let go: still pressed.
  backend.Press(keyboard, "enter");
  // Enter goes down before space comes up, so the action has a pressed control throughout this
  // update. Releasing first would let it drop to zero in between, as the clone test below shows
  // with two devices.
  backend.Release(keyboard, "space");
  Step();
  EXPECT_EQ(r.Take(), Lines{});
  backend.Release(keyboard, "enter");
  Step();
  EXPECT_EQ(r.Take(), (Lines{"canceled 0.00,0.00"}));
  EXPECT_EQ(jump.phase(), ActionPhase::Waiting);
}

TEST_F(InputActionTest, TapPerformsOnQuickReleaseAndCancelsWhenHeldTooLong) {
  struct Case {
    const char* interactions;
    double hold;
    Lines whileHeld;
    Lines onRelease;
  };
  // A tap reports started at the press and then has two ways to end. A release in time performs
  // with the released value 0, while running out of time cancels with the value still 1, during
  // the hold itself, so the late release adds nothing.
  const std::vector<Case> cases = {
      {"Tap", 0.1, {"started 1.00,0.00"}, {"performed 0.00,0.00"}},
      {"Tap", 0.2, {"started 1.00,0.00"}, {"performed 0.00,0.00"}},  // exactly the tap time still counts
      {"Tap", 0.3, {"started 1.00,0.00", "canceled 1.00,0.00"}, {}},
      {"Tap(duration=0.5)", 0.4, {"started 1.00,0.00"}, {"performed 0.00,0.00"}},
  };
  // The clock is not reset between cases, so the second press comes at 0.1 and the update after
  // the hold at 0.1 + 0.2. In doubles, subtracting 0.1 from that sum gives slightly more than 0.2,
  // so the exact-limit case is sensitive to how the elapsed time is compared.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.interactions) + " held " + std::to_string(c.hold));
    auto asset = Actions(std::string(R"J([{"name":"T","type":"Button","interactions":")J") + c.interactions +
                         R"J(","bindings":[{"path":"<Pointer>/press"}]}])J");
    InputAction& tap = asset->GetAction("T");
    Recorder r;
    r.Attach(tap);
    const DeviceId mouse = backend.AddMouse();
    tap.Enable();
    Step();
    backend.Press(mouse, "leftButton");
    Step();
    // The hold passes in an update without device events, so a cancel seen here must come from the
    // clock.
    Step(c.hold);
    EXPECT_EQ(r.Take(), c.whileHeld);
    backend.Release(mouse, "leftButton");
    Step();
    EXPECT_EQ(r.Take(), c.onRelease);
    EXPECT_EQ(tap.phase(), ActionPhase::Waiting);
    // Takes the mouse away so that the next case, whose asset binds <Pointer>/press anew, has a
    // single pointer to match.
    backend.Remove(mouse);
    Step();
  }
}

TEST_F(InputActionTest, ReleaseOnlyPressPerformsOnceOnReleaseThroughOverlappingBindings) {
  // "<Mouse>/press" and "<Pointer>/press" name the same control: it must act once.
  auto asset = Actions(R"J([{"name":"Up","type":"Button","interactions":"Press(behavior=1)","initialStateCheck":true,
      "bindings":[{"path":"<Mouse>/press"},{"path":"<Pointer>/press"}]}])J");
  InputAction& up = asset->GetAction("Up");
  Recorder r;
  r.Attach(up);
  const DeviceId mouse = backend.AddMouse();
  up.Enable();
  Step();
  backend.Press(mouse, "leftButton");
  Step();
  EXPECT_EQ(r.Take(), (Lines{"started 1.00,0.00"}));
  Step(5);  // no time limit on a press
  backend.Release(mouse, "leftButton");
  Step();
  EXPECT_EQ(r.Take(), (Lines{"performed 0.00,0.00"}));
}

TEST_F(InputActionTest, PressBehaviorsZeroAndTwo) {
  // Both variants start and perform on the press. They differ on release: the default cancels,
  // while behavior 2 performs a second time with value 0 and reports no cancel.
  const std::vector<std::pair<const char*, Lines>> cases = {
      {"Press", {"started 1.00,0.00", "performed 1.00,0.00", "canceled 0.00,0.00"}},
      {"Press(behavior=2)", {"started 1.00,0.00", "performed 1.00,0.00", "performed 0.00,0.00"}},
  };
  for (const auto& [interactions, expected] : cases) {
    SCOPED_TRACE(interactions);
    auto asset = Actions(std::string(R"J([{"name":"P","type":"Button","interactions":")J") + interactions +
                         R"J(","bindings":[{"path":"<Keyboard>/e"}]}])J");
    Recorder r;
    r.Attach(asset->GetAction("P"));
    const DeviceId keyboard = backend.AddKeyboard();
    asset->GetAction("P").Enable();
    // Queued before the keyboard has been attached. The update handles the arrival first and the
    // press after it, so the key still counts.
    backend.Press(keyboard, "e");
    Step();
    backend.Release(keyboard, "e");
    Step();
    EXPECT_EQ(r.Take(), expected);
  }
}

TEST_F(InputActionTest, TwoDVectorCompositeValues) {
  // Two composites feed one action with separate keys. Keys has no mode and scales diagonals to
  // length 1, while Raw is Digital and leaves them at (1, 1).
  auto asset = Actions(R"J([{"name":"Move","type":"Value","bindings":[{"composite":"2DVector","name":"Keys","parts":[
      {"part":"up","path":"<Keyboard>/w"},{"part":"up","path":"<Keyboard>/upArrow"},
      {"part":"down","path":"<Keyboard>/s"},{"part":"left","path":"<Keyboard>/a"},{"part":"right","path":"<Keyboard>/d"}]},
      {"composite":"2DVector","mode":"Digital","name":"Raw","parts":[
      {"part":"up","path":"<Keyboard>/i"},{"part":"right","path":"<Keyboard>/l"}]}]}])J");
  InputAction& move = asset->GetAction("Move");
  const DeviceId keyboard = backend.AddKeyboard();
  move.Enable();
  Step();
  struct Case {
    std::vector<std::string> keys;
    Vector2 expected;
  };
  // A component of the unit diagonal: w and d together make (1, 1), which divided by its length,
  // the square root of 2, gives about 0.71 on each axis.
  const float d = std::sqrt(0.5f);
  const std::vector<Case> cases = {
      {{"w"}, {0, 1}},        {{"w", "d"}, {d, d}},       {{"w", "s"}, {0, 0}},
      {{"a"}, {-1, 0}},       {{"w", "upArrow"}, {0, 1}},  // two bindings of a part do not add up
      {{"s", "a"}, {-d, -d}}, {{"i", "l"}, {1, 1}},        // Digital mode keeps the diagonal long
  };
  // Releasing the keys and reading zero at the end of a case is also what keeps them from leaking
  // into the next one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys.front() + (c.keys.size() > 1 ? "+" + c.keys.back() : ""));
    for (const auto& k : c.keys) backend.Press(keyboard, k);
    Step();
    EXPECT_EQ(move.ReadVector2(), c.expected);
    for (const auto& k : c.keys) backend.Release(keyboard, k);
    Step();
    EXPECT_EQ(move.ReadVector2(), Vector2::Zero());
  }
}

TEST_F(InputActionTest, ValuePerformsOnEveryChangeIncludingTheReturnToZero) {
  auto asset = Actions(R"J([{"name":"Stick","type":"Value","expectedControlType":"Vector2","bindings":[{"path":"<Gamepad>/leftStick"}]}])J");
  Recorder r;
  r.Attach(asset->GetAction("Stick"));
  const DeviceId pad = backend.AddGamepad("Pad");
  asset->GetAction("Stick").Enable();
  Step();

  // The raw value changes but the value after the dead zone stays zero, so the action sees no
  // change and stays silent.
  backend.Set(pad, "leftStick", Vector2{0.1f, 0});  // inside the dead zone
  Step();
  EXPECT_EQ(r.Take(), Lines{});
  backend.Set(pad, "leftStick", Vector2{0.925f, 0});
  Step();
  EXPECT_EQ(r.Take(), (Lines{"started 1.00,0.00", "performed 1.00,0.00"}));
  // The stick moves from full right to half up in one step without passing through zero, so the
  // action performs again and does not restart. The raw 0.525 reads as 0.50.
  backend.Set(pad, "leftStick", Vector2{0, 0.525f});
  Step();
  EXPECT_EQ(r.Take(), (Lines{"performed 0.00,0.50"}));
  backend.Set(pad, "leftStick", Vector2{0, 0.05f});  // back through the dead zone
  Step();
  EXPECT_EQ(r.Take(), (Lines{"performed 0.00,0.00", "canceled 0.00,0.00"}));
}

TEST_F(InputActionTest, PassThroughPerformsOnEveryChangeOfAnyControl) {
  auto asset = Actions(R"J([{"name":"Click","type":"PassThrough","bindings":[{"path":"<Touchscreen>/touch*/press"}]}])J");
  Recorder r;
  r.Attach(asset->GetAction("Click"));
  const DeviceId screen = backend.AddTouchscreen();
  asset->GetAction("Click").Enable();
  // Three changes are queued for a single update. Each one yields its own performed line in queue
  // order, and neither started nor canceled appears, even on the release.
  backend.TouchDown(screen, 0, {10, 10});
  backend.TouchDown(screen, 1, {20, 20});
  backend.TouchUp(screen, 0, {10, 10});
  Step();
  EXPECT_EQ(r.Take(), (Lines{"performed 1.00,0.00", "performed 1.00,0.00", "performed 0.00,0.00"}));
  // Take has emptied the lines but not the contexts, so all three are still there, and index 1 is
  // the second finger's press.
  EXPECT_EQ(r.contexts.size(), 0u + 3);
  EXPECT_EQ(r.contexts[1].control->name, "touch1/press");
}

TEST_F(InputActionTest, CallbackContextCarriesDeviceControlTimesAndValue) {
  auto asset = Actions(R"J([{"name":"Fire","type":"Button","bindings":[{"path":"<Gamepad>/rightTrigger"}]}])J");
  Recorder r;
  r.Attach(asset->GetAction("Fire"));
  const DeviceId pad = backend.AddGamepad("Pad");
  asset->GetAction("Fire").Enable();
  // Sets the clock directly, so the press is handled at time 2 and that becomes the start time.
  now = 2;
  backend.Set(pad, "rightTrigger", 0.75f);
  Step();
  backend.Set(pad, "rightTrigger", 0.0f);
  // The release is queued while the clock still reads 2, but the update runs at 3.5. The canceled
  // context carries 3.5, so a context's time is that of the update that handles the event, while
  // startTime stays at 2.
  Step(1.5);
  ASSERT_EQ(r.contexts.size(), 3u);
  const CallbackContext& performed = r.contexts[1];
  EXPECT_EQ(performed.device->id(), pad);
  EXPECT_EQ(performed.device->displayName(), "Pad");
  EXPECT_EQ(performed.control->name, "rightTrigger");
  EXPECT_FLOAT_EQ(performed.ReadFloat(), 0.75f);
  // A single-axis value sits in x, with y zero.
  EXPECT_EQ(performed.ReadVector2(), Vector2(0.75f, 0));
  EXPECT_TRUE(performed.ReadBool());
  const CallbackContext& canceled = r.contexts[2];
  EXPECT_DOUBLE_EQ(canceled.startTime, 2.0);
  EXPECT_DOUBLE_EQ(canceled.time, 3.5);
  EXPECT_FALSE(canceled.ReadBool());
}

TEST_F(InputActionTest, InitialStateCheckActsOnAControlHeldBeforeEnabling) {
  const DeviceId keyboard = backend.AddKeyboard();
  backend.Press(keyboard, "k");
  Step();
  // The key stays down through both rounds. With the check on, the update after Enable treats the
  // held key as a fresh press; with it off, a key that does not change stays unreported.
  for (const bool check : {true, false}) {
    SCOPED_TRACE(check);
    auto asset = Actions(std::string(R"J([{"name":"K","type":"Button","initialStateCheck":)J") + (check ? "true" : "false") +
                         R"J(,"bindings":[{"path":"<Keyboard>/k"}]}])J");
    InputAction& k = asset->GetAction("K");
    Recorder r;
    r.Attach(k);
    EXPECT_FALSE(k.enabled());
    EXPECT_TRUE(k.IsInProgress());  // disabled: reads the held key
    k.Enable();
    Step();
    EXPECT_EQ(r.Take(), check ? (Lines{"started 1.00,0.00", "performed 1.00,0.00"}) : Lines{});
  }
}

TEST_F(InputActionTest, DisableCancelsAnActionInUseAndCloneIsIndependent) {
  auto asset = Actions(R"J([{"name":"A","type":"Button","bindings":[{"path":"*/{Submit}"}]}])J");
  InputAction& a = asset->GetAction("A");
  auto clone = a.Clone();
  // A clone keeps the name and bindings but belongs to no map, and it has its own callbacks and
  // enabled state. Both copies therefore need their own recorder and their own Enable.
  EXPECT_EQ(clone->actionMap(), nullptr);
  EXPECT_EQ(clone->name(), "A");
  Recorder original, copy;
  original.Attach(a);
  copy.Attach(*clone);
  const DeviceId keyboard = backend.AddKeyboard();
  const DeviceId pad = backend.AddGamepad("Pad");
  a.Enable();
  clone->Enable();
  backend.Press(pad, "buttonSouth");  // Submit usage on the pad
  Step();
  EXPECT_EQ(original.Take(), (Lines{"started 1.00,0.00", "performed 1.00,0.00"}));
  EXPECT_EQ(copy.Take(), (Lines{"started 1.00,0.00", "performed 1.00,0.00"}));
  // Disable cancels at once, without an update, and reports the value still held, 1, instead of 0.
  clone->Disable();
  EXPECT_EQ(copy.Take(), (Lines{"canceled 1.00,0.00"}));
  EXPECT_EQ(clone->phase(), ActionPhase::Disabled);
  // The release comes first in the queue, so the action falls to zero and cancels before enter
  // starts it again in the same update. The disabled clone hears none of this.
  backend.Release(pad, "buttonSouth");
  backend.Press(keyboard, "enter");  // Submit usage on the keyboard
  Step();
  EXPECT_EQ(original.Take(), (Lines{"canceled 0.00,0.00", "started 1.00,0.00", "performed 1.00,0.00"}));
  EXPECT_EQ(copy.Take(), Lines{});
}

TEST_F(InputActionTest, DevicesArrivingAfterEnableAreBound) {
  auto asset = Actions(R"J([{"name":"A","type":"Button","bindings":[{"path":"<Gamepad>/start"}]}])J");
  Recorder r;
  r.Attach(asset->GetAction("A"));
  asset->GetAction("A").Enable();
  Step();
  // The binding was resolved while no gamepad existed. The arrival has to bind the new control
  // before the press that follows it in the same update is handled.
  const DeviceId pad = backend.AddGamepad("Late pad");
  backend.Press(pad, "start");
  Step();
  EXPECT_EQ(r.Take(), (Lines{"started 1.00,0.00", "performed 1.00,0.00"}));
}

TEST_F(InputActionTest, EnableWithoutALiveSystemDoesNothing) {
  auto asset = Actions(R"J([{"name":"A","type":"Button","bindings":[{"path":"<Keyboard>/a"}]}])J");
  // Drops the fixture's pointer, which must be the last owner: the asset was given the system too
  // but does not keep it alive. Step would dereference an empty pointer from here on.
  system.reset();
  asset->GetAction("A").Enable();
  EXPECT_FALSE(asset->GetAction("A").enabled());
}

}  // namespace
}  // namespace engine::input
