// What a headless run that nobody watches draws, and the pointer's lock state.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/render/cursor.h"
#include "render_fixture.h"

namespace engine::render::testing {
namespace {

using HeadlessFrames = RenderFixture;

// Without drawing every frame nothing is rasterised, until a screenshot asks for that frame.
TEST_F(HeadlessFrames, AreRasterisedOnlyForAScreenshotWhenNotDrawingEveryFrame) {
  backend->SetDrawsEveryFrame(false);
  AddSprite("block", Color32{200, 0, 0, 255}, {0, 0, 0});
  const Color32 blank = Pixel(100, 50);
  EXPECT_EQ(PixelAfterFrame(100, 50), blank);
  EXPECT_EQ(Pixel(0, 0), blank);  // not even the camera's clear
  EXPECT_FALSE(Rendering::DrawsThisFrame(driver.world()));

  const auto file = std::filesystem::temp_directory_path() / ("zorp-headless-frame-" + std::to_string(getpid()) + ".png");
  Rendering::RequestScreenshot(driver.world(), file.string());
  EXPECT_TRUE(Rendering::DrawsThisFrame(driver.world()));
  EXPECT_EQ(PixelAfterFrame(100, 50), (Color32{200, 0, 0, 255}));
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
  EXPECT_FALSE(Rendering::DrawsThisFrame(driver.world()));
}

// Each world keeps its own lock state; a headless backend takes it without complaint.
TEST_F(HeadlessFrames, TheCursorLockStateBelongsToItsWorld) {
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
  for (CursorLockMode mode : {CursorLockMode::Locked, CursorLockMode::Confined, CursorLockMode::None}) {
    Cursor::SetLockState(mode);
    EXPECT_EQ(Cursor::lockState(), mode);
  }
  Cursor::SetLockState(CursorLockMode::Locked);
  TestDriver other;  // no rendering installed
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
  Cursor::SetLockState(CursorLockMode::Confined);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Confined);
  {
    World::Scope scope(driver.world());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  }
}

}  // namespace
}  // namespace engine::render::testing
