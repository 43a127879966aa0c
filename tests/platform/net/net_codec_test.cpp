// The networked-value encodings: round trips, exact sizes, and refusal of short or non-finite input.
#include "platform/net/client/net_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace engine::net {
namespace {

// The writer starts empty, so the returned bytes hold this one value and their count is the
// value's exact wire size.
template <class T>
std::vector<uint8_t> Encoded(const T& value) {
  ByteWriter w;
  NetWrite(w, value);
  return w.Take();
}

// True only when the read succeeded and used up the whole span, so leftover bytes count as a
// failure just as missing ones do.
template <class T>
bool Decodes(std::span<const uint8_t> bytes, T& out) {
  ByteReader r(bytes);
  NetRead(r, out);
  return r.ok() && r.AtEnd();
}

// The wire is little-endian, whatever the writer does to be quick: pinned byte for byte.
TEST(ByteWriter, WritesEveryWidthLeastSignificantByteFirst) {
  // The integers are picked so that a correct writer produces 01 to 07 in a row: 0x0302 goes out
  // as 02 03, then 0x07060504 as 04 05 06 07. The -2 at the end is two's complement, FE FF FF FF.
  ByteWriter w;
  w.U8(0x01);
  w.U16(0x0302);
  w.U32(0x07060504u);
  w.F32(1.0f);                  // 0x3F800000
  w.F64(-2.0);                  // 0xC000000000000000
  w.I32(-2);
  EXPECT_EQ(w.bytes(), (std::vector<uint8_t>{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x00, 0x80, 0x3F, 0, 0,
                                             0, 0, 0, 0, 0, 0xC0, 0xFE, 0xFF, 0xFF, 0xFF}));
}

// Round trip, the encoding's size, and failure of every truncation.
template <class T>
void ExpectRoundTrip(const T& value, size_t size, const std::function<bool(const T&, const T&)>& same) {
  const std::vector<uint8_t> bytes = Encoded(value);
  ASSERT_EQ(bytes.size(), size);
  T back{};
  ASSERT_TRUE(Decodes(bytes, back));
  EXPECT_TRUE(same(value, back));
  // Tries every proper prefix, the empty one included: for a 16-byte quaternion that is lengths 0
  // to 15.
  for (size_t n = 0; n < bytes.size(); ++n) {
    T cut{};
    EXPECT_FALSE(Decodes(std::span(bytes.data(), n), cut)) << "cut at " << n;
  }
}

TEST(NetCodec, ByteVector2AndQuaternionRoundTripAndRefuseShortInput) {
  auto sameByte = [](const uint8_t& a, const uint8_t& b) { return a == b; };
  // The type is spelled out because T cannot be deduced from a lambda passed as a std::function.
  for (uint8_t v : {uint8_t{0}, uint8_t{1}, uint8_t{200}, uint8_t{255}}) ExpectRoundTrip<uint8_t>(v, 1, sameByte);

  auto sameVector = [](const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; };
  for (Vector2 v : {Vector2{0, 0}, Vector2{-1.5f, 2.25f}, Vector2{1e30f, -1e-30f}})
    ExpectRoundTrip<Vector2>(v, 8, sameVector);

  auto sameRotation = [](const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  };
  for (Quaternion q : {Quaternion::Identity(), Quaternion{0, 0, 0.7071068f, 0.7071068f}, Quaternion{0.1f, -0.2f, 0.3f, 0.9f}})
    ExpectRoundTrip<Quaternion>(q, 16, sameRotation);
}

TEST(NetCodec, NonFiniteComponentsAreRefused) {
  const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                       -std::numeric_limits<float>::infinity()};
  // Spoils one component at a time and leaves the others finite, so a check that skipped a
  // component fails here with its axis named.
  for (float f : bad) {
    for (int axis = 0; axis < 2; ++axis) {
      Vector2 v{1, 2};
      (axis == 0 ? v.x : v.y) = f;
      Vector2 out;
      EXPECT_FALSE(Decodes(Encoded(v), out)) << "axis " << axis;
    }
    for (int axis = 0; axis < 4; ++axis) {
      Quaternion q = Quaternion::Identity();
      float* parts[] = {&q.x, &q.y, &q.z, &q.w};
      *parts[axis] = f;
      Quaternion out;
      EXPECT_FALSE(Decodes(Encoded(q), out)) << "axis " << axis;
    }
  }
}

TEST(NetCodec, CompactPositionsKeepMillimetresClampFarValuesAndRefuseTheUnusedCode) {
  // 8388.607 is 2^23 - 1 millimetres, the largest value a signed 24-bit number holds; three such
  // numbers make the 9 bytes. NaN is expected at the negative end, not refused.
  struct Case {
    Vector3 in;
    Vector3 out;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{1.2344f, -1.2346f, 100.0f}, {1.234f, -1.235f, 100.0f}},
      {{9000.0f, -9000.0f, std::numeric_limits<float>::quiet_NaN()}, {8388.607f, -8388.607f, -8388.607f}},
  };
  for (const Case& c : cases) {
    const CompactPosition packed = CompactPosition::From(c.in);
    const std::vector<uint8_t> bytes = Encoded(packed);
    ASSERT_EQ(bytes.size(), 9u);
    CompactPosition back;
    ASSERT_TRUE(Decodes(bytes, back));
    // Exact equality holds here because the rounding already happened in From; only the comparison
    // with the float positions below needs a tolerance.
    EXPECT_EQ(back, packed);
    const Vector3 v = back.ToVector();
    EXPECT_NEAR(v.x, c.out.x, 1e-3f);
    EXPECT_NEAR(v.y, c.out.y, 1e-3f);
    EXPECT_NEAR(v.z, c.out.z, 1e-3f);
    for (size_t n = 0; n < bytes.size(); ++n) {
      CompactPosition cut;
      EXPECT_FALSE(Decodes(std::span(bytes.data(), n), cut));
    }
  }
  // -2^23 is no clamped value: a sender of it is not ours.
  const std::vector<uint8_t> unused = {0, 0, 0x80, 0, 0, 0, 0, 0, 0};
  // The first three bytes read as 0x800000, which is -8388608, one below the lowest clamped value.
  // The input has the full nine bytes, so its length cannot be the reason for the refusal.
  CompactPosition out;
  EXPECT_FALSE(Decodes(unused, out));
}

}  // namespace
}  // namespace engine::net
