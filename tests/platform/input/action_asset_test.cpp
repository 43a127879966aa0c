/*
 * Loads input action definitions from JSON and checks what comes out, from error messages down to
 * events fired by simulated devices. Loading returns either an asset or an error text, and nothing
 * is thrown for faulty input. Lookups on a loaded asset come in two kinds: Find returns null and
 * Get throws. The last tests attach recorders to actions, enable them, change device controls
 * through the backend and call Step so that the input is processed before the recorded lines are
 * compared.
 */
#include "platform/input/action_asset.h"

#include <fstream>
#include <sstream>

#include "platform/engine/base/log.h"
#include "tests/platform/input/input_fixture.h"

namespace engine::input {
namespace {

class ActionAssetTest : public InputTest {
 protected:
  // Reads an asset from the source tree and hands its ownership to the caller. A load error is
  // recorded as a failure without stopping the test, so callers must check for null before using
  // the result.
  std::unique_ptr<ActionAsset> LoadData(const std::string& name) {
    auto result = ActionAsset::FromFile(std::string(ZORP_SOURCE_DIR) + "/data/input/" + name + ".json", system);
    EXPECT_EQ(result.error, "") << name;
    return std::move(result.asset);
  }
};

TEST_F(ActionAssetTest, FaultyTextGivesAClearErrorAndNoAsset) {
  struct Case {
    std::string text;
    std::string errorFragment;
  };
  // The J delimiter in the raw strings is needed because some texts contain a closing parenthesis
  // followed by a quote, as in Press(behavior=7)", which would end a plain raw string early. The
  // rows go from unreadable text through maps and actions down to bindings, composite parts and
  // control schemes.
  const std::vector<Case> cases = {
      {"", "not valid JSON"},
      {"{\"name\":", "not valid JSON"},
      {"[]", "the asset is not an object"},
      {R"J({"maps":[]})J", "needs a text \"name\""},
      {R"J({"name":"A","maps":{}})J", "\"maps\" of the asset is not a list"},
      {R"J({"name":"A","maps":[{"name":"M"},{"name":"M"}]})J", "duplicate action map \"M\""},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X"}]}]})J", "action \"X\" needs a text \"type\""},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X","type":"Trigger"}]}]})J", "unknown action type \"Trigger\""},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X","type":"Button"},{"name":"X","type":"Button"}]}]})J",
       "duplicate action \"X\""},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X","type":"Button","expectedControlType":"Banana"}]}]})J",
       "unknown expected control type"},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X","type":"Button","interactions":"Hold"}]}]})J",
       "unknown interaction \"Hold\""},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X","type":"Button","interactions":"Press(behavior=7)"}]}]})J",
       "bad interaction parameter"},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X","type":"Button","interactions":"Tap(duration=x"}]}]})J",
       "not closed"},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X","type":"Button","bindings":[{"path":"Keyboard/w"}]}]}]})J",
       "bad control path \"Keyboard/w\""},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X","type":"Button","bindings":[{"path":"<Keyboard>"}]}]}]})J",
       "bad control path"},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X","type":"Button","bindings":[{"groups":3,"path":"<Keyboard>/w"}]}]}]})J",
       "\"groups\" of a binding of action \"X\" is not a text"},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X","type":"Value","bindings":[{"composite":"3DVector"}]}]}]})J",
       "unknown composite \"3DVector\""},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X","type":"Value","bindings":[{"composite":"2DVector"}]}]}]})J",
       "has no parts"},
      {R"J({"name":"A","maps":[{"name":"M","actions":[{"name":"X","type":"Value","bindings":[{"composite":"2DVector","parts":[{"part":"north","path":"<Keyboard>/w"}]}]}]}]})J",
       "unknown composite part \"north\""},
      {R"J({"name":"A","controlSchemes":[{"name":"S","devices":[{"path":"<Keyboard>","optional":"no"}]}]})J",
       "is not true or false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = ActionAsset::FromJson(c.text, system);
    EXPECT_EQ(result.asset, nullptr);
    // Matching a fragment leaves the rest of the wording free to change. Several fragments contain
    // the offending name, so the message has to say which element is at fault.
    EXPECT_NE(result.error.find(c.errorFragment), std::string::npos) << result.error;
  }
}

TEST_F(ActionAssetTest, MissingFileIsAnError) {
  const auto result = ActionAsset::FromFile("/nonexistent/zorp.json", system);
  EXPECT_EQ(result.asset, nullptr);
  EXPECT_NE(result.error.find("cannot read"), std::string::npos);
}

TEST_F(ActionAssetTest, ShippedAssetsHoldEveryMapActionAndScheme) {
  struct Case {
    std::string asset;
    std::string map;
    std::vector<std::string> actions;
  };
  const std::vector<Case> cases = {
      {"GameInputControls", "Tools", {"TapPress", "TapPosition", "TapUp", "Mouse", "Controller", "Touch"}},
      {"SettingsInputControls", "UI",
       {"Navigate", "Submit", "Cancel", "Point", "Click", "ScrollWheel", "MiddleClick", "RightClick",
        "TrackedDevicePosition", "TrackedDeviceOrientation", "DeveloperOptions"}},
      {"SettingsInputControls", "Tools", {"TapPress", "TapPosition"}},
      {"MatchInputControls", "Player", {"Move", "Look", "Interact", "Crate"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asset + "/" + c.map);
    auto asset = LoadData(c.asset);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->name(), c.asset);
    ActionMap& map = asset->GetActionMap(c.map);
    // Checked with ASSERT because the loop below indexes both lists; unequal sizes would read past
    // the end of one of them. The comparison is by position, so the order of the actions in the
    // data file matters as well.
    ASSERT_EQ(map.actions().size(), c.actions.size());
    for (size_t i = 0; i < c.actions.size(); ++i) EXPECT_EQ(map.actions()[i]->name(), c.actions[i]);
    // The five schemes are expected in each asset, with a binding group spelled exactly like the
    // scheme name.
    for (const char* scheme : {"Keyboard&Mouse", "Gamepad", "Touch", "Joystick", "XR"})
      EXPECT_EQ(asset->GetControlScheme(scheme).bindingGroup, scheme);
  }
}

TEST_F(ActionAssetTest, LookupsThatFailAndLookupsThatFindNone) {
  auto asset = LoadData("GameInputControls");
  ASSERT_NE(asset, nullptr);
  // Created after loading, so it captures what the lookups log and nothing from the load itself. A
  // Find call that comes up empty is a normal answer and must stay silent.
  CaptureSink log;
  EXPECT_EQ(asset->GetActionMap("Tools").FindAction("Keyboard"), nullptr);
  EXPECT_EQ(asset->FindAction("Tools/Keyboard"), nullptr);
  EXPECT_EQ(asset->FindActionMap("UI"), nullptr);
  EXPECT_EQ(asset->FindControlScheme("Wheel"), nullptr);
  EXPECT_TRUE(log.Entries().empty());
  // Get is for names that have to exist, so a miss is an exception. These calls come after the log
  // check and cannot affect it.
  EXPECT_THROW(asset->GetActionMap("Tools").GetAction("Keyboard"), std::out_of_range);
  EXPECT_THROW(asset->GetActionMap("UI"), std::out_of_range);
  EXPECT_THROW(asset->GetControlScheme("Wheel"), std::out_of_range);
  // An action can be named with its map or by its bare name; comparing addresses shows that both
  // lead to the same object rather than to a copy.
  EXPECT_EQ(&asset->GetAction("Tools/TapUp"), asset->FindAction("TapUp"));
}

TEST_F(ActionAssetTest, SettingsNavigateKeepsItsBindingsInOrder) {
  auto asset = LoadData("SettingsInputControls");
  ASSERT_NE(asset, nullptr);
  // A reference into the asset, valid as long as asset lives.
  const auto& bindings = asset->GetAction("UI/Navigate").definition().bindings;
  ASSERT_EQ(bindings.size(), 4u);
  EXPECT_EQ(bindings[0].name, "Gamepad");
  EXPECT_EQ(bindings[0].parts.size(), 8u);
  EXPECT_EQ(bindings[0].parts[1].path.text(), "<Gamepad>/rightStick/up");
  // The group text splits into an empty first entry and "Gamepad". The empty entry is kept, so
  // code that matches groups has to expect it.
  EXPECT_EQ(SplitGroups(bindings[0].parts[0].groups), (std::vector<std::string>{"", "Gamepad"}));
  // This binding has a control path of its own, whereas the first and last ones are composites
  // whose paths sit in their parts.
  EXPECT_EQ(bindings[1].path->text(), "<Gamepad>/dpad");
  EXPECT_EQ(bindings[2].name, "Joystick");
  EXPECT_EQ(bindings[3].name, "Keyboard");
  EXPECT_EQ(bindings[3].parts.size(), 8u);
}

TEST_F(ActionAssetTest, GameInputPointerActionsPressAndRelease) {
  auto asset = LoadData("GameInputControls");
  ASSERT_NE(asset, nullptr);
  // Both recorders are attached before the asset is enabled, so events from the first step onwards
  // would be recorded.
  Recorder press, up;
  press.Attach(asset->GetAction("Tools/TapPress"));
  up.Attach(asset->GetAction("Tools/TapUp"));
  const DeviceId mouse = backend.AddMouse();
  asset->Enable();
  Step();
  backend.Press(mouse, "leftButton");
  Step();
  // Nothing was taken after the first step, so this also shows that enabling with the button up
  // reports nothing. Take empties the record, which is why the later check sees new lines alone.
  EXPECT_EQ(press.Take(), (Lines{"started 1.00,0.00"}));
  EXPECT_EQ(up.Take(), (Lines{"started 1.00,0.00"}));
  backend.Release(mouse, "leftButton");
  Step(0.1);
  // TapUp starts on the press but performs on the release, so the value it reports at that moment
  // is already 0.
  EXPECT_EQ(up.Take(), (Lines{"performed 0.00,0.00"}));
}

TEST_F(ActionAssetTest, DeveloperOptionsOnF1AndStart) {
  auto asset = LoadData("SettingsInputControls");
  ASSERT_NE(asset, nullptr);
  InputAction& options = asset->GetAction("UI/DeveloperOptions");
  Recorder r;
  r.Attach(options);
  const DeviceId keyboard = backend.AddKeyboard();
  const DeviceId pad = backend.AddGamepad("Pad");
  options.Enable();
  // One action is driven by two devices in turn. The control is released at the end of each round,
  // so the second round starts from rest with an empty record.
  for (const auto& [device, control] : std::vector<std::pair<DeviceId, std::string>>{{keyboard, "f1"}, {pad, "start"}}) {
    backend.Press(device, control);
    // Press and release are processed in separate steps, so the action sees the control held down
    // before it is let go.
    Step();
    backend.Release(device, control);
    Step();
    // Unlike TapUp, this action performs with the value still at 1, and the release then cancels
    // it at 0.
    EXPECT_EQ(r.Take(), (Lines{"started 1.00,0.00", "performed 1.00,0.00", "canceled 0.00,0.00"})) << control;
  }
}

}  // namespace
}  // namespace engine::input
