// The motion demo's headless screenshot, checked at chosen points.
#include "apps/demos/motion/demo_scene.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/engine/base/log.h"
#include "platform/engine/test_driver.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"

namespace zorp::demos {
namespace {

using engine::Color32;
using engine::Vector3;

constexpr int kWidth = 960;
constexpr int kHeight = 540;

class MotionDemoTest : public ::testing::Test {
 protected:
  engine::TestDriver driver;
  engine::render::HeadlessBackend* backend = nullptr;
  MotionDemo demo;

  void SetUp() override {
    auto headless = std::make_unique<engine::render::HeadlessBackend>(kWidth, kHeight);
    backend = headless.get();
    engine::render::RenderSettings settings;
    settings.spriteFolder = std::filesystem::path(ZORP_SOURCE_DIR) / "data" / "sprites";
    engine::CaptureSink log;
    engine::render::Rendering::Install(driver.world(), std::move(headless), settings);
    demo = BuildMotionDemo(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u)
        << "the demo's data loads cleanly";
  }

  Color32 At(Vector3 world) const {
    const Vector3 screen = demo.camera->WorldToScreenPoint(world);
    return backend->frame().GetPixel(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
  }
  static bool Near(Color32 a, Color32 b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
  }
};

TEST_F(MotionDemoTest, ScreenshotShowsEveryFeature) {
  engine::CaptureSink quiet;  // the clickable logs its press
  const std::string shot = (std::filesystem::temp_directory_path() / "zorp-motion-demo.png").string();
  driver.StepFrames(169, 1.0f / 60.0f);
  engine::render::Rendering::RequestScreenshot(driver.world(), shot);
  driver.Step(1.0f / 60.0f);  // 2.83 s in

  const Color32 background(20, 23, 36, 255);
  EXPECT_EQ(At({0.0f, 0.0f, 0}), background);
  // The camera switched to "Wide" and the blend is over: the view is the wide camera's.
  EXPECT_EQ(demo.cameras->debug_cameraID, "Wide");
  EXPECT_EQ(demo.cameraLabel->text(), "camera: Wide (blended)");
  EXPECT_FLOAT_EQ(demo.camera->orthographicSize, 5.0f);
  // The movers are drawn where they are.
  EXPECT_TRUE(Near(At(demo.arc->transform().position()), Color32(226, 60, 60)));
  EXPECT_TRUE(Near(At(demo.spline->transform().position()), Color32(102, 178, 255)));
  // The scripted click turned the box green.
  EXPECT_EQ(demo.clickable->clicks, 2);
  EXPECT_TRUE(Near(At({-0.5f, 2.5f, 0}), Color32(kClickDone)));
  // The meter is nearly full: its smoothed fill reaches most of the way along the bar.
  EXPECT_NEAR(demo.meter->scaledVal(), 0.94f, 0.02f);
  EXPECT_TRUE(Near(At({2.7f, 2.5f, 0}), Color32(kMeterFill)));
  EXPECT_TRUE(Near(At({4.8f, 2.5f, 0}), Color32(kMeterFill)));
  EXPECT_FALSE(Near(At({5.45f, 2.5f, 0}), Color32(kMeterFill)));
  // The puck is inside the hit box, which shows its hit colour around it.
  EXPECT_TRUE(demo.hitbox->isColliding());
  EXPECT_TRUE(Near(At({-6.2f, -3.2f, 0}), Color32(kZoneHit)));
  EXPECT_TRUE(Near(At({-4.8f, -3.2f, 0}), Color32(kZoneHit)));
  // The flickering light tints the lamp below full white.
  const Color32 lamp = At({0.5f, -2.5f, 0});
  EXPECT_LT(lamp.b, 200);
  EXPECT_GT(lamp.r, 60);

  const std::optional<engine::render::Image> written = engine::render::Image::Load(shot);
  std::filesystem::remove(shot);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->pixels(), backend->frame().pixels());
}

TEST_F(MotionDemoTest, BeforeTheSwitchThePlayerCameraIsLive) {
  driver.StepFrames(20, 1.0f / 60.0f);
  EXPECT_EQ(demo.cameras->debug_cameraID, "Player");
  EXPECT_FLOAT_EQ(demo.camera->orthographicSize, 4.6f);
  EXPECT_TRUE(Near(At({-0.5f, 2.5f, 0}), Color32(kClickIdle)));
  EXPECT_FALSE(demo.hitbox->isColliding());
  EXPECT_TRUE(Near(At({-5.5f, -2.5f, 0}), Color32(kZoneIdle)));
}

}  // namespace
}  // namespace zorp::demos
