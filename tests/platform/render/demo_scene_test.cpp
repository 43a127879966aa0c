// The demo scene's headless screenshot, checked at chosen points.
#include "apps/demos/render/demo_scene.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/base/log.h"
#include "platform/engine/test_driver.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "tests/platform/render/render_fixture.h"

namespace engine::render {
namespace {

class DemoScene : public ::testing::Test {
 protected:
  TestDriver driver;
  HeadlessBackend* backend = nullptr;
  zorp::demos::RenderDemo demo;

  void SetUp() override {
    auto headless = std::make_unique<HeadlessBackend>(640, 360);
    backend = headless.get();
    RenderSettings settings;
    settings.spriteFolder = std::filesystem::path(ZORP_SOURCE_DIR) / "data" / "sprites";
    CaptureSink log;
    Rendering::Install(driver.world(), std::move(headless), settings);
    demo = zorp::demos::BuildRenderDemo();
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u) << "the demo's data loads cleanly";
  }

  Color32 At(Vector3 world) const {
    const Vector3 screen = demo.camera->WorldToScreenPoint(world);
    return backend->frame().GetPixel(static_cast<int>(screen.x), 360 - 1 - static_cast<int>(screen.y));
  }
  int CountInBox(Vector3 min, Vector3 max, Color32 color) const {
    const Vector3 a = demo.camera->WorldToScreenPoint(min), b = demo.camera->WorldToScreenPoint(max);
    int count = 0;
    for (int y = 360 - static_cast<int>(b.y); y < 360 - static_cast<int>(a.y); ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x) count += backend->frame().GetPixel(x, y) == color;
    return count;
  }
};

TEST_F(DemoScene, ScreenshotShowsEveryFeature) {
  const std::string shot = (std::filesystem::temp_directory_path() / "zorp-render-demo.png").string();
  driver.StepFrames(89, 1.0f / 60.0f);
  Rendering::RequestScreenshot(driver.world(), shot);
  driver.Step(1.0f / 60.0f);  // 1.5 s in: the lamp has switched, the slider is under way

  const Color32 background(20, 23, 36, 255);
  EXPECT_EQ(At({-8.5f, -4.5f, 0}), background);
  // Sorting: the ball (order 2) lies over the pill (order 1).
  EXPECT_EQ(At({-5.0f, 1.5f, 0}), Color32(226, 60, 60, 255));
  EXPECT_EQ(At({-4.7f, 1.5f, 0}), Color32(226, 60, 60, 255));
  EXPECT_EQ(At({-3.7f, 1.5f, 0}), Color32(60, 200, 90, 255));
  // Mask: the checker shows inside the round window only.
  EXPECT_EQ(At({-0.5f, 2.0f, 0}), Color32(240, 240, 240, 255));
  EXPECT_EQ(At({0.5f, 2.0f, 0}), Color32(40, 40, 60, 255));
  EXPECT_EQ(At({1.6f, 3.1f, 0}), background) << "inside the checker, outside the window";
  EXPECT_EQ(At({-1.6f, -0.1f, 0}), background);
  // The ring's band is an outline: yellow edge, empty middle (sparks aside).
  EXPECT_EQ(At({5.69f, 1.5f, 0}), Color32(242, 194, 48, 255));
  // World text on the panel and the canvas camera's label.
  EXPECT_GT(CountInBox({-3.5f, -3.4f, 0}, {3.5f, -2.6f, 0}, Color32(255, 255, 255, 255)), 300);
  EXPECT_GT(CountInBox({-8.9f, 4.0f, 0}, {-6.0f, 4.9f, 0}, Color32(153, 204, 255, 255)), 50);
  // The animator changed state and tinted the lamp.
  EXPECT_EQ(demo.lampAnimator->currentStateName(), "On");
  EXPECT_EQ(At({6.5f, -3.0f, 0}), Color32(255, 217, 51, 255));
  // The tween moved the slider, and the slider is drawn where it now is.
  const Vector3 slider = demo.slider->transform().position();
  EXPECT_GT(slider.x, -5.0f);
  EXPECT_LT(slider.x, 6.0f);
  EXPECT_EQ(At(slider), Color32(89, 166, 255, 255));

  // The screenshot file holds exactly this frame.
  const std::optional<Image> written = Image::Load(shot);
  std::filesystem::remove(shot);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->pixels(), backend->frame().pixels());
}

TEST_F(DemoScene, LampIsOffBeforeItsSwitchTime) {
  driver.StepFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(demo.lampAnimator->currentStateName(), "Off");
  EXPECT_EQ(At({6.5f, -3.0f, 0}), Color32(102, 102, 102, 255));
}

}  // namespace
}  // namespace engine::render
