// Panels away from the game: what they store, and how they bear a missing piece.
#include <gtest/gtest.h>

#include "game/meta/settings/audio_settings_panel.h"
#include "game/meta/settings/online_settings_panel.h"
#include "game/meta/settings/settings_preferences.h"
#include "platform/engine/base/log.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/test_driver.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "toolkit/interface/ui/orvan_ui_properties.h"

namespace zorp {
namespace {

// Gives each test its own preferences file and log capture. The folder is declared first because
// the initialisers of the two defaults below it use its path, and the destructor puts the earlier
// defaults back.
class SettingsPanelsTest : public ::testing::Test {
 protected:
  SettingsPanelsTest()
      : files_(engine::FileSystem::SetDefault(std::make_shared<engine::FileSystem>(data_.path()))),
        preferences_(engine::Preferences::SetDefault(
            std::make_shared<engine::Preferences>(data_.path() / engine::Preferences::kFileName))) {}
  ~SettingsPanelsTest() override {
    engine::Preferences::SetDefault(preferences_);
    engine::FileSystem::SetDefault(files_);
  }
  // Returns the panel on an inactive object, so a test can assign fields and stored preferences
  // first. The caller must activate the object, or the panel never wakes.
  template <class Panel>
  Panel* Make() {
    engine::GameObject* object = engine::GameObject::Create<engine::ui::RectTransform>("Panel");
    object->SetActive(false);
    object->AddComponent<orvan::ElementProperties>();
    return object->AddComponent<Panel>();
  }

  engine::testing::TemporaryFolder data_;
  std::shared_ptr<engine::FileSystem> files_;
  std::shared_ptr<engine::Preferences> preferences_;
  engine::CaptureSink logs;
  engine::TestDriver driver;
};

TEST_F(SettingsPanelsTest, VolumesRoundHalfToEvenAndStoredValuesAreKeptInRange) {
  struct Round {
    float value;
    int stored;
  };
  // Exact halves go to the even neighbour: 7.5 becomes 8 but 6.5 becomes 6. Ordinary rounding away
  // from zero would give 7 for 6.5 and 3 for 2.5.
  for (const Round& k : {Round{7.5f, 8}, Round{6.5f, 6}, Round{2.5f, 2}, Round{3.5f, 4}, Round{0.4f, 0}, Round{9.51f, 10}})
    EXPECT_EQ(settings::RoundHalfToEven(k.value), k.stored) << k.value;
  struct Stored {
    int value;
    int volume;
  };
  // Stored volumes are limited to 0 to 10 when read, so -4 reads as 0 and 11 as 10, while 3 passes
  // unchanged.
  for (const Stored& k : {Stored{-4, 0}, Stored{3, 3}, Stored{11, 10}}) {
    engine::Preferences::Default().SetInt(AudioSettingsPanel::musicVolKey, k.value);
    EXPECT_EQ(AudioSettingsPanel::MusicVolume(), k.volume);
  }
  // With the key gone the volume reads as 7, the default, and not as either end of the range.
  engine::Preferences::Default().DeleteKey(AudioSettingsPanel::musicVolKey);
  EXPECT_EQ(AudioSettingsPanel::MusicVolume(), 7);
  // With three tracks the valid indexes are 0 to 2, so a stored 5 falls back to track 0 instead of
  // being clamped to 2.
  engine::Preferences::Default().SetInt(AudioSettingsPanel::musicKey, 5);
  EXPECT_EQ(AudioSettingsPanel::MusicTrack(3), 0);
  // The repeated read proves that the warning is not raised again. The count covers the whole
  // test, so the out-of-range volumes above must not have warned either.
  EXPECT_EQ(AudioSettingsPanel::MusicTrack(3), 0);
  EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 1u) << "one warning per key";
}

TEST_F(SettingsPanelsTest, WithoutTracksTheAudioPanelWarnsAndItsArrowsDoNothing) {
  auto* panel = Make<AudioSettingsPanel>();
  engine::GameObject* arrow = engine::GameObject::Create<engine::ui::RectTransform>("Next", &panel->transform());
  arrow->AddComponent<engine::ui::Button>();
  panel->rightButton = engine::Ref<orvan::OrvanUIButton>(arrow->AddComponent<orvan::OrvanUIButton>());
  panel->gameObject().SetActive(true);
  driver.Step();
  EXPECT_TRUE(logs.Contains("No music tracks assigned to MusicSelector!"));
  // One direction goes through the button and the other through the method, since only the right
  // arrow is assigned. With no tracks neither may move the index or write the key.
  panel->rightButton->Btn()->OnSubmit();
  panel->SelectPreviousTrack();
  EXPECT_EQ(panel->currentTrackIndex, 0);
  EXPECT_FALSE(engine::Preferences::Default().HasKey(AudioSettingsPanel::musicKey));
}

TEST_F(SettingsPanelsTest, WithoutASessionManagerTheRegionIsOnlyStored) {
  auto* panel = Make<OnlineSettingsPanel>();
  engine::GameObject* drop = engine::GameObject::Create<engine::ui::RectTransform>("Region", &panel->transform());
  auto* dropdown = drop->AddComponent<engine::ui::Dropdown>();
  dropdown->AddOptions({"Best", "Europe", "USA"});
  panel->_regionDropDown_Mobile = engine::Ref<engine::ui::Dropdown>(dropdown);
  // Stored before the panel wakes, so the dropdown must come up on entry 2, "USA", instead of its
  // first entry.
  engine::Preferences::Default().SetInt(OnlineSettingsPanel::matchmakingRegionKey, 2);
  panel->gameObject().SetActive(true);
  driver.StepFrames(4);
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_TRUE(logs.Contains("No session manager found"));
  // Changing the value must reach the preferences file at once, even though there is no session
  // manager to take the region.
  dropdown->SetValue(1);
  EXPECT_NE(engine::FileSystem::ReadAllText(data_.path() / engine::Preferences::kFileName).value_or("").find("\"matchmakingRegion\":1"),
            std::string::npos);
}

}  // namespace
}  // namespace zorp
