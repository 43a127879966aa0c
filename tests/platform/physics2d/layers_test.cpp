/*
 * Checks the table that maps layer names to indices and bit masks: the shipped file must load,
 * unknown lookups must give neutral results, and a refused load must leave the earlier names in
 * place.
 */
#include "platform/physics2d/layers.h"

#include <gtest/gtest.h>

namespace engine::physics {
namespace {

TEST(LayerTable, ShippedFileNamesTheLayersScenesUse) {
  LayerTable table;
  std::string error;
  ASSERT_TRUE(table.LoadFile(std::string(ZORP_SOURCE_DIR) + "/data/physics/layers.json", &error)) << error;
  EXPECT_EQ(table.NameToLayer("Default"), 0);
  EXPECT_GE(table.NameToLayer("Wall"), 0);
  EXPECT_GE(table.NameToLayer("UI"), 0);
  EXPECT_EQ(table.LayerToName(table.NameToLayer("Wall")), "Wall");
  EXPECT_EQ(table.GetMask({"Wall", "UI"}),
            MaskOfLayer(table.NameToLayer("Wall")) | MaskOfLayer(table.NameToLayer("UI")));
}

TEST(LayerTable, LookupsOfUnknownNamesAndIndicesAreNeutral) {
  LayerTable table;
  ASSERT_TRUE(table.LoadJson(R"({"layers": ["Default", "", "Wall"]})"));
  EXPECT_EQ(table.NameToLayer("Wall"), 2);
  EXPECT_EQ(table.NameToLayer(""), -1);
  EXPECT_EQ(table.NameToLayer("Nope"), -1);
  // An empty entry reserves its index, which is why "Wall" is 2, but it cannot be looked up by
  // name.
  EXPECT_EQ(table.LayerToName(1), "");
  EXPECT_EQ(table.LayerToName(-1), "");
  EXPECT_EQ(table.LayerToName(32), "");
  EXPECT_EQ(table.GetMask({"Nope"}), kNoLayers);
  // An index outside the 32 layers gives an empty mask.
  EXPECT_EQ(MaskOfLayer(40), kNoLayers);
}

TEST(LayerTable, BadFilesAreRefusedAndKeepTheOldNames) {
  struct Case {
    const char* name;
    std::string text;
  };
  std::string tooMany = R"({"layers": [)";
  // Builds 33 names, L0 to L32, one above the limit; the comma goes before each entry but the
  // first.
  for (int i = 0; i < 33; ++i) tooMany += (i ? ",\"L" : "\"L") + std::to_string(i) + "\"";
  tooMany += "]}";
  const std::vector<Case> cases = {
      {"not json", "{layers"},
      {"not an object", "[1, 2]"},
      {"no list", R"({"names": []})"},
      {"list is not an array", R"({"layers": "Wall"})"},
      {"entry not a string", R"({"layers": ["Default", 3]})"},
      {"duplicate name", R"({"layers": ["Default", "Wall", "Wall"]})"},
      {"more than 32", tooMany},
  };
  for (const Case& c : cases) {
    LayerTable table;
    // Valid names are loaded first, so the check on "Wall" shows that the refused text replaced
    // nothing.
    ASSERT_TRUE(table.LoadJson(R"({"layers": ["Default", "Wall"]})"));
    std::string error;
    EXPECT_FALSE(table.LoadJson(c.text, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(table.NameToLayer("Wall"), 1) << c.name;
  }
  LayerTable table;
  EXPECT_FALSE(table.LoadFile("/nonexistent/layers.json"));
  // Even a table that has loaded nothing knows "Default" as layer 0.
  EXPECT_EQ(table.NameToLayer("Default"), 0);
}

}  // namespace
}  // namespace engine::physics
