/*
 * Drives the UI module end to end: scripted mouse, finger and keyboard input goes through the
 * settings actions to the event system, which calls the handlers on one target. The target's
 * component writes a word per event into the fixture's list, and the tests compare that list in
 * order. Pointer events depend on the position over the target, while keyboard events go to the
 * selected object. The input manager runs beside the module with an asset of its own.
 */
#include "toolkit/interface/input/ui_input_module.h"

#include "platform/ui/canvas.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "tests/toolkit/interface/input/input_manager_fixture.h"

namespace orvan {
namespace {

using engine::Vector2;
using engine::input::DeviceId;
namespace ui = engine::ui;

// Writes every UI event it takes as one word.
class UiLog : public engine::Component,
              public ui::IPointerClickHandler,
              public ui::IScrollHandler,
              public ui::ISubmitHandler,
              public ui::ICancelHandler,
              public ui::IMoveHandler,
              public ui::ITextInputHandler {
 public:
  explicit UiLog(Lines* lines) : lines_(lines) {}
  void OnPointerClick(ui::PointerEventData& e) override { lines_->push_back(e.button == ui::PointerButton::Left ? "click" : "other click"); }
  void OnScroll(ui::PointerEventData&) override { lines_->push_back("scroll"); }
  void OnSubmit() override { lines_->push_back("submit"); }
  void OnCancel() override { lines_->push_back("cancel"); }
  void OnMove(ui::AxisEventData& e) override { lines_->push_back("move " + std::to_string(int(e.moveDir))); }
  void OnTextInput(const std::string& utf8) override { lines_->push_back("text " + utf8); }
  void OnEditKey(ui::EditKey key) override { lines_->push_back("key " + std::to_string(int(key))); }

 private:
  // Not owned; it points at the fixture's list, which the tests read and clear directly.
  Lines* lines_;
};

// A 1000 x 1000 screen with one 100 x 100 target in the middle, an event system, the input
// service and the UI module over the settings actions.
class UiInputModuleTest : public InputManagerTest {
 protected:
  // The target covers 450 to 550 on both axes, which the coordinates in the tests rely on. Devices
  // are attached and stepped before the manager and the module wake, so both start with them
  // present.
  void SetUp() override {
    ui::UiScreen::SetSize({1000.0f, 1000.0f});
    engine::GameObject* canvas = engine::GameObject::Create<ui::RectTransform>("Canvas");
    canvas->AddComponent<ui::Canvas>();
    target = engine::GameObject::Create<ui::RectTransform>("Target", &canvas->transform());
    static_cast<ui::RectTransform&>(target->transform()).SetSizeDelta({100, 100});
    target->AddComponent<ui::Image>();
    target->AddComponent<UiLog>(&seen);
    events = engine::GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    keyboard = backend.AddKeyboard();
    mouse = backend.AddMouse();
    screen = backend.AddTouchscreen();
    Step();
    AddManager();
    AddComponent<UIInputModule>([](UIInputModule& m) { m.actionsAsset = LoadInputAsset(ZORP_SOURCE_DIR "/data", "SettingsInputControls"); });
    Step();
  }
  // Move, press and release are queued together and handled in one frame, so a click shorter than
  // a frame must still be recognised.
  void Click(const std::string& button, Vector2 at) {
    backend.MoveMouse(mouse, at);
    backend.Press(mouse, button);
    backend.Release(mouse, button);
    Step();
  }

  Lines seen;
  engine::GameObject* target = nullptr;
  ui::EventSystem* events = nullptr;
  DeviceId keyboard = 0, mouse = 0, screen = 0;
};

// 510,490 lies inside the target and 100,100 outside it, so the third click leaves no entry. Hover
// is asked both of the event system and of the input system, which must learn the answer from the
// UI.
TEST_F(UiInputModuleTest, MouseHoverClicksAndScrollReachTheUi) {
  backend.MoveMouse(mouse, {500, 500});
  Step();
  EXPECT_TRUE(events->IsPointerOverGameObject());
  EXPECT_TRUE(engine::input::WorldInput().IsPointerOverUi());  // the input service's question
  backend.MoveMouse(mouse, {10, 10});
  Step();
  EXPECT_FALSE(engine::input::WorldInput().IsPointerOverUi());

  Click("leftButton", {510, 490});
  Click("rightButton", {510, 490});
  Click("leftButton", {100, 100});  // misses the target
  backend.MoveMouse(mouse, {500, 500});
  backend.Set(mouse, "scroll", Vector2{0, 1});
  Step();
  EXPECT_EQ(seen, (Lines{"click", "other click", "scroll"}));
}

TEST_F(UiInputModuleTest, FingersPressTheUi) {
  backend.TouchDown(screen, 0, {500, 500});
  Step();
  backend.TouchUp(screen, 0, {500, 500});
  Step();
  backend.TouchDown(screen, 1, {500, 500});
  // Down, slide and lift share one frame. The lift at 900,900 is off the target, so finger 1 adds
  // nothing to the single click of finger 0.
  backend.TouchMove(screen, 1, {900, 900});  // slid off: no click
  backend.TouchUp(screen, 1, {900, 900});
  Step();
  EXPECT_EQ(seen, Lines{"click"});
}

// Keys reach the target through the selection, with no pointer over it. Enter and escape each give
// two entries: the navigation event first, then the raw edit key for text fields.
TEST_F(UiInputModuleTest, NavigationSubmitCancelAndTextGoToTheSelection) {
  events->SetSelectedGameObject(target);
  for (const char* key : {"enter", "escape"}) {
    backend.Press(keyboard, key);
    Step();
    backend.Release(keyboard, key);
    Step();
  }
  EXPECT_EQ(seen, (Lines{"submit", "key 6", "cancel", "key 7"}));
  seen.clear();

  backend.Press(keyboard, "d");
  // Five frames with the key down give one "move 2", so holding does not repeat within that time.
  // Adding w changes the direction and gives "move 1". Releasing both re-arms navigation, and d
  // counts again.
  driver.StepFrames(5);  // held: one move
  backend.Press(keyboard, "w");  // w and d: a diagonal, vertical wins the tie
  Step();
  backend.Release(keyboard, "d");
  backend.Release(keyboard, "w");
  Step();
  backend.Press(keyboard, "d");
  Step();
  EXPECT_EQ(seen, (Lines{"move 2", "move 1", "move 2"}));
  seen.clear();

  // Two characters in three UTF-8 bytes arrive as one string in one call, ahead of the edit key
  // from the same frame.
  engine::input::WorldInput().QueueText("h\xC3\xA9");
  backend.Press(keyboard, "backspace");
  Step();
  EXPECT_EQ(seen, (Lines{"text h\xC3\xA9", "key 0"}));
}

TEST_F(UiInputModuleTest, DisablingStopsFeedingTheUi) {
  for (auto* module : engine::World::Current().FindObjectsByType<UIInputModule>()) module->SetEnabled(false);
  // Aimed at the middle of the target, where an enabled module would have logged a click.
  Click("leftButton", {500, 500});
  EXPECT_TRUE(seen.empty());
}

TEST_F(UiInputModuleTest, AnAssetWithoutUiIsAnError) {
  engine::CaptureSink log;
  // Uses the game-input asset, which has no UI map, in place of the settings asset.
  AddComponent<UIInputModule>([&](UIInputModule& m) { m.actionsAsset = asset; });
  EXPECT_TRUE(log.Contains("has no action map UI"));
}

}  // namespace
}  // namespace orvan
