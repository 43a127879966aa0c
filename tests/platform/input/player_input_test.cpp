/*
 * Checks that a PlayerInput component loads an action file, enables one map and passes its actions
 * to the receivers on its own game object. Device events go from the backend into the world's
 * input system, and the driver's Step carries them through the actions to each Recorder component,
 * which writes down what it was given. Two recorders share the player object and a third sits on
 * another object, to show who is reached. The control file decides which key belongs to which
 * action, so the expected names depend on that data.
 */
#include "platform/input/player_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/test_driver.h"
#include "platform/input/input_world.h"
#include "platform/input/test_backend.h"

namespace engine::input {
namespace {

// Writes "Move 0.00,1.00" and the like for every handler call.
class Recorder : public Component, public IPlayerInputReceiver {
 public:
  std::vector<std::string> calls;
  PlayerInputHandlers handlers;

  // Registers the four names the tests look for. Any other action falls through Dispatch and is
  // written as "unhandled", so comparing the whole list also catches unexpected actions. The
  // lambdas keep the name as a pointer, which is fine for string literals.
  Recorder() {
    for (const char* name : {"Move", "Look", "Interact", "Crate"})
      handlers.On(name, [this, name](const CallbackContext& v) { Record(name, v); });
  }
  void OnAction(std::string_view action, const CallbackContext& value) override {
    if (!handlers.Dispatch(action, value)) calls.push_back("unhandled " + std::string(action));
  }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

 private:
  void Record(const char* name, const CallbackContext& v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s %.2f,%.2f", name, v.value.x, v.value.y);
    calls.emplace_back(buffer);
  }
};

using Calls = std::vector<std::string>;

class PlayerInputTest : public ::testing::Test {
 protected:
  // Has to stay the first member: the initialisers below need its world for WorldInput and for
  // creating game objects, and members are initialised in order of declaration.
  TestDriver driver;
  TestInputBackend backend{WorldInput()};
  DeviceId keyboard = backend.AddKeyboard();
  DeviceId mouse = backend.AddMouse();
  GameObject* player = GameObject::Create("Player");
  Recorder* first = player->AddComponent<Recorder>();
  Recorder* second = player->AddComponent<Recorder>();
  Recorder* elsewhere = GameObject::Create("Other")->AddComponent<Recorder>();

  PlayerInput* AddMatchInput() {
    // Adding a component to an active object would enable it at once, with the file and map names
    // still empty.
    player->SetActive(false);  // set the fields before it enables
    auto* input = player->AddComponent<PlayerInput>();
    input->actionsFile = std::string(ZORP_SOURCE_DIR) + "/data/input/MatchInputControls.json";
    input->defaultActionMap = "Player";
    player->SetActive(true);
    // This frame also attaches the keyboard and mouse queued by the fixture, before a test sends
    // its first press.
    driver.Step();
    return input;
  }
};

// The match's map: every action reaches the handlers of every receiver on the object, with its
// value; a movement key's release arrives as a zero move.
TEST_F(PlayerInputTest, RoutesTheMatchActionsToTheReceiversOfItsObject) {
  AddMatchInput();
  backend.Press(keyboard, "w");
  driver.Step();
  EXPECT_EQ(first->Take(), (Calls{"Move 0.00,1.00"}));
  EXPECT_EQ(second->Take(), (Calls{"Move 0.00,1.00"}));
  backend.Release(keyboard, "w");
  // Three changes in one frame reach the receiver in the order they were queued. Each gives a
  // single call, so a press is not told twice for its start and its performing.
  backend.Press(keyboard, "space");
  backend.Press(mouse, "rightButton");
  driver.Step();
  EXPECT_EQ(first->Take(), (Calls{"Move 0.00,0.00", "Interact 1.00,0.00", "Crate 1.00,0.00"}));
  backend.Set(mouse, "delta", Vector2{3, -2});
  driver.Step();
  EXPECT_EQ(first->Take(), (Calls{"Look 3.00,-2.00"}));
  EXPECT_TRUE(elsewhere->Take().empty());
}

// A disabled receiver hears nothing; a disabled PlayerInput routes nothing and re-enables cleanly.
TEST_F(PlayerInputTest, DisabledReceiversAndADisabledRouterGetNothing) {
  PlayerInput* input = AddMatchInput();
  // Turns off one of two receivers on the same object; the other must still get the press.
  second->SetEnabled(false);
  backend.Press(keyboard, "e");
  driver.Step();
  EXPECT_EQ(first->Take(), (Calls{"Crate 1.00,0.00"}));
  EXPECT_TRUE(second->Take().empty());
  // This release is covered by the empty check further down: letting go of a button gives the
  // receiver no call, unlike a movement key, whose return to zero is a value of its own.
  backend.Release(keyboard, "e");
  driver.Step();

  input->SetEnabled(false);
  EXPECT_EQ(input->currentActionMap(), nullptr);
  backend.Press(keyboard, "e");
  driver.Step();
  EXPECT_TRUE(first->Take().empty());
  // The key has to be up again before the router is enabled, so that the next press is a real
  // change.
  backend.Release(keyboard, "e");
  driver.Step();
  input->SetEnabled(true);
  backend.Press(keyboard, "e");
  driver.Step();
  EXPECT_EQ(first->Take(), (Calls{"Crate 1.00,0.00"}));  // once: no subscription left over
}

// A missing file or map is one error and routes nothing.
TEST_F(PlayerInputTest, AMissingAssetOrMapIsOneError) {
  struct Case {
    std::string file, map, error;
  };
  const std::vector<Case> cases = {
      {"/nonexistent/controls.json", "Player", "PlayerInput: cannot load /nonexistent/controls.json"},
      {std::string(ZORP_SOURCE_DIR) + "/data/input/MatchInputControls.json", "Menus", "PlayerInput: no action map 'Menus'"},
  };
  for (const Case& c : cases) {
    // A new sink for each case, so the count of one error does not include the case before.
    CaptureSink logs;
    GameObject* broken = GameObject::Create("Broken");
    broken->SetActive(false);
    auto* input = broken->AddComponent<PlayerInput>();
    input->actionsFile = c.file;
    input->defaultActionMap = c.map;
    // Activation is where the file is loaded and the map looked up. The error is expected right
    // here, without a frame being stepped.
    broken->SetActive(true);
    ASSERT_EQ(logs.Count(LogLevel::Error), 1u) << c.file;
    EXPECT_NE(logs.Texts(LogLevel::Error).front().find(c.error), std::string::npos) << logs.Texts(LogLevel::Error).front();
    EXPECT_EQ(input->currentActionMap(), nullptr);
  }
}

}  // namespace
}  // namespace engine::input
