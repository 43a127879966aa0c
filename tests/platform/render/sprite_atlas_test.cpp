/*
 * Follows sprites from files and JSON definitions into atlas pages and back out by key. Folder
 * tests write their input to a temporary directory, load it and compare keys, rectangles and
 * pixels. Others hand sprite sources straight to AddAll to check packing and borders. Bad input is
 * expected to cost only the entry or file concerned, with a message in the log, so a sink is in
 * place before each load that should complain.
 */
#include "platform/render/sprite_atlas.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/base/log.h"
#include "platform/render/sprite_definitions.h"

namespace engine::render {
namespace {

class SpriteFolder : public ::testing::Test {
 protected:
  // The test's name is part of the path, so tests of this fixture do not find each other's files.
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("zorp-sprites-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(folder / "hats"); }
  void TearDown() override { std::filesystem::remove_all(folder); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // folder is loaded.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
};

TEST_F(SpriteFolder, LoadsPngsByRelativePathAndShapesFromJson) {
  Image crown(6, 4, Color32(200, 150, 0, 255));
  // The odd pixel in one corner reveals a flipped image or a wrong offset in the atlas.
  crown.SetPixel(0, 0, Color32(1, 2, 3, 255));
  ASSERT_TRUE(crown.SavePng((folder / "hats" / "crown.png").string()));
  Write("shapes.json", R"({"sprites": [
      {"key": "dot", "shape": "circle", "width": 16, "height": 16, "fill": "#00FF00FF", "pixelsPerUnit": 16},
      {"key": "panel", "shape": "roundedBox", "width": 30, "height": 10, "radius": 4, "pivot": [0, 1]}]})");
  CaptureSink log;
  const SpriteAtlas atlas = SpriteAtlas::LoadFolder(folder);
  EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
  // A PNG's key is its path below the folder, with forward slashes and no extension.
  EXPECT_EQ(atlas.Keys(), (std::vector<std::string>{"dot", "hats/crown", "panel"}));

  const SpritePtr hat = atlas.Find("hats/crown");
  ASSERT_TRUE(hat);
  EXPECT_EQ(hat->rect.width, 6);
  // Sprites share pages, so pixels are addressed from the corner of the sprite's rectangle and not
  // from that of the texture.
  EXPECT_EQ(hat->texture->image().GetPixel(hat->rect.x, hat->rect.y), Color32(1, 2, 3, 255));
  EXPECT_EQ(hat->texture->image().GetPixel(hat->rect.x + 5, hat->rect.y + 3), Color32(200, 150, 0, 255));
  const SpritePtr dot = atlas.Find("dot");
  EXPECT_EQ(dot->texture->image().GetPixel(dot->rect.x + 8, dot->rect.y + 8), Color32(0, 255, 0, 255));
  // 16 pixels at 16 pixels per unit make one world unit.
  EXPECT_EQ(dot->WorldSize(), Vector2(1, 1));
  EXPECT_EQ(atlas.Find("panel")->pivot, Vector2(0, 1));
  EXPECT_FALSE(atlas.Find("missing"));
}

TEST_F(SpriteFolder, BadFilesAndEntriesAreLoggedAndSkipped) {
  Write("broken.png", "not a png");
  Write("garbage.json", "{ nope");
  // The first five entries have one fault each, so every message can be traced to its entry. The
  // last two share a key, and the first of them is the one kept.
  Write("entries.json", R"({"sprites": [
      {"shape": "circle"},
      {"key": "blob", "shape": "blob"},
      {"key": "wide", "shape": "box", "width": "wide"},
      {"key": "tint", "shape": "box", "fill": "red"},
      {"key": "pivot", "shape": "box", "pivot": [1]},
      {"key": "good", "shape": "box", "width": 100000, "height": -5},
      {"key": "good", "shape": "circle"}]})");
  CaptureSink log;
  const SpriteAtlas atlas = SpriteAtlas::LoadFolder(folder);
  EXPECT_EQ(atlas.Keys(), std::vector<std::string>{"good"});
  // 100000 comes down to 2048 and -5 up to 1. These sizes also show that the later "good" did not
  // replace the earlier.
  EXPECT_EQ(atlas.Find("good")->rect.width, 2048) << "sizes are clamped";
  EXPECT_EQ(atlas.Find("good")->rect.height, 1);
  for (const char* fragment : {"broken.png", "garbage.json", "entry has no key", "unknown shape 'blob'",
                               "'width' is not a number", "'fill' is not a colour", "'pivot' is not [x, y]",
                               "'good' is defined twice"})
    EXPECT_TRUE(log.Contains(fragment)) << fragment;
}

TEST(SpriteAtlas, PacksWithoutOverlapAndGivesOversizedSpritesTheirOwnPage) {
  SpriteAtlas atlas(64);
  std::vector<SpriteSource> sources;
  // Widths run from 5 to 11 and heights from 3 to 7, and no two of the 30 sprites have the same
  // size, so packing has to cope with uneven rows.
  for (int i = 0; i < 30; ++i) sources.push_back({std::to_string(i) + "s", Image(5 + i % 7, 3 + i % 5, Color32(255, 255, 255, 255))});
  sources.push_back({"big", Image(100, 80, Color32(255, 255, 255, 255))});
  atlas.AddAll(std::move(sources));
  EXPECT_EQ(atlas.size(), 31u);
  const std::vector<std::string> keys = atlas.Keys();
  for (size_t i = 0; i < keys.size(); ++i) {
    const SpritePtr a = atlas.Find(keys[i]);
    EXPECT_LE(a->rect.Right(), a->texture->width());
    EXPECT_LE(a->rect.Bottom(), a->texture->height());
    for (size_t j = i + 1; j < keys.size(); ++j) {
      const SpritePtr b = atlas.Find(keys[j]);
      // Rectangles are relative to their page, so they can only collide when the texture is the
      // same.
      if (a->texture != b->texture) continue;
      EXPECT_TRUE(PixelRect::Intersect(a->rect, b->rect).Empty()) << keys[i] << " overlaps " << keys[j];
    }
  }
  // The 100 x 80 sprite exceeds the 64-pixel page size and needs a page beyond the one for the
  // small sprites.
  EXPECT_GE(atlas.pageCount(), 2u);
  EXPECT_GE(atlas.Find("big")->texture->width(), 100);
}

TEST(SpriteAtlas, MissingFolderGivesAnEmptyAtlasWithAWarning) {
  CaptureSink log;
  const SpriteAtlas atlas = SpriteAtlas::LoadFolder("/nonexistent/zorp/sprites");
  EXPECT_EQ(atlas.size(), 0u);
  EXPECT_TRUE(log.Contains("does not exist"));
}

TEST(SpriteDefinitions, BordersForSlicingAreReadAndCheckedAndReachTheAtlas) {
  CaptureSink log;
  std::vector<SpriteSource> sources = ParseSpriteDefinitions(R"({"sprites": [
      {"key": "framed", "shape": "roundedBox", "radius": 6, "border": [6, 5, 4, 3]},
      {"key": "plain", "shape": "box"},
      {"key": "clamped", "shape": "box", "border": [-3, 0, 99999, 2.5]},
      {"key": "short", "shape": "box", "border": [1, 2]},
      {"key": "words", "shape": "box", "border": ["a", 1, 1, 1]}]})", "test");
  // Two malformed borders drop their sprites and leave three. The count is taken here because the
  // list is moved into the atlas below.
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_TRUE(log.Contains("'short': 'border' is not [left, bottom, right, top]"));
  EXPECT_TRUE(log.Contains("'words': 'border' is not"));
  SpriteAtlas atlas;
  atlas.AddAll(std::move(sources));
  const SpriteBorder framed = atlas.Find("framed")->border;
  EXPECT_EQ(std::vector<int>({framed.left, framed.bottom, framed.right, framed.top}), std::vector<int>({6, 5, 4, 3}));
  EXPECT_TRUE(atlas.Find("plain")->border.None());
  const SpriteBorder clamped = atlas.Find("clamped")->border;
  // Each side is limited separately: -3 rises to 0, 99999 falls to 2048, and 2.5 loses its
  // fraction.
  EXPECT_EQ(std::vector<int>({clamped.left, clamped.bottom, clamped.right, clamped.top}), std::vector<int>({0, 0, 2048, 2}));
}

}  // namespace
}  // namespace engine::render
