// The games-service name label: enabled after the sign-in it shows the name at once; enabled
// before it, it shows each name the manager announces; signed out it keeps its own text.
#include "game/meta/social/username_display.h"

#include <gtest/gtest.h>

#include "game/meta/social/social_manager.h"
#include "platform/engine/test_driver.h"
#include "platform/ui/rect_transform.h"

namespace zorp {
namespace {

engine::ui::Text* NameLabel(const char* name) {
  engine::GameObject* object = engine::GameObject::Create<engine::ui::RectTransform>(name);
  object->SetActive(false);
  auto* text = object->AddComponent<engine::ui::Text>();
  text->SetText("You");
  object->AddComponent<SocialUserNameDisplay>()->displayName = engine::Ref<engine::ui::Text>(text);
  return text;
}

TEST(SocialUserNameDisplay, ShowsTheSignedInNameAtOnceOrWhenItIsAnnounced) {
  engine::TestDriver driver;
  auto* social = engine::GameObject::Create("SocialManager")->AddComponent<SocialManager>();
  social->AwakeInit();
  engine::ui::Text* before = NameLabel("Before");
  before->gameObject().SetActive(true);
  driver.StepFrames(2);
  EXPECT_EQ(before->text(), "You");  // signed out: its own text

  social->authenticated = true;
  social->SetName("Ada\x01 <b>Lovelace</b>");
  EXPECT_EQ(before->text(), "Ada <b>Lovelace</b>");
  EXPECT_FALSE(before->richText);

  engine::ui::Text* after = NameLabel("After");
  after->gameObject().SetActive(true);
  driver.StepFrames(2);
  EXPECT_EQ(after->text(), "Ada <b>Lovelace</b>");
}

}  // namespace
}  // namespace zorp
