/*
 * Steps the loading overlay and the message cycler through chosen frame times and checks the exact
 * alpha and text that result. The Overlay fixture wires a canvas, a group and a label by hand,
 * then lets one frame pass so that the overlay starts each test hidden and disabled. Show and Hide
 * choose a direction and a text, and the fade advances as the driver steps, so the tests read
 * alpha after a step. The cycler test needs no overlay and builds its own objects.
 */
#include <gtest/gtest.h>

#include "game/match/spine/loading_screen_behaviour.h"
#include "platform/engine/test_driver.h"
#include "platform/ui/rect_transform.h"

using namespace engine;
using zorp::LoadingMessageCycler;
using zorp::LoadingScreenBehaviour;

namespace {
struct Overlay : ::testing::Test {
  TestDriver driver;
  LoadingScreenBehaviour* overlay = nullptr;
  ui::Canvas* canvas = nullptr;
  ui::CanvasGroup* group = nullptr;
  ui::Text* label = nullptr;

  Overlay() {
    GameObject* root = GameObject::Create<ui::RectTransform>("Loading");
    canvas = root->AddComponent<ui::Canvas>();
    group = root->AddComponent<ui::CanvasGroup>();
    label = GameObject::Create<ui::RectTransform>("Text", &root->transform())->AddComponent<ui::Text>();
    overlay = root->AddComponent<LoadingScreenBehaviour>();
    overlay->canvas = Ref<ui::Canvas>(canvas);
    overlay->group = Ref<ui::CanvasGroup>(group);
    overlay->loadingMessageDisplay = Ref<ui::Text>(label);
    // Alpha moves by rate times the frame time, so a 0.25 s step changes it by 0.5 and a whole
    // fade takes 0.5 s.
    overlay->rate = 2.0f;
    group->alpha = 0.0f;
    driver.Step(0.1f);  // idles at alpha 0
  }
};
}  // namespace

TEST_F(Overlay, FadesInAtItsRateAndGoesIdleAtTheEnds) {
  EXPECT_FALSE(overlay->enabled());
  EXPECT_FALSE(canvas->enabled());
  overlay->Show("");
  EXPECT_TRUE(canvas->enabled());
  driver.Step(0.25f);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  driver.Step(0.25f);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_FALSE(overlay->enabled()) << "idle once fully shown";
  overlay->Hide("Entering Gameplay");
  // Each step takes off 0.4: from 1.0 to 0.6 to 0.2, and the last one stops at 0 instead of going
  // below it.
  driver.StepFrames(3, 0.2f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(canvas->enabled());
  EXPECT_EQ(label->text(), "Entering Gameplay");
}

TEST_F(Overlay, ShowThenHideInOneFrameFadesOutWithTheSecondText) {
  group->alpha = 0.5f;
  overlay->Show("Runner Shutting Down");
  overlay->Hide("Returning To Main Menu");
  // The later call decides both direction and text: 0.5 - 2.0 * 0.1 = 0.3, where a fade-in would
  // give 0.7.
  driver.Step(0.1f);
  EXPECT_FLOAT_EQ(group->alpha, 0.3f);
  EXPECT_EQ(label->text(), "Returning To Main Menu");
}

TEST_F(Overlay, HideWhileInvisibleEndsAtOnceAndASecondOverlayDestroysItself) {
  overlay->Hide("Returning To Main Menu");
  driver.Step(0.016f);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(overlay->enabled());
  GameObject* copy = GameObject::Create("copy");
  Ref<GameObject> ref(copy);
  copy->AddComponent<LoadingScreenBehaviour>();
  EXPECT_TRUE(ref) << "destroyed at the end of the frame, not at once";
  driver.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(LoadingScreenBehaviour::Instance->Get(), overlay);
}

TEST(LoadingMessages, CycleEachLineAtItsIntervalAndSkipEmptyPools) {
  TestDriver driver;
  GameObject* g = GameObject::Create<ui::RectTransform>("cycler");
  ui::Text* main = GameObject::Create<ui::RectTransform>("main", &g->transform())->AddComponent<ui::Text>();
  ui::Text* prefix = GameObject::Create<ui::RectTransform>("prefix", &g->transform())->AddComponent<ui::Text>();
  // The cycler is added while its object is inactive so that its lists are filled before
  // activation draws the first line.
  g->SetActive(false);
  auto* cycler = g->AddComponent<LoadingMessageCycler>();
  cycler->mainMessageDisplay = Ref<ui::Text>(main);
  cycler->quirkyMessages = {"a", "b"};
  cycler->prefixDisplay = Ref<ui::Text>(prefix);
  g->SetActive(true);
  EXPECT_FALSE(main->text().empty());
  EXPECT_TRUE(prefix->text().empty()) << "an empty pool draws nothing";
  // Clearing the text makes the next draw visible even if it picks the same line again.
  main->SetText("");
  driver.StepFrames(7, 0.25f);  // 1.75 s after the first line
  EXPECT_TRUE(main->text().empty());
  driver.Step(0.25f);  // the interval of 2 s is reached
  EXPECT_FALSE(main->text().empty());
  EXPECT_TRUE(prefix->text().empty());
}
