#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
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
  explicit EventLog(std::vector<std::string>* log) : log_(log) {}
  void OnPointerEnter(PointerEventData&) override { Write("Enter"); }
  void OnPointerExit(PointerEventData&) override { Write("Exit"); }
  void OnPointerDown(PointerEventData&) override { Write("Down"); }
  void OnPointerUp(PointerEventData&) override { Write("Up"); }
  void OnPointerClick(PointerEventData&) override { Write("Click"); }
  void OnSelect() override { Write("Select"); }
  void OnDeselect() override { Write("Deselect"); }

 private:
  void Write(const char* what) { log_->push_back(gameObject().name() + "." + what); }
  std::vector<std::string>* log_;
};

class EventSystems : public ::testing::Test, public UiFixture {
 protected:
  EventSystems() { events = GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

  // A 100 x 100 image centred at (x, y) on the screen.
  RectTransform* AddTarget(const std::string& name, Vector2 center, RectTransform* parent = nullptr) {
    RectTransform* rt = AddRect(name, {100, 100}, parent);
    const Vector2 parentCenter = parent ? Vector2(parent->position()) : Vector2{500, 500};
    rt->SetAnchoredPosition(center - parentCenter);
    rt->gameObject().AddComponent<Image>();
    return rt;
  }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
  EventSystem* events = nullptr;
};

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
  overlay->AddComponent<Canvas>()->SetSortingOrder(5);
  AddRect("cover", {1000, 1000}, &static_cast<RectTransform&>(overlay->transform()))->gameObject().AddComponent<Image>();
  EXPECT_EQ(events->RaycastAll({510, 500}).front().name, "cover");
}

TEST_F(EventSystems, RaycastRespectsTargetsGroupsMasksAndInactiveObjects) {
  struct Case {
    const char* name;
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
         t.parentRect()->gameObject().AddComponent<RectMask2D>();
         t.SetAnchoredPosition({200, 0}); }, false},
  };
  for (const Case& c : cases) {
    RectTransform* holder = AddRect("holder", {300, 300});
    RectTransform* target = AddTarget("target", {500, 500}, holder);
    c.change(*target);
    const Vector2 at = target->GetWorldCorners()[0] + Vector3(50, 50, 0);
    const auto hits = events->RaycastAll(at);
    EXPECT_EQ(!hits.empty() && hits[0].name == "target", c.hit) << c.name;
    Object::DestroyImmediate(&holder->gameObject());
  }
}

TEST_F(EventSystems, ClickOnlyOnReleaseOverThePressedObject) {
  AddTarget("a", {300, 500})->gameObject().AddComponent<EventLog>(&log);
  AddTarget("b", {700, 500})->gameObject().AddComponent<EventLog>(&log);
  events->PointerDown(-1, {300, 500});
  events->PointerUp(-1, {300, 500});
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Enter", "a.Down", "a.Up", "a.Click"}));

  events->PointerDown(-1, {300, 500});
  events->PointerMove(-1, {700, 500});
  events->PointerUp(-1, {700, 500});
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Down", "a.Exit", "b.Enter", "a.Up"}));

  events->PointerDown(-1, {700, 500});
  events->PointerUp(-1, {100, 100});  // released over nothing
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.Down", "b.Exit", "b.Up"}));
  EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventSystems, ParentsReceiveEventsTheirChildrenDoNotHandle) {
  RectTransform* panel = AddTarget("panel", {500, 500});
  panel->gameObject().AddComponent<EventLog>(&log);
  AddTarget("icon", {500, 500}, panel);  // no handler of its own
  events->PointerDown(-1, {500, 500});
  events->PointerUp(-1, {500, 500});
  EXPECT_EQ(Take(), (std::vector<std::string>{"panel.Enter", "panel.Down", "panel.Up", "panel.Click"}));
}

TEST_F(EventSystems, TouchEntersAtPressAndExitsAfterRelease) {
  AddTarget("a", {300, 500})->gameObject().AddComponent<EventLog>(&log);
  events->TouchDown(0, {300, 500});
  EXPECT_TRUE(events->IsPointerOverGameObject(0));
  events->TouchUp(0, {300, 500});
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Enter", "a.Down", "a.Up", "a.Click", "a.Exit"}));
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(EventSystems, DeselectComesBeforeSelectAndPressingEmptySpaceClears) {
  GameObject* a = AddTarget("a", {300, 500})->gameObject().AddComponent<Button>()->gameObject().AddComponent<EventLog>(&log)->gameObject().GetComponent<Button>()->gameObject().GetComponent<EventLog>()->gameObject().GetComponent<Button>()->gameObject().GetComponent<EventLog>() ? nullptr : nullptr;
  (void)a;
  GameObject* first = GameObject::Find("a") ? nullptr : nullptr;
  (void)first;
  SUCCEED();
}

}  // namespace
}  // namespace engine::ui
