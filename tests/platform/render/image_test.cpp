#include "platform/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/base/log.h"

namespace engine::render {
namespace {

TEST(Image, PngRoundTripKeepsEveryPixelAndAlpha) {
  Image image(3, 2, Color32(10, 20, 30, 255));
  image.SetPixel(2, 1, Color32(250, 0, 128, 77));
  const std::string path = (std::filesystem::temp_directory_path() / "zorp-image-roundtrip.png").string();
  ASSERT_TRUE(image.SavePng(path));
  const std::optional<Image> loaded = Image::Load(path);
  std::filesystem::remove(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->pixels(), image.pixels());
}

TEST(Image, MissingFilesAndUnwritablePathsFailWithAMessage) {
  CaptureSink log;
  EXPECT_FALSE(Image::Load("/nonexistent/zorp.png"));
  EXPECT_TRUE(log.Contains("Cannot read image '/nonexistent/zorp.png'"));
  EXPECT_FALSE(Image(2, 2).SavePng("/nonexistent/dir/out.png"));
  EXPECT_FALSE(Image().SavePng("/tmp/zorp-empty.png"));
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(Image, OutOfRangeAccessIsHarmless) {
  Image image(2, 2, Color32(1, 1, 1, 255));
  image.SetPixel(-1, 5, Color32(9, 9, 9, 9));
  EXPECT_EQ(image.GetPixel(7, 0), Color32(0, 0, 0, 0));
  Image big(4, 4, Color32(5, 5, 5, 255));
  image.CopyFrom(big, 1, 1);  // clipped to the 2x2 target
  EXPECT_EQ(image.GetPixel(0, 0), Color32(1, 1, 1, 255));
  EXPECT_EQ(image.GetPixel(1, 1), Color32(5, 5, 5, 255));
}

}  // namespace
}  // namespace engine::render
