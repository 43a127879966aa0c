/*
 * Checks the mapping between C++ records and JSON text on small records declared here, each naming
 * its members in a static Fields() list. Writing follows that list. Reading is lenient about
 * single members and strict about the text as a whole: a missing or unusable member leaves the
 * record's value alone, while text that is not one well-formed object gives no record. A default
 * Sample is the baseline of several tests, so its initialisers are part of the expected results.
 */
#include "platform/engine/data/json.h"

#include <gtest/gtest.h>

#include <clocale>

namespace engine {
namespace {

// Enums travel as their numbers, never as names: Green is written as 1, and the text "Blue" is not
// accepted. The gap before 7 shows that the value is used and not the position.
enum class Colour { Red = 0, Green = 1, Blue = 7 };

struct Inner {
  int count = 1;
  std::string label = "inner";
  // Static and constexpr, so the list can be had without a record; each entry ties a JSON name to
  // a member pointer.
  static constexpr auto Fields() {
    return std::make_tuple(Field("count", &Inner::count), Field("label", &Inner::label));
  }
};

// Declared in an order that is neither alphabetical nor the order of the field list's types.
struct Sample {
  int zeta = 5;
  bool alpha = false;
  std::int64_t big = 0;
  // 0.5 and 0.25 are exact in binary, so the expected text of the defaults does not depend on
  // rounding.
  float ratio = 0.5f;
  double precise = 0.25;
  std::string name = "default";
  Colour colour = Colour::Green;
  std::vector<int> numbers{1, 2};
  // A fixed-size array takes only a list of exactly its length: [true] leaves both defaults in
  // place.
  std::array<bool, 2> flags{true, false};
  Inner inner;
  std::vector<Inner> inners;
  // Written as the number 3, not as a character. The accepted range is 0 to 255, so 256 and -1 are
  // refused instead of wrapping.
  std::uint8_t small = 3;

  static constexpr auto Fields() {
    // A new member has to be added here as well, or it is neither written nor read.
    return std::make_tuple(Field("zeta", &Sample::zeta), Field("alpha", &Sample::alpha), Field("big", &Sample::big),
                           Field("ratio", &Sample::ratio), Field("precise", &Sample::precise),
                           Field("name", &Sample::name), Field("colour", &Sample::colour),
                           Field("numbers", &Sample::numbers), Field("flags", &Sample::flags),
                           Field("inner", &Sample::inner), Field("inners", &Sample::inners),
                           Field("small", &Sample::small));
  }
};

// Records a base's fields first and adds its own after them.
struct Extended : Inner {
  bool extra = false;
  static constexpr auto Fields() {
    // This Fields() hides the one of Inner, so the base list must be joined in by hand or count
    // and label would drop out of the JSON. The base's member pointers work on an Extended object
    // as they are.
    return std::tuple_cat(Inner::Fields(), std::make_tuple(Field("extra", &Extended::extra)));
  }
};

TEST(Json, WritesCompactMembersInFieldListOrder) {
  EXPECT_EQ(json::ToText(Sample{}),
            R"({"zeta":5,"alpha":false,"big":0,"ratio":0.5,"precise":0.25,"name":"default","colour":1,)"
            R"("numbers":[1,2],"flags":[true,false],"inner":{"count":1,"label":"inner"},"inners":[],"small":3})");
  EXPECT_EQ(json::ToText(Extended{}), R"({"count":1,"label":"inner","extra":false})");
}

TEST(Json, RoundTripsEveryFieldType) {
  // Each member gets a value other than its default, so one that is lost on the way shows up as
  // the default. The empty numbers list also checks that reading replaces the default {1, 2}.
  Sample s;
  s.zeta = -12;
  s.alpha = true;
  s.big = 9007199254740993;  // above 2^53: must not pass through a double
  s.ratio = 0.1f;
  s.precise = 1.0 / 3.0;
  // Holds a two-byte UTF-8 character, quotes and a line end, the last two of which must be escaped
  // in JSON.
  s.name = "caf\xC3\xA9 \"quoted\"\n";
  s.colour = Colour::Blue;
  s.numbers = {};
  s.flags = {false, true};
  s.inner = {9, "nine"};
  s.inners = {{1, "a"}, {2, "b"}};
  s.small = 255;
  const auto back = json::FromText<Sample>(json::ToText(s));
  ASSERT_TRUE(back);
  // Sample has no equality operator, so comparing the two texts covers the members not checked one
  // by one below.
  EXPECT_EQ(json::ToText(*back), json::ToText(s));
  // Through a double the value would come back as 9007199254740992.
  EXPECT_EQ(back->big, s.big);
  EXPECT_EQ(back->ratio, 0.1f);
  EXPECT_EQ(back->precise, s.precise);
  EXPECT_EQ(back->name, s.name);
  EXPECT_EQ(back->colour, Colour::Blue);
}

TEST(Json, FloatsPrintInTheirShortestForm) {
  struct Case {
    float value;
    std::string text;
  };
  // Widened to double, 0.1f would print as 0.10000000149011612, so floats need a shortest form of
  // their own. Whole values keep ".0", and 3.4028235e38 is the largest finite float.
  const std::vector<Case> cases = {
      {0.1f, "0.1"}, {1.0f, "1.0"}, {-2.5f, "-2.5"}, {3.4028235e38f, "3.4028235e+38"}, {1e-7f, "1e-07"}, {0.3f, "0.3"},
  };
  for (const auto& c : cases) {
    Sample s;
    s.ratio = c.value;
    const std::string text = json::ToText(s);
    // The comma is part of the search, so extra digits after the expected ones make it fail.
    EXPECT_NE(text.find("\"ratio\":" + c.text + ","), std::string::npos) << text;
  }
}

TEST(Json, NumbersIgnoreTheCLocale) {
  // Needs a locale with a decimal comma: tools/setup.sh builds de_DE.UTF-8, so this is skipped
  // only on a machine where that locale could not be made.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied, because the next setlocale call may overwrite the string that was returned.
  const std::string saved = previous ? previous : "C";
  // A failed setlocale changes nothing, so the skip has no locale to restore.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no decimal-comma locale installed (tools/setup.sh builds de_DE.UTF-8)";
  const std::string decimalPoint = std::localeconv()->decimal_point;
  Sample s;
  s.precise = 1.5;
  const std::string text = json::ToText(s);
  const auto back = json::FromText<Sample>(text);
  // Restored before the checks, because a failing ASSERT_TRUE leaves the test at once and later
  // tests would run with the decimal comma.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(decimalPoint, ",");
  EXPECT_NE(text.find("\"precise\":1.5"), std::string::npos);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->precise, 1.5);
}

TEST(Json, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // The nested object is given only in part: label is read, while count keeps its default 1.
  const auto s = json::FromText<Sample>(R"({"alpha":true,"unknown":[1,{"x":2}],"inner":{"label":"x","more":1}})");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->alpha);
  EXPECT_EQ(s->zeta, 5);
  EXPECT_EQ(s->name, "default");
  EXPECT_EQ(s->numbers, (std::vector<int>{1, 2}));
  EXPECT_EQ(s->inner.label, "x");
  EXPECT_EQ(s->inner.count, 1);
}

// A member that was renamed: the old name is read when the new one is absent, never written.
struct Renamed {
  int count = 0;
  Inner progress;
  static constexpr auto Fields() {
    // The third argument is the former name. It works for a plain value as well as for a whole
    // nested record.
    return std::make_tuple(Field("count", &Renamed::count, "oldCount"), Field("progress", &Renamed::progress, "old"));
  }
};

TEST(Json, FormerNamesAreReadButNeverWritten) {
  // Where "old" and "progress" are both absent, as in the last case, the inner count expected is
  // Inner's own default 1.
  const struct {
    const char* text;
    int count;
    int innerCount;
  } cases[] = {
      {R"({"oldCount":4,"old":{"count":9}})", 4, 9},
      {R"({"count":5,"oldCount":4,"progress":{"count":2},"old":{"count":9}})", 5, 2},  // the new name wins
      {R"({"oldCount":"x"})", 0, 1},                                                   // wrong type: default
  };
  for (const auto& c : cases) {
    const auto record = json::FromText<Renamed>(c.text);
    ASSERT_TRUE(record) << c.text;
    EXPECT_EQ(record->count, c.count) << c.text;
    EXPECT_EQ(record->progress.count, c.innerCount) << c.text;
  }
  EXPECT_EQ(json::ToText(Renamed{}), R"({"count":0,"progress":{"count":1,"label":"inner"}})");
}

TEST(Json, MembersOfTheWrongTypeKeepTheirDefaults) {
  // Nothing is converted, wrapped or cut: 4294967296 is 2^32 and would wrap to 0 in an int, and
  // 1e300 is beyond a float. One bad element drops the whole list, so [1,"2"] leaves {1, 2} and
  // not {1}.
  const std::vector<std::string> members = {
      R"("zeta":"5")",           R"("zeta":1.5)",        R"("zeta":4294967296)",     R"("zeta":null)",
      R"("alpha":1)",            R"("big":"1")",         R"("ratio":"0.5")",         R"("ratio":1e300)",
      R"("name":7)",             R"("colour":"Blue")",   R"("numbers":{"0":1})",     R"("numbers":[1,"2"])",
      R"("flags":[true])",       R"("flags":[1,0])",     R"("inner":[1])",           R"("inners":[{"count":1},3])",
      R"("small":256)",          R"("small":-1)",
  };
  const std::string defaults = json::ToText(Sample{});
  for (const auto& member : members) {
    const auto s = json::FromText<Sample>("{" + member + "}");
    ASSERT_TRUE(s) << member;
    // Comparing the whole text also shows that the bad member did not disturb its neighbours.
    EXPECT_EQ(json::ToText(*s), defaults) << member;
  }
}

TEST(Json, RejectsTextThatIsNotOneObject) {
  // Includes input that starts well but goes on after the object, ill-formed UTF-8 inside a string
  // and a byte order mark with nothing after it.
  const std::vector<std::string> rejected = {
      "",  "   ", "[]", "1", "\"text\"", "null", "true", "{", R"({"zeta":5,})", R"({"zeta":5} x)", R"({"zeta":5}{})",
      R"({'zeta':5})", "{\"name\":\"\xFF\"}", "\xEF\xBB\xBF",
  };
  for (const auto& text : rejected) EXPECT_FALSE(json::FromText<Sample>(text)) << text;
  EXPECT_TRUE(json::FromText<Sample>(" \n{}\t "));
}

TEST(Json, EnforcesTheDepthAndSizeLimits) {
  // The outer object counts as one level and the arrays as the rest: nested(3) gives {"a":[[]]}.
  // Sample has no member "a", so the limit also holds inside ignored members.
  auto nested = [](size_t depth) {
    return std::string("{\"a\":") + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}";
  };
  EXPECT_TRUE(json::FromText<Sample>(nested(json::kMaxDepth)));
  EXPECT_FALSE(json::FromText<Sample>(nested(json::kMaxDepth + 1)));
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(json::FromText<Sample>("{\"name\":\"" + std::string(1000, '[') + "\"}"));

  // The object followed by these spaces is two bytes over the limit and otherwise valid, so only
  // its size can be the reason for refusal.
  const std::string padding(json::kMaxTextBytes, ' ');
  EXPECT_FALSE(json::FromText<Sample>("{}" + padding));
}

TEST(Json, FromJsonLeavesTheRecordAloneForNonObjects) {
  Sample s;
  s.zeta = 99;
  // FromJson fills a record the caller already has, so a refusal must come before anything in it
  // is changed.
  EXPECT_FALSE(json::FromJson(json::Json::array(), s));
  EXPECT_EQ(s.zeta, 99);
  EXPECT_TRUE(json::FromJson(json::Json::parse(R"({"zeta":1})"), s));
  EXPECT_EQ(s.zeta, 1);
}

TEST(Json, DumpReplacesIllFormedUtf8InsteadOfThrowing) {
  Inner inner;
  // Writing is more forgiving than reading: 0xFF is never valid UTF-8 and becomes U+FFFD, the
  // bytes EF BF BD, so a bad string does not stop a record from being written.
  inner.label = "a\xFF";
  EXPECT_EQ(json::ToText(inner), "{\"count\":1,\"label\":\"a\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace engine
