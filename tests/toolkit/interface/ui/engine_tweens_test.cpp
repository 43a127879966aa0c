// The UI reactions on the engine's own tweening library (the default backend).
#include <gtest/gtest.h>

#include "tests/toolkit/interface/ui/ui_test_support.h"
#include "toolkit/interface/ui/interaction_elements.h"
#include "toolkit/interface/ui/orvan_ui_base.h"
#include "toolkit/interface/ui/panel_elements.h"
#include "toolkit/interface/ui/ui_tweens.h"

namespace orvan {
namespace {

using engine::Vector3;
using testing::UiWorld;

TEST(EngineTweenBackendTest, ClickTweenReturnsToDefaultAndACancelledOneNeverCompletes) {
  UiWorld ui;
  UITweens::SetBackend(nullptr);  // back to the engine's tweens
  // The object stays inactive until its components and fields are in place, so the reaction wakes
  // with these settings.
  engine::GameObject* g = ui.Authored("element");
  g->AddComponent<ElementProperties>();
  auto* reaction = g->AddComponent<InteractionElementScale>();
  // At 60 frames a second this is 30 frames: 15 lie half-way, and 15 + 20 = 35 are past the end.
  reaction->tweenSeconds = 0.5f;
  reaction->scale.tweenDefault = true;
  reaction->scale.tweenClick = true;
  reaction->scale.valueClick = {2, 2, 2};
  reaction->scale.tweenOnHover = true;
  reaction->scale.valueOnHover = {1.5f, 1.5f, 1.5f};
  g->SetActive(true);

  reaction->InteractionCall(UIInteractions::Click);
  ui.driver.StepFrames(15);  // half-way
  EXPECT_GT(g->transform().localScale().x, 1.2f);
  ui.driver.StepFrames(20);
  EXPECT_EQ(g->transform().localScale(), Vector3::One());  // the completion snaps back

  reaction->InteractionCall(UIInteractions::Click);
  ui.driver.StepFrames(10);
  // The click tween has run 10 of its 30 frames here. The 40 frames that follow outlast both its
  // remaining 20 and a full hover tween, so a completion that still ran would have pulled the
  // scale back to 1.
  reaction->InteractionCall(UIInteractions::OnPointerEnter);  // cancels the click tween
  ui.driver.StepFrames(40);
  EXPECT_EQ(g->transform().localScale(), Vector3(1.5f, 1.5f, 1.5f));  // no snap to default
}

TEST(EngineTweenBackendTest, PanelHideTweenSwitchesTheObjectOffWhenItEnds) {
  UiWorld ui;
  UITweens::SetBackend(nullptr);
  engine::GameObject* g = ui.Authored("panel");
  g->AddComponent<ElementProperties>();
  g->AddComponent<engine::ui::CanvasGroup>();
  auto* alpha = g->AddComponent<PanelElementAlpha>();
  // A quarter of a second is 15 frames, so the panel is still on after 5 and off after 20.
  alpha->tweenSeconds = 0.25f;
  alpha->useUnscaledTime = true;
  auto* panel = g->AddComponent<OrvanUIPanel>();
  g->SetActive(true);
  // With scaled time the tween would stand still at zero, its completion would not come and the
  // panel would stay on.
  ui.driver.world().time().SetTimeScale(0.0f);  // a paused game: unscaled tweens still run
  panel->SetShowPanel(false);
  ui.driver.StepFrames(5);
  EXPECT_TRUE(g->activeSelf());
  ui.driver.StepFrames(15);
  EXPECT_FALSE(g->activeSelf());
  EXPECT_FLOAT_EQ(g->GetComponent<engine::ui::CanvasGroup>()->alpha, 0.0f);
}

}  // namespace
}  // namespace orvan
