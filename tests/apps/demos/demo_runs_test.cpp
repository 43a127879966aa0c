// The demos' own runs, checked through the screenshots they write: the menu tour leaves no
// leftovers behind, and the window backend shows what the headless one does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/image.h"

namespace {

using engine::Color32;
using engine::render::Image;

// Runs a demo with its arguments and reads back the screenshot of its last frame.
Image RunForScreenshot(const std::string& program, const std::string& arguments, const std::string& name) {
  const std::filesystem::path shot = std::filesystem::temp_directory_path() / ("zorp-demo-run-" + name + ".png");
  std::filesystem::remove(shot);
  const std::string command = "'" + program + "' " + arguments + " --screenshot '" + shot.string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::optional<Image> image = Image::Load(shot.string());
  std::filesystem::remove(shot);
  EXPECT_TRUE(image) << "no screenshot from " << command;
  return image ? std::move(*image) : Image();
}

bool Near(Color32 a, Color32 b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Share of pixels inside the box that agree between two screenshots.
double Agreement(const Image& a, const Image& b, engine::render::PixelRect box) {
  int same = 0;
  for (int y = box.y; y < box.Bottom(); ++y)
    for (int x = box.x; x < box.Right(); ++x) same += Near(a.GetPixel(x, y), b.GetPixel(x, y));
  return static_cast<double>(same) / (box.width * box.height);
}

TEST(DemoRuns, MenuTourLeavesNothingOfTheOptionsMenuBehind) {
  const Image options = RunForScreenshot(ZORP_MENU_DEMO, "--headless --tour --frames 120", "menu-options");
  const Image back = RunForScreenshot(ZORP_MENU_DEMO, "--headless --tour --frames 400", "menu-back");
  ASSERT_FALSE(options.Empty());
  ASSERT_FALSE(back.Empty());
  const Color32 background = back.GetPixel(940, 300);
  ASSERT_EQ(options.GetPixel(940, 300), background);
  // Frame 120: the options panel and the two power-up bars are up.
  for (auto [x, y] : {std::pair{390, 360}, {690, 90}, {750, 50}, {750, 125}})
    EXPECT_NE(options.GetPixel(x, y), background) << x << "," << y << " at frame 120";
  // Frame 400: back on the main menu, the panel gone and the bars expired; nothing of them shows.
  for (auto [x, y] : {std::pair{390, 360}, {690, 90}, {750, 50}, {750, 125}, {540, 306}, {840, 62}})
    EXPECT_EQ(back.GetPixel(x, y), background) << x << "," << y << " at frame 400";
  EXPECT_NE(back.GetPixel(80, 110), background) << "the main menu's buttons show";
}

TEST(DemoRuns, UiDemoInAWindowShowsWhatTheHeadlessRunShows) {
  const Image window = RunForScreenshot(ZORP_UI_DEMO, "--window --frames 10", "ui-window");
  const Image headless = RunForScreenshot(ZORP_UI_DEMO, "--headless --frames 10", "ui-headless");
  ASSERT_FALSE(window.Empty());
  ASSERT_EQ(window.width(), headless.width());
  EXPECT_GT(Agreement(window, headless, window.Bounds()), 0.99);
}

// The render demo moves with the wall clock in a window, so only what stands still is compared:
// the masked checker (round in both: masks are exact in the window too), the pill and ball,
// the text panel and the title.
TEST(DemoRuns, RenderDemoInAWindowShowsWhatTheHeadlessRunShows) {
  const Image window = RunForScreenshot(ZORP_RENDER_DEMO, "--window --frames 30", "render-window");
  const Image headless = RunForScreenshot(ZORP_RENDER_DEMO, "--headless --frames 30", "render-headless");
  ASSERT_FALSE(window.Empty());
  ASSERT_EQ(window.width(), headless.width());
  EXPECT_GT(Agreement(window, headless, {420, 130, 120, 120}), 0.98) << "the masked checker";
  for (auto [x, y] : {std::pair{432, 140}, {450, 160}, {510, 220}, {470, 220}, {270, 188}, {210, 188}, {300, 380},
                      {268, 430}, {830, 430}, {5, 535}})
    EXPECT_TRUE(Near(window.GetPixel(x, y), headless.GetPixel(x, y))) << x << "," << y;
}

}  // namespace
