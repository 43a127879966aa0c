/*
 * Loads sorting layer names from JSON or sets them directly, checking the resulting order and that
 * bad input leaves the earlier list alone.
 */
#include "platform/render/sorting_layers.h"

#include <gtest/gtest.h>

#include "platform/engine/base/log.h"

namespace engine::render {
namespace {

TEST(SortingLayers, LoadsNamesAndKeepsDefault) {
  SortingLayers layers;
  // The repeated "Back" and the empty name are dropped, and the rest keep their order.
  ASSERT_TRUE(layers.LoadJson(R"({"sortingLayers": ["Back", "Default", "Front", "Back", ""]})", "layers.json"));
  EXPECT_EQ(layers.names(), (std::vector<std::string>{"Back", "Default", "Front"}));
  EXPECT_EQ(layers.IndexOf("Front"), 2);
  EXPECT_EQ(layers.IndexOf("Missing"), 1) << "unknown names sort as Default";
  // Replaces the whole list; Default, being absent, is put in front.
  layers.Set({"UI"});
  EXPECT_EQ(layers.names(), (std::vector<std::string>{"Default", "UI"}));
}

TEST(SortingLayers, BadDataIsRefusedAndChangesNothing) {
  SortingLayers layers;
  layers.Set({"Back", "Default"});
  CaptureSink log;
  // One wrong element refuses the whole list, even with a valid "A" before it. Each text logs one
  // warning.
  for (const char* text : {"", "[]", R"({"sortingLayers": "Back"})", R"({"sortingLayers": ["A", 3]})", "{\"sortingLayers\": ["})
    EXPECT_FALSE(layers.LoadJson(text, "bad.json")) << text;
  EXPECT_EQ(layers.names(), (std::vector<std::string>{"Back", "Default"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 5u);
}

}  // namespace
}  // namespace engine::render
