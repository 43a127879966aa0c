/*
 * Checks how images reach disk and come back, and what loading refuses. Pixels are saved as PNG
 * and compared after loading, then failure paths and coordinates outside the image are tried. The
 * last two tests write hand-built headers that declare enormous sizes with little or no pixel data
 * behind them, so that a refusal can only rest on the declared size. CaptureSink collects the log
 * in between, because the reason for a refusal shows only in its message.
 */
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
  // One half-transparent pixel among opaque ones: losing alpha, or scaling colour by it, would
  // change these four numbers.
  image.SetPixel(2, 1, Color32(250, 0, 128, 77));
  const std::string path = (std::filesystem::temp_directory_path() / "zorp-image-roundtrip.png").string();
  ASSERT_TRUE(image.SavePng(path));
  const std::optional<Image> loaded = Image::Load(path);
  // Removed before the assertion, so a failed load leaves no file behind.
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
  // Three calls fail but exactly two errors are expected, so one of the failures adds no error
  // line.
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST(Image, OutOfRangeAccessIsHarmless) {
  Image image(2, 2, Color32(1, 1, 1, 255));
  image.SetPixel(-1, 5, Color32(9, 9, 9, 9));
  EXPECT_EQ(image.GetPixel(7, 0), Color32(0, 0, 0, 0));
  Image big(4, 4, Color32(5, 5, 5, 255));
  // The 4x4 source placed at (1, 1) would reach (4, 4); only its first pixel lands inside the
  // target, which is why (0, 0) keeps its old colour.
  image.CopyFrom(big, 1, 1);  // clipped to the 2x2 target
  EXPECT_EQ(image.GetPixel(0, 0), Color32(1, 1, 1, 255));
  EXPECT_EQ(image.GetPixel(1, 1), Color32(5, 5, 5, 255));
}

// A PNG that declares a huge size (its pixel data cut short) is refused from its header,
// before the decoder allocates anything for it.
TEST(Image, HugeDeclaredSizesAreRefusedBeforeDecoding) {
  // PNG stores numbers with the highest byte first: 30000 is 0x7530 and becomes 00 00 75 30.
  auto bigEndian = [](std::uint32_t v) {
    return std::array<char, 4>{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                               static_cast<char>(v)};
  };
  const std::string path = (std::filesystem::temp_directory_path() / "zorp-image-huge.png").string();
  // 100000 x 1 has far fewer pixels than 5000 x 5000, so a check on area alone could miss it. The
  // last pair multiplied in 32 bits wraps round to 1.
  for (auto [width, height] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
           {30000, 30000}, {16000, 16000}, {5000, 5000}, {100000, 1}, {0xFFFFFFFF, 0xFFFFFFFF}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    {
      // The enclosing block closes the file, which flushes it before Load reads it.
      std::ofstream file(path, std::ios::binary);
      file.write("\x89PNG\r\n\x1a\n", 8);
      // The chunk length, 13, covers the two 4-byte sizes and the 5 bytes after them. Lengths are
      // passed explicitly because the literals contain zero bytes.
      file.write("\0\0\0\x0dIHDR", 8);
      file.write(bigEndian(width).data(), 4);
      file.write(bigEndian(height).data(), 4);
      file.write("\x08\x06\0\0\0", 5);  // 8-bit RGBA
      file.write("\0\0\0\0", 4);         // the CRC, unchecked: nothing gets that far
    }
    // A new sink for each size, so an earlier message cannot satisfy this check.
    CaptureSink log;
    EXPECT_FALSE(Image::Load(path));
    EXPECT_TRUE(log.Contains("is too large")) << "refused from its header";
  }
  std::filesystem::remove(path);
}

// Other formats the decoder knows declare a huge size too, also under a ".png" name: each is
// refused from its own header, before the decoder allocates gigabytes for it.
TEST(Image, HugeSizesInEveryFormatAreRefusedBeforeDecoding) {
  auto little16 = [](std::uint32_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; };
  // Low half first: 30000 becomes 30 75 00 00.
  auto little32 = [&](std::uint32_t v) { return little16(v) + little16(v >> 16); };
  auto big16 = [](std::uint32_t v) { return std::string{static_cast<char>(v >> 8), static_cast<char>(v)}; };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The negative BMP height marks rows stored top to bottom and must count as 30000. The two GIFs
  // put the huge size in different places, once in the screen and once in a frame on a 1 x 1
  // screen, so both have to be checked.
  const std::vector<Case> cases = {
      {"bmp", "BM" + little32(54 + 16) + little32(0) + little32(54) + little32(40) + little32(30000) + little32(30000) +
                  little16(1) + little16(32) + std::string(24, '\0') + std::string(16, '\x7f')},
      {"bmp with rows running down", "BM" + little32(0) + little32(0) + little32(54) + little32(40) + little32(30000) +
                                         little32(static_cast<std::uint32_t>(-30000)) + little16(1) + little16(24) +
                                         std::string(24, '\0')},
      {"gif screen", "GIF89a" + little16(30000) + little16(30000) + std::string("\0\0\0", 3) + "\x2c" +
                         little32(0) + little16(1) + little16(1) + std::string("\0\x02\x02\x44\x01\0\x3b", 7)},
      {"gif frame beyond a small screen", "GIF89a" + little16(1) + little16(1) + std::string("\0\0\0", 3) +
                                              "\x21\xf9\x04" + std::string(4, '\0') + std::string(1, '\0') + "\x2c" +
                                              little32(0) + little16(30000) + little16(30000) +
                                              std::string("\0\x02\x02\x44\x01\0\x3b", 7)},
      {"jpeg", std::string("\xff\xd8\xff\xe0", 4) + big16(16) + "JFIF" + std::string(10, '\0') +
                   std::string("\xff\xc0", 2) + big16(17) + "\x08" + big16(30000) + big16(30000) + "\x03" +
                   std::string(9, '\x11')},
  };
  const std::string path = (std::filesystem::temp_directory_path() / "zorp-image-huge-any.png").string();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::ofstream file(path, std::ios::binary);
      file.write(c.bytes.data(), static_cast<std::streamsize>(c.bytes.size()));
    }
    CaptureSink log;
    EXPECT_FALSE(Image::Load(path));
    EXPECT_TRUE(log.Contains("is too large (30000 x 30000)")) << "refused from its header";
  }
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace engine::render
