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
  text->horizontalOverflow = Text::HorizontalOverflow::Overflow;
  EXPECT_FLOAT_EQ(text->preferredHeight(), 24);
  // With rich text off the tags take room like any other characters.
  text->richText = false;
  text->SetText("<b>x</b>");
  EXPECT_FLOAT_EQ(text->preferredWidth(), 8 * 10);
  text->richText = true;
  EXPECT_FLOAT_EQ(text->preferredWidth(), 11);  // one bold character

  // A fitter sizes the label to its text.
  auto* fitter = label->gameObject().AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  text->SetText("hello");
  ForceRebuildLayoutImmediate(*label);
  EXPECT_FLOAT_EQ(label->size().x, 50);
}

TEST_F(Graphics, FilledImagesCatchThePointerOnlyWhereFilled) {
  RectTransform* rect = AddRect("bar", {100, 100});
  Image* image = rect->gameObject().AddComponent<Image>();
  image->type = Image::Type::Filled;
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
  const std::vector<Case> cases = {
      {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.25f, {-40, 0}, {-20, 0}},
      {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.25f, {40, 0}, {20, 0}},
      {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, 0.5f, {0, -10}, {0, 10}},
      {"radial from the bottom, clockwise", Image::FillMethod::Radial360, 0, true, 0.25f, {-30, -10}, {30, -10}},
      {"radial from the top, counter-clockwise", Image::FillMethod::Radial360, 2, false, 0.25f, {-30, 10}, {30, 10}},
  };
  for (const Case& c : cases) {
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
