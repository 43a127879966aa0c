#include "platform/render/image.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>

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

// A PNG that declares a huge size (its pixel data cut short) is refused from its header,
// before the decoder allocates anything for it.
TEST(Image, HugeDeclaredSizesAreRefusedBeforeDecoding) {
  auto bigEndian = [](std::uint32_t v) {
    return std::array<char, 4>{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                               static_cast<char>(v)};
  };
  const std::string path = (std::filesystem::temp_directory_path() / "zorp-image-huge.png").string();
  for (auto [width, height] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
           {30000, 30000}, {16000, 16000}, {5000, 5000}, {100000, 1}, {0xFFFFFFFF, 0xFFFFFFFF}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    {
      std::ofstream file(path, std::ios::binary);
      file.write("\x89PNG\r\n\x1a\n", 8);
      file.write("\0\0\0\x0dIHDR", 8);
      file.write(bigEndian(width).data(), 4);
      file.write(bigEndian(height).data(), 4);
      file.write("\x08\x06\0\0\0", 5);  // 8-bit RGBA
      file.write("\0\0\0\0", 4);         // the CRC, unchecked: nothing gets that far
    }
    CaptureSink log;
    EXPECT_FALSE(Image::Load(path));
    EXPECT_TRUE(log.Contains("is too large")) << "refused from its header";
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine::render
