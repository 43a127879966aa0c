// The community button as a one-off achievement source: it binds once achievements are loaded,
// once per activation, and a click reports only its own task.
#include "game/meta/achievements/discord_button.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/meta/achievements/zorp_achievements_test_support.h"

namespace zorp::achievements::testing {
namespace {

class CommunityButton : public ZorpAchievementFixture {
 protected:
  // Both components are added while the object is inactive, so DiscordButton becomes active only
  // when the Button beside it already exists. Click relies on the pointer stored here, so a test
  // has to call this first.
  DiscordButton* MakeButton() {
    engine::GameObject* object = engine::GameObject::Create<engine::ui::RectTransform>("Community");
    object->SetActive(false);
    engine_ = object->AddComponent<engine::ui::Button>();
    auto* button = object->AddComponent<DiscordButton>();
    object->SetActive(true);
    return button;
  }
  void Click() { engine_->onClick.Invoke(); }
  engine::ui::Button* engine_ = nullptr;
};

TEST_F(CommunityButton, AClickCountsOnlyOnceTheButtonHasBoundItself) {
  // Keeps the default task type, which is the one a click on the button reports.
  auto discord = Make<MiscAchievement>("community");
  auto background = Make<MiscAchievement>("background");
  background->miscRequirement.miscType = MiscAchievementType::BackgroundColorOptions;
  // The manager is woken but its start routine is held back, so the first click falls before the
  // achievements are loaded.
  auto* manager = MakeManager({discord, background}, false);
  DiscordButton* button = MakeButton();
  driver_.Step();
  Click();
  EXPECT_FALSE(button->bound());
  manager->StartRoutine(manager->StartInit());
  ASSERT_FALSE(discord->IsComplete()) << "the click came before achievements were loaded";

  driver_.StepFrames(2);
  ASSERT_TRUE(button->bound());
  // Both one-off records register with the button, whatever their task; each record compares the
  // reported type with its own, which is why the next report completes only one of them.
  EXPECT_EQ(button->IMiscObservers().size(), 2u);
  button->NotifyObservers(MiscAchievementType::BackgroundColorOptions);
  EXPECT_FALSE(discord->IsComplete()) << "another task's report";
  EXPECT_TRUE(background->IsComplete());
  Click();
  EXPECT_TRUE(discord->IsComplete());
}

TEST_F(CommunityButton, HiddenAndShownItIsBoundExactlyOnceAndAClickStillCounts) {
  auto discord = Make<MiscAchievement>("community");
  MakeManager({discord});
  DiscordButton* button = MakeButton();
  driver_.StepFrames(2);
  ASSERT_EQ(button->IMiscObservers().size(), 1u);

  // Hiding empties the list at once, while showing needs the following frames to bind again. The
  // second pass shows that binding again works more than once and does not add the record twice.
  for (int i = 0; i < 2; ++i) {
    button->gameObject().SetActive(false);
    EXPECT_TRUE(button->IMiscObservers().empty());
    button->gameObject().SetActive(true);
    driver_.StepFrames(2);
    EXPECT_EQ(button->IMiscObservers().size(), 1u);
  }
  Click();
  EXPECT_TRUE(discord->IsComplete());
}

}  // namespace
}  // namespace zorp::achievements::testing
