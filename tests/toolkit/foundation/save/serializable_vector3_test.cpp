/*
 * Checks that the vector converts to and from the engine type, prints its components in short form
 * and is saved as a JSON object.
 */
#include "toolkit/foundation/save/serializable_vector3.h"

#include <gtest/gtest.h>

namespace orvan {
namespace {

TEST(SerializableVector3, ConvertsAndPrints) {
  const SerializableVector3 v(engine::Vector3(1.0f, 0.5f, -2.0f));
  EXPECT_EQ(v.ToString(), "[1, 0.5, -2]");
  const engine::Vector3 back = v;
  EXPECT_EQ(back.x, 1.0f);
  EXPECT_EQ(back.z, -2.0f);
  EXPECT_EQ(SerializableVector3(0.1f, 0.0f, 1e20f).ToString(), "[0.1, 0, 1e+20]");
}

TEST(SerializableVector3, SavesAsAnObject) {
  EXPECT_EQ(engine::json::ToText(SerializableVector3(1.0f, 0.25f, -3.0f)), R"({"x":1.0,"y":0.25,"z":-3.0})");
  // The whole number 2 is accepted for a float, and the absent x keeps its default of 0.
  const auto back = engine::json::FromText<SerializableVector3>(R"({"y":2})");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->y, 2.0f);
  EXPECT_EQ(back->x, 0.0f);
}

}  // namespace
}  // namespace orvan
