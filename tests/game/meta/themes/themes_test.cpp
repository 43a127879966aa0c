// Theme colours: the published asset's mobile accent table, each themed kind setting its target
// once at its first frame, and the authored colour kept (with a warning) when the theme falls short.
#include <gtest/gtest.h>

#include "game/meta/themes/theme_colour.h"
#include "platform/engine/base/log.h"
#include "platform/engine/test_driver.h"
#include "platform/ui/rect_transform.h"

namespace zorp::theme_colours {
namespace {

using engine::Color;

// Puts the two tables in different channels: mobile accent i has red 0.1 * i, and the other table
// has green 0.1 * i. A colour read from the wrong table or the wrong index therefore shows in its
// numbers.
std::shared_ptr<ThemesSO> Theme(int accents) {
  auto theme = std::make_shared<ThemesSO>();
  for (int i = 0; i < accents; ++i) {
    theme->mobileGamesTheme.accentColours.push_back(
        std::make_shared<orvan::SharedColorValuesSO>(Color(0.1f * i, 0, 0)));
    theme->wexloTheme.accentColours.push_back(std::make_shared<orvan::SharedColorValuesSO>(Color(0, 0.1f * i, 0)));
  }
  return theme;
}

class ThemeColoursTest : public ::testing::Test {
 protected:
  // Assigns the theme while the object is inactive, then calls AwakeInit directly, so the theme
  // can be read without stepping a frame. Nothing here withdraws it again, so it stays published
  // for the rest of the test.
  void Publish(std::shared_ptr<ThemesSO> theme) {
    engine::GameObject* object = engine::GameObject::Create("Themes");
    object->SetActive(false);
    object->AddComponent<ThemeColourManager>()->_themesSO = std::move(theme);
    object->SetActive(true);
    object->GetComponent<ThemeColourManager>()->AwakeInit();
  }
  engine::TestDriver driver_;
};

TEST_F(ThemeColoursTest, GetColourReadsTheMobileTableOfThePublishedTheme) {
  Publish(Theme(7));
  // Accent_3 is entry 3 of the table, red 0.3; the zero green rules out the other table.
  const auto colour = ThemesSO::GetColour(ThemeColours::Accent_3);
  ASSERT_TRUE(colour);
  EXPECT_FLOAT_EQ(colour->r, 0.3f);
  EXPECT_FLOAT_EQ(colour->g, 0.0f);
}

TEST_F(ThemeColoursTest, EachKindSetsItsTargetOnceAtItsFirstFrame) {
  Publish(Theme(7));
  const Color authored(0.5f, 0.5f, 0.5f);
  // Pure blue, so the sprite's blue channel rises from the authored 0.5 to 1.0 only if this colour
  // was applied.
  const auto shared = std::make_shared<orvan::SharedColorValuesSO>(Color(0, 0, 1));

  engine::GameObject* imageObject = engine::GameObject::Create<engine::ui::RectTransform>("Image");
  auto* image = imageObject->AddComponent<engine::ui::Image>();
  image->color = authored;
  auto* themedImage = imageObject->AddComponent<ThemeColourImage>();
  themedImage->useAccent = true;
  themedImage->themeColour = ThemeColours::Accent_2;

  engine::GameObject* spriteObject = engine::GameObject::Create("Sprite");
  auto* sprite = spriteObject->AddComponent<engine::render::SpriteRenderer>();
  sprite->color = authored;
  // Leaves useAccent alone and supplies a shared colour, so this object covers the direct colour
  // while the image and the text cover the accent lookup.
  spriteObject->AddComponent<ThemeColourSpriteRenderer>()->mobileColour = shared;

  engine::GameObject* textObject = engine::GameObject::Create<engine::ui::RectTransform>("Text");
  auto* text = textObject->AddComponent<engine::ui::Text>();
  text->color = authored;
  auto* themedText = textObject->AddComponent<ThemeColourText>();
  themedText->useAccent = true;
  themedText->themeColour = ThemeColours::Accent_6;

  driver_.Step();
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);
  EXPECT_FLOAT_EQ(sprite->color.b, 1.0f);
  EXPECT_FLOAT_EQ(text->color.r, 0.6f);

  // Later changes of the theme or the shared colour are not followed.
  shared->SetColorValue(Color(0, 1, 0));
  // Changes the very entry that the image took, Accent_2. If the image still followed it, red
  // would become 1.0 instead of staying 0.2.
  ThemesSO::Instance()->mobileGamesTheme.accentColours[2]->SetColorValue(Color(1, 1, 1));
  driver_.StepFrames(3);
  EXPECT_FLOAT_EQ(sprite->color.b, 1.0f);
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);
}

TEST_F(ThemeColoursTest, AMissingThemeAShortTableOrAnEmptyColourKeepsTheAuthoredColourWithOneWarning) {
  struct Case {
    const char* name;
    std::shared_ptr<ThemesSO> theme;
    bool useAccent;
  };
  const Color authored(0.5f, 0.5f, 0.5f);
  // The case without a theme must come first, because the later ones publish one that stays.
  // Theme(3) holds entries 0 to 2, too few for Accent_4; in the last case the table is long
  // enough, but accents are off and no colour is assigned.
  for (const Case& c :
       {Case{"no theme", nullptr, true}, Case{"short table", Theme(3), true}, Case{"no colour", Theme(7), false}}) {
    SCOPED_TRACE(c.name);
    // A fresh sink for each case, so the single warning expected below belongs to that case alone.
    engine::CaptureSink logs;
    if (c.theme) Publish(c.theme);
    engine::GameObject* object = engine::GameObject::Create<engine::ui::RectTransform>("Image");
    auto* image = object->AddComponent<engine::ui::Image>();
    image->color = authored;
    auto* themed = object->AddComponent<ThemeColourImage>();
    themed->useAccent = c.useAccent;
    themed->themeColour = ThemeColours::Accent_4;
    // The second frame shows that the warning is not repeated.
    driver_.StepFrames(2);
    EXPECT_FLOAT_EQ(image->color.r, 0.5f);
    EXPECT_EQ(logs.Texts(engine::LogLevel::Warning).size(), 1u);
    // Removes this case's image, so that it does not live on into the next one.
    engine::Object::Destroy(object);
  }
}

}  // namespace
}  // namespace zorp::theme_colours
