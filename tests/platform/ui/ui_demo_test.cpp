// The UI demo driven headless by injected pointer, navigation and text events, and its
// screenshot checked at chosen pixels.
#include "apps/demos/ui/ui_demo_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/base/log.h"
#include "platform/engine/test_driver.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "platform/ui/rect_transform.h"

namespace zorp::demos {
namespace {

using namespace engine;

class UiDemoScene : public ::testing::Test {
 protected:
  void SetUp() override {
    auto headless = std::make_unique<render::HeadlessBackend>(960, 540);
    backend = headless.get();
    render::RenderSettings settings;
    settings.spriteFolder = std::filesystem::path(ZORP_SOURCE_DIR) / "data" / "sprites";
    render::Rendering::Install(driver.world(), std::move(headless), settings);
    CaptureSink log;
    demo = BuildUiDemo();
    driver.StepFrames(2);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
  }

  // Screen points from the top-left, as the scene is laid out; events take the bottom-left.
  static Vector2 At(float x, float yDown) { return {x, 540.0f - yDown}; }
  void Click(Vector2 p) {
    demo.events->PointerDown(-1, p);
    demo.events->PointerUp(-1, p);
  }
  Color32 Pixel(int x, int yDown) const { return backend->frame().GetPixel(x, yDown); }
  static void ExpectNear(Color32 actual, Color expected, const char* what) {
    const Color32 e(expected);
    EXPECT_LE(std::abs(actual.r - e.r) + std::abs(actual.g - e.g) + std::abs(actual.b - e.b), 6)
        << what << ": " << int(actual.r) << "," << int(actual.g) << "," << int(actual.b);
  }

  TestDriver driver;
  render::HeadlessBackend* backend = nullptr;
  UiDemo demo;
};

TEST_F(UiDemoScene, NavigationAndPointerDriveTheMenu) {
  EXPECT_EQ(demo.events->currentSelectedGameObject(), &demo.buttons[0]->gameObject());
  demo.events->Move(ui::MoveDirection::Down);
  EXPECT_EQ(demo.events->currentSelectedGameObject(), &demo.buttons[1]->gameObject());
  demo.events->Submit();
  EXPECT_EQ(demo.status->text(), "Options pressed");
  Click(At(160, 244));
  EXPECT_EQ(demo.status->text(), "Quit pressed");
  // Right from the menu reaches the settings column.
  demo.events->Move(ui::MoveDirection::Right);
  EXPECT_NE(demo.events->currentSelectedGameObject(), &demo.buttons[2]->gameObject());

  Click(At(440, 112));
  EXPECT_FALSE(demo.toggle->isOn());
  Click(At(500, 165));  // three quarters along the slider
  EXPECT_FLOAT_EQ(demo.slider->value(), 8);
  Click(At(440, 220));
  ASSERT_TRUE(demo.dropdown->isExpanded());
  Click(At(440, 240 + 30 + 15));  // the second option
  EXPECT_EQ(demo.dropdown->value(), 1);

  Click(At(440, 280));
  ASSERT_TRUE(demo.field->isFocused());
  demo.events->TextInput("Ana <b>");
  demo.events->KeyDown(ui::EditKey::Return);
  EXPECT_EQ(demo.field->text(), "Ana <b>");

  demo.events->Scroll(At(760, 280), {0, -3});
  EXPECT_LT(demo.list->verticalNormalizedPosition(), 1.0f);
}

TEST_F(UiDemoScene, ScreenshotShowsTheControlsAndTheirStates) {
  Click(At(440, 112));  // sound off: the check mark goes; the toggle is now selected
  const std::string shot = (std::filesystem::temp_directory_path() / "zorp-ui-demo.png").string();
  render::Rendering::RequestScreenshot(driver.world(), shot);
  driver.Step();
  EXPECT_TRUE(std::filesystem::exists(shot));

  ExpectNear(Pixel(5, 5), kDemoBackground, "background");
  ExpectNear(Pixel(60, 164), kDemoButton, "Options button");
  ExpectNear(Pixel(60, 100), kDemoButton, "Play, no longer selected");
  ExpectNear(Pixel(330, 160), kDemoAccent, "slider fill at half");
  ExpectNear(Pixel(540, 160), Color(0.3f, 0.3f, 0.35f, 1.0f), "slider track");
  ExpectNear(Pixel(340, 110), Color::Lerp(Color(0.3f, 0.3f, 0.35f, 1.0f), kDemoAccent, 0.5f),
             "check mark hidden, toggle selected");
  ExpectNear(Pixel(610, 100), Color(0.3f, 0.6f, 0.4f, 1.0f), "first list entry");
  // The list is clipped by its viewport: below it is background.
  ExpectNear(Pixel(700, 475), kDemoBackground, "under the list");
}

TEST_F(UiDemoScene, LargerWindowScalesTheCanvas) {
  backend->Resize(1920, 1080);
  driver.StepFrames(2);
  EXPECT_FLOAT_EQ(demo.canvas->scaleFactor(), 2.0f);
  ExpectNear(Pixel(120, 328), kDemoButton, "Options button at twice the size");
  // Pointer events follow: the Quit button's centre doubled.
  Click({320, 1080 - 488});
  EXPECT_EQ(demo.status->text(), "Quit pressed");
}

TEST_F(UiDemoScene, WorldSpaceCanvasIsDrawnAndHitThroughItsCamera) {
  GameObject* cameraObject = GameObject::Create("Board Camera");
  cameraObject->transform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<render::Camera>();
  camera->backgroundColor = Color::Black();
  GameObject* board = GameObject::Create<ui::RectTransform>("Board");
  ui::Canvas* canvas = board->AddComponent<ui::Canvas>();
  canvas->SetRenderMode(ui::RenderMode::WorldSpace);
  canvas->SetSortingOrder(-1);  // under the demo's screen canvas
  canvas->worldCamera = Ref<render::Camera>(camera);
  // Placed after the switch: as a screen canvas it had spanned the screen.
  auto& rect = static_cast<ui::RectTransform&>(board->transform());
  rect.SetLocalScale({1, 1, 1});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta({2, 2});
  board->AddComponent<ui::Image>()->color = Color::Red();
  demo.canvas->SetEnabled(false);  // out of the way
  driver.StepFrames(2);
  ExpectNear(Pixel(480, 270), Color::Red(), "board at the centre");
  ExpectNear(Pixel(480, 100), Color::Black(), "camera background around it");
  const auto hits = demo.events->RaycastAll({480, 270});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().name, "Board");
}

}  // namespace
}  // namespace zorp::demos
