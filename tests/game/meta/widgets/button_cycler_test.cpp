/*
 * Tests a control that steps through a list of options, shows the current one in a label and
 * announces changes. The fixture leaves the cycler inactive so that each test can set its options
 * or locale mode before waking it. One test covers wrapping, clamping and the empty list; the
 * other lets the list come from the localisation, where picking an entry also selects that locale.
 */
#include "game/meta/widgets/button_cycler.h"

#include <gtest/gtest.h>

#include "platform/engine/test_driver.h"
#include "platform/ui/localisation.h"
#include "platform/ui/rect_transform.h"

namespace zorp {
namespace {

class ButtonCyclerTest : public ::testing::Test {
 protected:
  ButtonCyclerTest() {
    engine::GameObject* object = engine::GameObject::Create<engine::ui::RectTransform>("Cycler");
    object->SetActive(false);
    cycler = object->AddComponent<ButtonCycler>();
    engine::GameObject* label = engine::GameObject::Create<engine::ui::RectTransform>("Label", &object->transform());
    cycler->label = engine::Ref<engine::ui::Text>(label->AddComponent<engine::ui::Text>());
    // Logs each change as index, colon, option and a space, for example "2:c ", so silence can be
    // checked as an empty string.
    cycler->onValueChanged.Subscribe([this](int index, const std::string& option) {
      heard += std::to_string(index) + ":" + option + " ";
    });
  }
  void Wake() {
    cycler->gameObject().SetActive(true);
    driver.Step();
  }
  std::string Label() const { return cycler->label->text(); }

  engine::TestDriver driver;
  ButtonCycler* cycler = nullptr;
  std::string heard;
};

TEST_F(ButtonCyclerTest, CyclesWrapBothWaysAndIndexesAreClamped) {
  cycler->options = {"a", "b", "c"};
  cycler->currentIndex = 5;  // authored past the options
  Wake();
  EXPECT_EQ(Label(), "c");
  struct Step {
    bool right;
    int index;
  };
  // Sets the field directly to give the steps a known start at 0, whatever waking made of the
  // authored index.
  cycler->currentIndex = 0;
  // Left from 0 wraps to 2 and right from 2 wraps to 0; the steps between show plain movement.
  for (const Step& s : {Step{false, 2}, Step{true, 0}, Step{true, 1}, Step{true, 2}, Step{true, 0}}) {
    s.right ? cycler->CycleRight() : cycler->CycleLeft();
    EXPECT_EQ(cycler->GetCurrentIndex(), s.index);
  }
  struct Options {
    int defaultIndex;
    int index;
  };
  // Unlike cycling, a default index does not wrap: 7 becomes 2, the last entry, and -1 becomes 0.
  for (const Options& o : {Options{7, 2}, Options{-1, 0}, Options{1, 1}}) {
    cycler->SetOptions({"x", "y", "z"}, o.defaultIndex);
    EXPECT_EQ(cycler->GetCurrentIndex(), o.index) << o.defaultIndex;
  }
  EXPECT_EQ(Label(), "y");
  // Drops what the earlier steps announced, so the check below sees the empty list alone.
  heard.clear();
  cycler->SetOptions({}, 3);
  cycler->CycleLeft();
  cycler->CycleRight();
  EXPECT_EQ(cycler->GetCurrentOption(), "");
  EXPECT_EQ(heard, "") << "no options: nothing shown or raised";
  // The label keeps the last real option, "y", from the final case of the loop.
  EXPECT_EQ(Label(), "y");
}

TEST_F(ButtonCyclerTest, LocalesAreListedByTheirDisplayNamesAndPickingOneSelectsIt) {
  cycler->useLocales = true;
  Wake();
  EXPECT_TRUE(cycler->options.empty()) << "waits for the localisation";
  // Starts on "ja", the last of four locales, so the list must open at index 3 and not at the
  // first entry.
  engine::ui::Localisation::Current().Initialise({"en", "es-ES", "it", "ja"}, "ja");
  driver.Step();
  EXPECT_EQ(cycler->options, (std::vector<std::string>{"English", "Español", "Italian", "Japanese"}));
  EXPECT_EQ(Label(), "Japanese");
  // Right from index 3 wraps to 0, "en". The two steps left then go back through 3 to 2, "it".
  cycler->CycleRight();
  EXPECT_EQ(Label(), "English");
  EXPECT_EQ(engine::ui::Localisation::Current().selectedLocale(), "en");
  cycler->CycleLeft();
  cycler->CycleLeft();
  EXPECT_EQ(engine::ui::Localisation::Current().selectedLocale(), "it");
  EXPECT_EQ(Label(), "Italian");
}

}  // namespace
}  // namespace zorp
