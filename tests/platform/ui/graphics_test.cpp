/*
 * Checks how text measures and caches its lines and which parts of a partly filled image accept
 * the pointer. Text goes through a replaceable metrics object, by default a simple estimate, so
 * expected sizes can be worked out by hand. One test installs counting metrics to see when text is
 * laid out again, and puts the estimate back at its end because the installed object is shared by
 * all text.
 */
#include <gtest/gtest.h>

#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"
#include "tests/platform/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing::UiFixture;

class Graphics : public ::testing::Test, public UiFixture {};

TEST_F(Graphics, TextReportsPreferredSizeAndWrapsToItsWidth) {
  // The estimate: half the font size per character, lines of 1.2 times the size.
  RectTransform* label = AddRect("label", {1000, 10});
  Text* text = label->gameObject().AddComponent<Text>();
  text->fontSize = 20;
  text->SetText("abcd efgh");
  EXPECT_FLOAT_EQ(text->preferredWidth(), 9 * 10);
  EXPECT_FLOAT_EQ(text->preferredHeight(), 24);
  label->SetSizeDelta({50, 10});  // "abcd " fits, "efgh" goes to a second line
  EXPECT_FLOAT_EQ(text->preferredHeight(), 48);
  // Overflowing text ignores the label's width, so it goes back to a single line.
  text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  EXPECT_FLOAT_EQ(text->preferredHeight(), 24);
  // With rich text off the tags take room like any other characters.
  text->richText = false;
  text->SetText("<b>x</b>");
  EXPECT_FLOAT_EQ(text->preferredWidth(), 8 * 10);
  text->richText = true;
  // The tags now take no room, and the one remaining character is 11 wide instead of 10 because it
  // is bold.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 11);  // one bold character

  // A fitter sizes the label to its text.
  auto* fitter = label->gameObject().AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  text->SetText("hello");
  ForceRebuildLayoutImmediate(*label);
  EXPECT_FLOAT_EQ(label->size().x, 50);
}

// Text is laid out again only when something it depends on changes: its text, size, width,
// markup setting, or the metrics.
TEST_F(Graphics, TextKeepsItsLayoutUntilSomethingItDependsOnChanges) {
  class CountingMetrics : public EstimatedTextMetrics {
   public:
    float Advance(char32_t c, float size, bool bold) const override {
      // Counts measured characters, from which the test derives the number of layouts. Advance is
      // const, so the counter has to be mutable.
      ++calls;
      return EstimatedTextMetrics::Advance(c, size, bold) * scale;
    }
    // Tells the text that the metrics give different results now. The test raises it together with
    // the scale, since the installed object itself stays the same.
    std::uint64_t version() const override { return version_; }
    mutable int calls = 0;
    float scale = 1.0f;
    std::uint64_t version_ = 0;
  };
  auto metrics = std::make_shared<CountingMetrics>();
  ITextMetrics::Install(metrics);
  RectTransform* label = AddRect("label", {1000, 10});
  Text* text = label->gameObject().AddComponent<Text>();
  text->fontSize = 20;
  text->SetText("abcd");
  // Applies a change, asks for the lines twice and returns how many layouts that took. A result of
  // 1 means the second request reused the first one's work; laying out both times would give 2.
  // The division holds only while the text has four characters.
  auto layouts = [&](auto&& change) {
    metrics->calls = 0;
    change();
    text->Lines();
    text->Lines();
    return metrics->calls / 4;  // four characters per layout
  };
  // Takes up the first layout, which is needed in any case, so the next line can expect 0.
  layouts([] {});
  EXPECT_EQ(layouts([] {}), 0) << "nothing changed";
  EXPECT_EQ(layouts([&] { text->SetText("efgh"); }), 1);
  EXPECT_EQ(layouts([&] { text->SetText("efgh"); }), 0) << "the same text";
  EXPECT_EQ(layouts([&] { text->fontSize = 30; }), 1);
  // A new width counts as a change even though the short text fits on one line either way.
  EXPECT_EQ(layouts([&] { label->SetSizeDelta({500, 10}); }), 1);
  EXPECT_EQ(layouts([&] { text->richText = false; }), 1);
  EXPECT_EQ(layouts([&] {
              metrics->scale = 2.0f;
              metrics->version_ = 1;
            }),
            1);
  // Half of font size 30 is 15 per character, doubled by the scale to 30, so four characters take
  // 120. With the plain estimate back, they take 60.
  EXPECT_FLOAT_EQ(text->preferredWidth(), 4 * 30);
  ITextMetrics::Install(std::make_shared<EstimatedTextMetrics>());
  EXPECT_FLOAT_EQ(text->preferredWidth(), 4 * 15) << "other metrics installed";
}

TEST_F(Graphics, FilledImagesCatchThePointerOnlyWhereFilled) {
  RectTransform* rect = AddRect("bar", {100, 100});
  Image* image = rect->gameObject().AddComponent<Image>();
  image->type = Image::Type::Filled;
  // A value that is not a number becomes 0, and one above the range is cut to 1.
  image->SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(image->fillAmount(), 0);
  image->SetFillAmount(2);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
  struct Case {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vector2 inside, outside;  // local points, the centre is (0, 0)
  };
  // The bar is 100 wide around (0, 0), so a quarter filled from the left covers x from -50 to -25:
  // -40 is inside and -20 outside. A quarter turn clockwise from the bottom covers the lower left,
  // and a quarter turn counter-clockwise from the top covers the upper left.
  const std::vector<Case> cases = {
      {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.25f, {-40, 0}, {-20, 0}},
      {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.25f, {40, 0}, {20, 0}},
      {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, 0.5f, {0, -10}, {0, 10}},
      {"radial from the bottom, clockwise", Image::FillMethod::Radial360, 0, true, 0.25f, {-30, -10}, {30, -10}},
      {"radial from the top, counter-clockwise", Image::FillMethod::Radial360, 2, false, 0.25f, {-30, 10}, {30, 10}},
  };
  for (const Case& c : cases) {
    // One image serves all cases, so each case sets every fill setting and nothing carries over
    // from the one before.
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    EXPECT_TRUE(image->IsRaycastLocationValid(c.inside)) << c.name;
    EXPECT_FALSE(image->IsRaycastLocationValid(c.outside)) << c.name;
  }
}

}  // namespace
}  // namespace engine::ui
