/*
 * Checks which list entries a scroll controller marks as visible, and when it scrolls toward a
 * hidden selection. Each test builds a UiWorld first, then a ScrollRig under its canvas, and hands
 * entries to the controller through RefreshElements. Results are read from the flag stored in
 * Entry, or from the controller and the scroll position after the driver has stepped frames.
 */
#include "toolkit/interface/ui/ui_scroll_rect_controller.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "tests/toolkit/interface/ui/ui_test_support.h"

namespace orvan {
namespace {

using engine::Vector2;
using engine::ui::RectTransform;
using testing::UiWorld;

// Keeps the last value passed to SetIsVisible. It starts false, so a true reading means that the
// controller wrote it.
class Entry : public engine::Component, public IScrollRectElement {
 public:
  RectTransform* elementRectTransform() const override { return dynamic_cast<RectTransform*>(&transform()); }
  bool IsVisible() const override { return visible_; }
  void SetIsVisible(bool visible) override { visible_ = visible; }

 private:
  bool visible_ = false;
};

// The cast is unchecked: `g` must have been created with a RectTransform.
RectTransform& Rect(engine::GameObject* g) { return static_cast<RectTransform&>(g->transform()); }

// A 200 x 200 view (centred at the screen's middle) over a content rectangle of the given height.
struct ScrollRig {
  // Authored() returns an inactive view, so scroll rectangle, content and controller are linked
  // before SetActive(true) wakes them.
  ScrollRig(UiWorld& ui, float contentHeight) {
    view = ui.Authored("view", nullptr, {200, 200});
    scroll = view->AddComponent<engine::ui::ScrollRect>();
    controller = view->AddComponent<UIScrollRectController>();
    controller->_scrollRect = scroll;
    content = engine::GameObject::Create<RectTransform>("content", &view->transform());
    // Pivot and anchors sit on the view's top edge, so the content hangs down from there. The
    // anchors span the full width, hence a width delta of 0; vertically they coincide, so the
    // delta is the height itself.
    Rect(content).SetPivot({0.5f, 1.0f});
    Rect(content).SetAnchors({0, 1}, {1, 1});
    Rect(content).SetSizeDelta({0, contentHeight});
    scroll->content = &Rect(content);
    scroll->horizontal = false;
    view->SetActive(true);
  }
  Entry* AddEntry(Vector2 size, Vector2 centreInView) {
    engine::GameObject* g = engine::GameObject::Create<RectTransform>("entry", &content->transform());
    Rect(g).SetSizeDelta(size);
    // A world position, so the entry lands where asked whatever the content's pivot and current
    // scroll offset are.
    Rect(g).SetPosition(view->transform().position() + engine::Vector3(centreInView.x, centreInView.y, 0));
    return g->AddComponent<Entry>();
  }
  engine::GameObject* view;
  engine::GameObject* content;
  engine::ui::ScrollRect* scroll;
  UIScrollRectController* controller;
};

TEST(UIScrollRectControllerTest, VisibleOnlyWithAllFourCornersInsideMaxExclusive) {
  struct Case {
    const char* name;
    Vector2 centre;
    bool visible;
  };
  const std::vector<Case> cases = {
      {"well inside", {0, 0}, true},
      {"touching the lower-left edges", {-50, -50}, true},  // corners at exactly -100
      {"corner on the upper edge", {0, 50}, false},         // top at exactly +100
      {"corner on the right edge", {50, 0}, false},
      {"half outside", {0, 120}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UiWorld ui;
    ScrollRig rig(ui, 1000);
    Entry* entry = rig.AddEntry({100, 100}, c.centre);
    rig.controller->RefreshElements({entry});
    EXPECT_EQ(entry->IsVisible(), c.visible);
  }
}

TEST(UIScrollRectControllerTest, EasesTowardAHiddenSelectionButNotAfterADrag) {
  UiWorld ui;
  engine::ui::EventSystem* events = ui.AddEventSystem();
  ScrollRig rig(ui, 1000);
  rig.controller->updateScrollPositionForSelection = true;
  ui.driver.Step();
  // Scrolled to the top before the entries are placed: they are children of the content, and a
  // later scroll would carry them away from these positions.
  rig.scroll->SetVerticalNormalizedPosition(1.0f);
  Entry* top = rig.AddEntry({100, 50}, {0, 50});
  Entry* far = rig.AddEntry({100, 50}, {0, -600});
  far->gameObject().AddComponent<engine::ui::Button>();
  top->gameObject().AddComponent<engine::ui::Button>();
  rig.controller->RefreshElements({top, far});
  ASSERT_FALSE(far->IsVisible());

  // The far entry spans -625 to -575, below the view's lower edge at -100. Position 1 is the top,
  // so easing down to it lowers the value.
  events->SetSelectedGameObject(&far->gameObject());
  ui.driver.Step();
  EXPECT_TRUE(rig.controller->hasTarget());
  const float afterOne = rig.scroll->verticalNormalizedPosition();
  EXPECT_LT(afterOne, 1.0f);

  engine::ui::PointerEventData drag;
  rig.controller->OnBeginDrag(drag);
  rig.controller->OnEndDrag(drag);
  const float held = rig.scroll->verticalNormalizedPosition();
  ui.driver.StepFrames(5);
  EXPECT_FLOAT_EQ(rig.scroll->verticalNormalizedPosition(), held);  // same selection after a drag

  events->SetSelectedGameObject(&top->gameObject());
  ui.driver.StepFrames(2);
  EXPECT_FALSE(rig.controller->userInteracting());
}

// Content no taller than its viewport has nothing to scroll: no target, no movement.
TEST(UIScrollRectControllerTest, DoesNotScrollWhenTheContentFits) {
  // The scroll range is content height minus view height: 200 - 200 = 0 and 150 - 200 = -50, so
  // neither height gives a usable position.
  for (float height : {200.0f, 150.0f}) {
    SCOPED_TRACE(height);
    UiWorld ui;
    engine::ui::EventSystem* events = ui.AddEventSystem();
    ScrollRig rig(ui, height);
    rig.controller->updateScrollPositionForSelection = true;
    Entry* entry = rig.AddEntry({100, 50}, {0, -300});  // outside the view
    entry->gameObject().AddComponent<engine::ui::Button>();
    rig.controller->RefreshElements({entry});
    EXPECT_FALSE(rig.controller->VerticalPositionOf(*entry->elementRectTransform()).has_value());
    const float before = rig.scroll->verticalNormalizedPosition();
    events->SetSelectedGameObject(&entry->gameObject());
    ui.driver.StepFrames(3);
    EXPECT_FALSE(rig.controller->hasTarget());
    EXPECT_EQ(rig.scroll->verticalNormalizedPosition(), before);
  }
}

}  // namespace
}  // namespace orvan
