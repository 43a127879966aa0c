/*
 * Drives the background colour choice of the accessibility panel through its buttons and checks
 * three effects: the stored index, the main camera's colour and the task count on a misc
 * achievement record. The fixture points the default file system and preferences at a temporary
 * folder, then builds a camera, a manager holding one record and a panel with three colours. The
 * panel binds to the record on a frame after achievements are loaded and lets go of it while
 * hidden, so the tests set the loaded flag and step the driver before they expect counts. The last
 * test checks the component that colours a camera from the same stored index.
 */
#include "game/meta/settings/accessibility_settings_panel.h"

#include <gtest/gtest.h>

#include "platform/engine/data/files.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/test_driver.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "toolkit/foundation/screen/main_camera.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"

namespace zorp {
namespace {

using achievements::IMisc_Observer;
using achievements::MiscAchievementType;

// Reports the panel's own constant as its type, so the record built from it carries exactly the
// type that the panel names.
class MiscAchievement : public orvan::Achievement {
 public:
  int achievementType() const override { return AccessibilitySettingsPanel::kMiscAchievementType; }
};

// A misc record that counts the background-colour task.
class CountingMiscRecord : public orvan::AchievementProgress, public IMisc_Observer {
 public:
  using AchievementProgress::AchievementProgress;
  void MiscTaskComplete(MiscAchievementType type) override {
    if (type == MiscAchievementType::BackgroundColorOptions) ++count;
  }
  // Does nothing, so counting a task does not complete the record through this call; a test that
  // needs a completed record sets the flag by hand.
  void CheckComplete() override {}
  int RetrieveProgress(int) override { return count; }
  const orvan::IAchievementCompletionRequirement* RetrieveRequirement(int) override { return nullptr; }
  int count = 0;
};

// Empties the hooks that would add records or observers, so the save holds just the record that
// the fixture pushes and a count can come from nowhere else.
class OneRecordManager : public orvan::AchievementManager {
 public:
  void AddMissingAchievements() override {}
  void AddObservers() override {}
  void RemoveObservers() override {}
};

class AccessibilityPanelTest : public ::testing::Test {
 protected:
  // The initialisers swap in a file system and preferences rooted in the temporary folder and keep
  // the previous defaults for the destructor. This happens before any object is created, so the
  // panel already reads and writes the temporary preferences when it wakes.
  AccessibilityPanelTest()
      : files_(engine::FileSystem::SetDefault(std::make_shared<engine::FileSystem>(data_.path()))),
        preferences_(engine::Preferences::SetDefault(
            std::make_shared<engine::Preferences>(data_.path() / engine::Preferences::kFileName))) {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->AddComponent<engine::render::Camera>();
    camera->AddComponent<orvan::MainCamera>();

    engine::GameObject* managerObject = engine::GameObject::Create("Achievements");
    manager = managerObject->AddComponent<OneRecordManager>();
    manager->AwakeInit();
    record = std::make_shared<CountingMiscRecord>("103_background", std::make_shared<MiscAchievement>(), nullptr, nullptr);
    manager->achievementSave.achievementProgresses.push_back(record);

    engine::GameObject* canvas = engine::GameObject::Create<engine::ui::RectTransform>("Canvas");
    panelObject = engine::GameObject::Create<engine::ui::RectTransform>("Accessibility", &canvas->transform());
    // Kept inactive until the palette and buttons are filled in, so that the panel does not wake
    // with empty lists.
    panelObject->SetActive(false);
    panelObject->AddComponent<orvan::ElementProperties>();
    panel = panelObject->AddComponent<AccessibilitySettingsPanel>();
    panel->backgroundColors = std::make_shared<orvan::SharedColorArrayValuesSO>(
        std::vector<engine::Color>{engine::Color::Black(), engine::Color::White(), engine::Color(1, 0, 0, 1)});
    // One button per palette entry, added in the same order: button 0 stands for black, 1 for
    // white and 2 for red.
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* b = engine::GameObject::Create<engine::ui::RectTransform>("Colour", &panelObject->transform());
      b->AddComponent<engine::ui::Button>();
      panel->backgroundColorButtons.emplace_back(b->AddComponent<orvan::OrvanUIButton>());
    }
    panelObject->SetActive(true);
    driver.Step();
  }
  // Puts the saved defaults back so that later tests do not write into a folder that is about to
  // go.
  ~AccessibilityPanelTest() override {
    engine::Preferences::SetDefault(preferences_);
    engine::FileSystem::SetDefault(files_);
  }

  // Submits the button rather than calling the panel, so the button's wiring is tested too. The
  // index must be 0 to 2, as the vector access is unchecked.
  void Pick(int index) { panel->backgroundColorButtons[static_cast<size_t>(index)]->Btn()->OnSubmit(); }

  // Members are initialised in declaration order, so the folder must stay above the two defaults,
  // whose initialisers use its path.
  engine::testing::TemporaryFolder data_;
  std::shared_ptr<engine::FileSystem> files_;
  std::shared_ptr<engine::Preferences> preferences_;
  engine::TestDriver driver;
  OneRecordManager* manager = nullptr;
  std::shared_ptr<CountingMiscRecord> record;
  engine::GameObject* panelObject = nullptr;
  AccessibilitySettingsPanel* panel = nullptr;
};

TEST_F(AccessibilityPanelTest, ANewColourCountsOncePerChangeAlsoAfterTheTabWasLeft) {
  Pick(1);  // before the achievements are loaded: stored, not counted
  EXPECT_EQ(record->count, 0);
  EXPECT_EQ(engine::Preferences::Default().GetInt(AccessibilitySettingsPanel::backgroundColorKey, -1), 1);
  EXPECT_EQ(orvan::MainCamera::GetCamera().backgroundColor, engine::Color::White());

  *orvan::AchievementManager::loadedAchievements = true;
  // The panel picks up the loaded flag during a frame, so the binding is checked after this step.
  driver.Step();
  EXPECT_TRUE(panel->boundToAchievements());
  Pick(1);  // the stored one
  EXPECT_EQ(record->count, 0);
  Pick(2);
  EXPECT_EQ(record->count, 1);

  panelObject->SetActive(false);  // another tab
  EXPECT_FALSE(panel->boundToAchievements());
  EXPECT_TRUE(panel->IMiscObservers().empty());
  // Called directly because the panel is hidden. It replaces the stored 2 with 0, which is what
  // makes the next pick of 2 a change, taking the count from 1 to 2.
  panel->SetBackgroundColour(0);
  EXPECT_EQ(record->count, 1) << "not counted while hidden";

  panelObject->SetActive(true);  // back on the tab
  driver.Step();
  // A second binding to the same record would count every pick twice.
  ASSERT_EQ(panel->IMiscObservers().size(), 1u) << "bound exactly once";
  Pick(2);
  EXPECT_EQ(record->count, 2);
  Pick(2);
  EXPECT_EQ(record->count, 2);
  EXPECT_EQ(orvan::MainCamera::GetCamera().backgroundColor, engine::Color(1, 0, 0, 1));
  // The preferences file holds the choice at once.
  EXPECT_NE(engine::FileSystem::ReadAllText(data_.path() / engine::Preferences::kFileName).value_or("").find("\"backgroundColorKey\":2"),
            std::string::npos);
}

TEST_F(AccessibilityPanelTest, ACompletedRecordIsNotBound) {
  // Set before the frame in which the panel would bind, since that is when the record is
  // considered.
  record->completed = true;
  *orvan::AchievementManager::loadedAchievements = true;
  driver.Step();
  EXPECT_TRUE(panel->IMiscObservers().empty());
  Pick(2);
  EXPECT_EQ(record->count, 0);
}

TEST_F(AccessibilityPanelTest, TheSetterColoursItsCameraFromTheStoredIndexOrTheFirst) {
  struct Case {
    int stored;
    engine::Color expected;
  };
  // Index 2 gives red; -3 and 99 lie outside the three colours, and both fall back to entry 0,
  // black, rather than to the nearest end.
  for (const Case& k : {Case{2, engine::Color(1, 0, 0, 1)}, Case{-3, engine::Color::Black()}, Case{99, engine::Color::Black()}}) {
    SCOPED_TRACE(k.stored);
    engine::Preferences::Default().SetInt(AccessibilitySettingsPanel::backgroundColorKey, k.stored);
    engine::GameObject* object = engine::GameObject::Create("Camera");
    // Inactive while being built, so the setter has its palette before it wakes and reads the
    // stored index.
    object->SetActive(false);
    auto* camera = object->AddComponent<engine::render::Camera>();
    // Blue is not in the palette, so a camera that was left untouched fails in each case.
    camera->backgroundColor = engine::Color(0, 0, 1, 1);
    object->AddComponent<BackgroundColourSetter>()->backgroundColors = panel->backgroundColors;
    object->SetActive(true);
    driver.Step();
    EXPECT_EQ(camera->backgroundColor, k.expected);
  }
}

}  // namespace
}  // namespace zorp
