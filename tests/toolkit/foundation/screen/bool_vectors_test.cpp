/*
 * Checks that indexing the boolean vectors reads and writes the named fields, and that an index
 * outside them throws an error naming the type.
 */
#include "toolkit/foundation/screen/bool_vectors.h"

#include <gtest/gtest.h>

#include <string>

namespace orvan {
namespace {

template <typename V>
void ExpectIndexErrors(V v, int size, const std::string& message) {
  // -1 and the size itself are the nearest invalid indices at either end.
  for (int bad : {-1, size}) {
    try {
      v[bad] = true;
      FAIL() << message << " at " << bad;
    } catch (const std::out_of_range& error) {
      EXPECT_EQ(error.what(), message);
    }
    // The const reference selects the read-only operator, which needs its own range check.
    const V& constant = v;
    EXPECT_THROW((void)constant[bad], std::out_of_range);
  }
}

TEST(BoolVectorsTest, IndexReadsAndWritesTheNamedFields) {
  Bool4 v(true, false, true, false);
  EXPECT_TRUE(v[0]);
  EXPECT_FALSE(v[1]);
  EXPECT_TRUE(v[2]);
  EXPECT_FALSE(v[3]);
  v[1] = true;
  v[3] = true;
  EXPECT_TRUE(v.y);
  EXPECT_TRUE(v.w);

  Bool3 three(false, true, false);
  three[2] = true;
  EXPECT_EQ(three, Bool3(false, true, true));
  Bool2 two(true, false);
  EXPECT_TRUE(two[0]);
  EXPECT_FALSE(two[1]);
}

TEST(BoolVectorsTest, IndexOutsideTheVectorThrowsWithItsName) {
  ExpectIndexErrors(Bool2{}, 2, "Bool2 index out of range");
  ExpectIndexErrors(Bool3{}, 3, "Bool3 index out of range");
  ExpectIndexErrors(Bool4{}, 4, "Bool4 index out of range");
}

}  // namespace
}  // namespace orvan
