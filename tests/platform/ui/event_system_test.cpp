/*
 * Feeds the UI event system simulated mouse, touch, selection and cancel input and checks which
 * objects hear which events and in what order. Targets are images at known screen points, so a
 * raycast at a given pixel has a predictable answer. A logging component on the targets appends
 * its callbacks to one vector in the fixture, and the tests drain it between actions so that an
 * expectation covers only the latest step. Results that depend on a frame passing, such as a
 * resting mouse or a window losing focus, are read after stepping the fixture's driver.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/input/input_world.h"
#include "platform/ui/graphic.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

// Logs every event it gets as "<object>.<Event>".
class EventLog : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public ISelectHandler,
                 public IDeselectHandler {
 public:
  // The log is borrowed, not owned. Several instances share one vector, which is what makes the
  // order of events between different objects visible.
  explicit EventLog(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(PointerEventData&) override { Write("Enter"); }
  void OnPointerExit(PointerEventData&) override { Write("Exit"); }
  void OnPointerDown(PointerEventData&) override { Write("Down"); }
  void OnPointerUp(PointerEventData&) override { Write("Up"); }
  void OnPointerClick(PointerEventData&) override { Write("Click"); }
  void OnSelect() override { Write("Select"); }
  void OnDeselect() override { Write("Deselect"); }

 private:
  // The name is read when the event arrives, so the expected strings depend on the name given to
  // AddTarget.
  void Write(const char* what) { log_->push_back(gameObject().name() + "." + what); }
  std::vector<std::string>* log_;
};

class EventSystems : public ::testing::Test, public UiFixture {
 protected:
  EventSystems() { events = GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

  // A 100 x 100 image centred at (x, y) on the screen.
  RectTransform* AddTarget(const std::string& name, Vector2 center, RectTransform* parent = nullptr) {
    // The rectangle alone catches no pointer; the Image added below is what a raycast can hit.
    RectTransform* rt = AddRect(name, {100, 100}, parent);
    // The anchored position is relative to the parent, so the screen point is converted first.
    // Without a parent the reference is (500, 500), the middle of the fixture's canvas: a centre
    // of (700, 500) becomes an anchored position of (200, 0).
    const Vector2 parentCenter = parent ? Vector2(parent->position()) : Vector2{500, 500};
    rt->SetAnchoredPosition(center - parentCenter);
    rt->gameObject().AddComponent<Image>();
    return rt;
  }
  // Returns what was logged since the last call and leaves the log empty, so calling it without
  // using the result simply discards events that the next check should not see.
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  EventSystem* events = nullptr;
};

// The two squares overlap: "back" covers x from 450 to 550 and "front" from 470 to 570, so x = 510
// lies in both. With equal sorting, the one added later is on top and comes first in the hits.
TEST_F(EventSystems, RaycastFindsTopmostGraphicWithNameAndLayer) {
  AddTarget("back", {500, 500});
  RectTransform* front = AddTarget("front", {520, 500});
  front->gameObject().SetLayer(5);
  const auto hits = events->RaycastAll({510, 500});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].name, "front");
  EXPECT_EQ(hits[0].layer, 5);
  EXPECT_EQ(hits[1].name, "back");
  EXPECT_TRUE(events->RaycastAll({10, 10}).empty());
  // A canvas sorted above wins over a later graphic of a lower canvas.
  GameObject* overlay = GameObject::Create<RectTransform>("Overlay");
  // Order 5 lifts this canvas above the fixture's canvas. Its image covers the whole screen, so
  // the front hit at the same point must change to it.
  overlay->AddComponent<Canvas>()->SetSortingOrder(5);
  AddRect("cover", {1000, 1000}, &static_cast<RectTransform&>(overlay->transform()))->gameObject().AddComponent<Image>();
  EXPECT_EQ(events->RaycastAll({510, 500}).front().name, "cover");
}

// The board is 4 x 2 units centred at (10, 0, 5), so it covers x from 8 to 12 and y from -1 to 1.
// Screen point (1000, 50) becomes a ray at x = 10, y = 0.5 and hits; (1300, 50) becomes x = 13 and
// passes beside it.
TEST_F(EventSystems, WorldSpaceCanvasIsHitThroughItsCameraRay) {
  GameObject* board = GameObject::Create<RectTransform>("Board");
  Canvas* world = board->AddComponent<Canvas>();
  world->SetRenderMode(RenderMode::WorldSpace);
  auto& rt = static_cast<RectTransform&>(board->transform());
  rt.SetSizeDelta({4, 2});
  rt.SetLocalPosition({10, 0, 5});
  board->AddComponent<Image>();
  EXPECT_TRUE(events->RaycastAll({0, 0}).empty());  // no camera yet: nothing to hit
  // A camera at z = -10 looking along +z; one screen pixel is a hundredth of a unit.
  world->eventCameraRay = [](Vector2 screen) {
    return std::make_pair(Vector3(screen.x / 100.0f, screen.y / 100.0f, -10.0f), Vector3(0, 0, 1));
  };
  ASSERT_EQ(events->RaycastAll({1000, 50}).size(), 1u);
  EXPECT_EQ(events->RaycastAll({1000, 50}).front().name, "Board");
  EXPECT_TRUE(events->RaycastAll({1300, 50}).empty());
  // The ray for (1100, 50) meets the board at (11, 0.5); taking away the board's position (10, 0)
  // leaves the local point (1, 0.5).
  EXPECT_EQ(world->ScreenToLocalPoint(rt, {1100, 50}), Vector2(1, 0.5f));
}

TEST_F(EventSystems, RaycastRespectsTargetsGroupsMasksAndInactiveObjects) {
  struct Case {
    const char* name;
    // Runs after holder and target are built, and may alter either one, reaching the holder
    // through the target's parent.
    std::function<void(RectTransform& target)> change;
    bool hit;
  };
  const std::vector<Case> cases = {
      {"plain", [](RectTransform&) {}, true},
      {"not a raycast target", [](RectTransform& t) { t.gameObject().GetComponent<Image>()->raycastTarget = false; }, false},
      {"graphic disabled", [](RectTransform& t) { t.gameObject().GetComponent<Image>()->SetEnabled(false); }, false},
      {"object inactive", [](RectTransform& t) { t.gameObject().SetActive(false); }, false},
      {"group above does not block", [](RectTransform& t) {
         t.parentRect()->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
      {"group only fades", [](RectTransform& t) {
         t.parentRect()->gameObject().AddComponent<CanvasGroup>()->alpha = 0; }, true},
      {"masked out", [](RectTransform& t) {
         // The holder is 300 wide around x = 500 and so ends at 650. Moved by 200, the target
         // covers 650 to 750, outside the mask, although its own rectangle still contains the
         // tested point.
         t.parentRect()->gameObject().AddComponent<RectMask2D>();
         t.SetAnchoredPosition({200, 0}); }, false},
  };
  for (const Case& c : cases) {
    RectTransform* holder = AddRect("holder", {300, 300});
    RectTransform* target = AddTarget("target", {500, 500}, holder);
    c.change(*target);
    // Taken after the change, because the masked case moves the target. Half of the 100 x 100 size
    // added to the lower-left corner gives the centre wherever the target now is.
    const Vector2 at = target->GetWorldCorners()[0] + Vector3(50, 50, 0);
    const auto hits = events->RaycastAll(at);
    EXPECT_EQ(!hits.empty() && hits[0].name == "target", c.hit) << c.name;
    // Destroyed at once, so the next case does not find this target still under the same point.
    Object::DestroyImmediate(&holder->gameObject());
  }
}

// A press brings the pointer to its position first, which is why Enter precedes Down on the first
// press and is absent from the later ones, where the pointer is already over the object.
TEST_F(EventSystems, ClickOnlyOnReleaseOverThePressedObject) {
  AddTarget("a", {300, 500})->gameObject().AddComponent<EventLog>(&log);
  AddTarget("b", {700, 500})->gameObject().AddComponent<EventLog>(&log);
  events->PointerDown(-1, {300, 500});
  events->PointerUp(-1, {300, 500});
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Enter", "a.Down", "a.Up", "a.Click"}));

  events->PointerDown(-1, {300, 500});
  events->PointerMove(-1, {700, 500});
  // Up goes to the object that was pressed, not to the one under the pointer. Since the release is
  // over "b", neither object gets a Click.
  events->PointerUp(-1, {700, 500});
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Down", "a.Exit", "b.Enter", "a.Up"}));

  events->PointerDown(-1, {700, 500});
  EXPECT_TRUE(input::WorldInput().IsPointerOverUi());
  // The release carries its own position, so the hover changes as part of it: Exit is logged
  // before Up without a separate move.
  events->PointerUp(-1, {100, 100});  // released over nothing
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.Down", "b.Exit", "b.Up"}));
  EXPECT_FALSE(events->IsPointerOverGameObject());
  EXPECT_FALSE(input::WorldInput().IsPointerOverUi());
}

// A mouse that rests where something was: once it is gone or no longer blocks, the pointer is
// over nothing at once, and a still active object hears the pointer leave at the next frame
// without a move.
TEST_F(EventSystems, ARestingMouseIsOverWhatIsUnderItNow) {
  struct Case {
    const char* name;
    std::function<void(RectTransform& overlay)> clear;
    // What the overlay should hear on the next frame. An inactive object hears nothing, so the
    // hidden case expects no Exit.
    std::vector<std::string> events;
  };
  const std::vector<Case> cases = {
      {"hidden", [](RectTransform& o) { o.gameObject().SetActive(false); }, {}},
      {"stops blocking", [](RectTransform& o) { o.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; },
       {"overlay.Exit"}},
  };
  for (const Case& c : cases) {
    RectTransform* overlay = AddTarget("overlay", {500, 500});
    overlay->gameObject().AddComponent<EventLog>(&log);
    driver.Step();
    events->PointerMove(-1, {500, 500});
    ASSERT_TRUE(input::WorldInput().IsPointerOverUi()) << c.name;
    // Drops the Enter from the move, leaving only what the change causes.
    Take();
    c.clear(*overlay);
    // Asked before the driver steps: the answer must already reflect the change, while the Exit
    // event may wait for the frame that follows.
    EXPECT_FALSE(input::WorldInput().IsPointerOverUi()) << c.name;
    driver.Step();
    EXPECT_EQ(Take(), c.events) << c.name;
    Object::DestroyImmediate(&overlay->gameObject());
  }
}

// The icon lies on top and is what the raycast finds. Each event then climbs to the nearest parent
// that handles it, so the panel receives the whole sequence, including the click.
TEST_F(EventSystems, ParentsReceiveEventsTheirChildrenDoNotHandle) {
  RectTransform* panel = AddTarget("panel", {500, 500});
  panel->gameObject().AddComponent<EventLog>(&log);
  AddTarget("icon", {500, 500}, panel);  // no handler of its own
  events->PointerDown(-1, {500, 500});
  events->PointerUp(-1, {500, 500});
  EXPECT_EQ(Take(), (std::vector<std::string>{"panel.Enter", "panel.Down", "panel.Up", "panel.Click"}));
}

// A finger has no position once lifted, so unlike the mouse it leaves the object after the click,
// and pointer 0 is no longer over anything. The mouse uses id -1 in these tests.
TEST_F(EventSystems, TouchEntersAtPressAndExitsAfterRelease) {
  AddTarget("a", {300, 500})->gameObject().AddComponent<EventLog>(&log);
  events->TouchDown(0, {300, 500});
  EXPECT_TRUE(events->IsPointerOverGameObject(0));
  events->TouchUp(0, {300, 500});
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Enter", "a.Down", "a.Up", "a.Click", "a.Exit"}));
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

// Only one object is selected at a time, so a change is reported as a Deselect on the old one
// followed by a Select on the new one. On a press, this exchange comes between Enter and Down.
TEST_F(EventSystems, DeselectComesBeforeSelectAndPressingEmptySpaceClears) {
  RectTransform* a = AddTarget("a", {300, 500});
  a->gameObject().AddComponent<Button>();
  a->gameObject().AddComponent<EventLog>(&log);
  RectTransform* b = AddTarget("b", {700, 500});
  b->gameObject().AddComponent<Button>();
  b->gameObject().AddComponent<EventLog>(&log);
  events->SetSelectedGameObject(&a->gameObject());
  EXPECT_EQ(Take(), std::vector<std::string>{"a.Select"});
  events->SetSelectedGameObject(&b->gameObject());
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Deselect", "b.Select"}));
  events->SetSelectedGameObject(&b->gameObject());  // no change, no events
  EXPECT_TRUE(Take().empty());

  // Pressing a selectable selects it, after the old selection is let go.
  events->PointerDown(-1, {300, 500});
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Enter", "b.Deselect", "a.Select", "a.Down"}));
  events->PointerUp(-1, {300, 500});
  // Discards the events of the release, so the next check starts with the pointer resting over "a"
  // and "a" still selected.
  Take();
  EXPECT_EQ(events->currentSelectedGameObject(), &a->gameObject());

  // Pressing empty space clears the selection.
  events->PointerDown(-1, {100, 100});
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Exit", "a.Deselect"}));
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

// Counts the cancels it takes.
class CancelCount : public Component, public ICancelHandler {
 public:
  void OnCancel() override { ++taken; }
  int taken = 0;
};

// Cancel goes up the selected control's parents first; only a cancel none of them takes reaches
// the unclaimed-cancel target, and only while that target is active.
TEST_F(EventSystems, ACancelNobodyOnTheSelectedPathTakesGoesToTheUnclaimedTarget) {
  RectTransform* screen = AddTarget("screen", {500, 500});
  RectTransform* control = AddTarget("control", {500, 500}, screen);
  control->gameObject().AddComponent<Button>();
  // The header is neither selected nor a parent of the control, so a cancel can reach it only
  // through unclaimedCancelTarget.
  GameObject* header = &AddTarget("header", {500, 900})->gameObject();
  CancelCount* fallback = header->AddComponent<CancelCount>();
  events->unclaimedCancelTarget = Ref<GameObject>(header);

  events->Cancel();  // nothing selected
  events->SetSelectedGameObject(&control->gameObject());
  events->Cancel();  // a selected control whose parents take no cancel
  EXPECT_EQ(fallback->taken, 2);

  // With a handler on the control's parent, the cancel stops there: its count rises to 1 and the
  // fallback stays at 2.
  CancelCount* own = screen->gameObject().AddComponent<CancelCount>();
  events->Cancel();
  EXPECT_EQ(own->taken, 1);
  EXPECT_EQ(fallback->taken, 2);

  // With this handler gone, nobody on the selected path takes the cancel again, so the inactive
  // header is the only reason the count stays at 2.
  Object::DestroyImmediate(own);
  header->SetActive(false);
  events->Cancel();
  EXPECT_EQ(fallback->taken, 2);
}

// Tries to move the selection elsewhere from inside its own select event.
class GreedySelect : public Component, public ISelectHandler {
 public:
  // Must be set before the object is selected, since OnSelect passes it on as it is.
  GameObject* other = nullptr;
  void OnSelect() override { EventSystem::current()->SetSelectedGameObject(other); }
};

// The inner request made from OnSelect is turned down with a log message and the outer one
// completes, so "a" stays selected. The capture is created first so that it is in place when the
// message is written.
TEST_F(EventSystems, SelectingWhileSelectingIsRefused) {
  CaptureSink logCapture;
  GameObject* a = &AddTarget("a", {300, 500})->gameObject();
  GameObject* b = &AddTarget("b", {700, 500})->gameObject();
  a->AddComponent<GreedySelect>()->other = b;
  events->SetSelectedGameObject(a);
  EXPECT_EQ(events->currentSelectedGameObject(), a);
  EXPECT_TRUE(logCapture.Contains("while already selecting"));
}

// The window's focus and minimising reach the world (focus and pause) and the enabled event
// system's focus event; nothing is raised without a change.
TEST_F(EventSystems, WindowFocusAndMinimisingReachTheWorldAndTheEventSystem) {
  auto headless = std::make_unique<render::HeadlessBackend>(100, 100);
  // Kept because ownership moves into Rendering on the next line; the test still needs the backend
  // to play the part of the window.
  render::HeadlessBackend* window = headless.get();
  render::Rendering::Install(driver.world(), std::move(headless), {});
  std::vector<std::string> heard;
  events->onApplicationFocus.Subscribe([&](bool focused) { heard.push_back(focused ? "ui focus" : "ui blur"); });
  driver.world().applicationPaused.Subscribe([&](bool paused) { heard.push_back(paused ? "pause" : "resume"); });
  // The window starts focused and not minimised, so the first frame must not report its initial
  // state as a change.
  driver.Step();
  EXPECT_TRUE(heard.empty());

  window->SetFocused(false);
  driver.Step();
  window->SetMinimised(true);
  // The first of these two frames raises the pause; the second, with the window still minimised,
  // must not repeat it.
  driver.Step();
  driver.Step();
  window->SetMinimised(false);
  // Both changes fall into one frame, and the expected list fixes their order: focus is reported
  // before resume.
  window->SetFocused(true);
  driver.Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"ui blur", "pause", "ui focus", "resume"}));
  EXPECT_TRUE(driver.world().applicationFocused());
  EXPECT_FALSE(driver.world().applicationIsPaused());

  // Disabling the event system silences only its own focus event. The world still follows the
  // window, as the last check shows.
  events->SetEnabled(false);
  window->SetFocused(false);
  driver.Step();
  EXPECT_EQ(heard.size(), 4u) << "a disabled event system hears nothing";
  EXPECT_FALSE(driver.world().applicationFocused());
}

}  // namespace
}  // namespace engine::ui
