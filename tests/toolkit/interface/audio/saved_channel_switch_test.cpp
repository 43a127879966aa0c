/*
 * Checks that a channel switch is written to a JSON file when set, and that restoring it applies
 * the stored state to the audio service. The fixture points the default file system at a temporary
 * folder for the length of each test, so real save data is left alone and no record carries over.
 */
#include "toolkit/interface/audio/saved_channel_switch.h"

#include "platform/engine/data/files.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "tests/toolkit/interface/audio/audio_fixture.h"

namespace orvan {
namespace {

class SavedChannelSwitchTest : public testing::AudioFixture {
 protected:
  SavedChannelSwitchTest()
      : previous_(engine::FileSystem::SetDefault(std::make_shared<engine::FileSystem>(data_.path()))),
        service_(MakeService({})) {}
  ~SavedChannelSwitchTest() override { engine::FileSystem::SetDefault(previous_); }

  std::filesystem::path FileOf(const std::string& id) const { return data_.path() / "OrvanSave" / "Audio" / (id + ".json"); }

  // Declaration order matters: previous_ is initialised from the path of data_, and the service is
  // made after the file system has been swapped. The destructor puts the old one back before the
  // folder goes.
  engine::testing::TemporaryFolder data_;
  std::shared_ptr<engine::FileSystem> previous_;
  OrvanSFX& service_;
};

TEST_F(SavedChannelSwitchTest, ASetSwitchIsRestoredInTheNextRun) {
  SavedChannelSwitch music("musicToggle", AudioType::Music);
  music.Set(false);
  EXPECT_FALSE(service_.canPlayMusic);
  // The record is compared byte for byte, including the UTF-8 byte order mark in front.
  EXPECT_EQ(engine::FileSystem::ReadAllText(FileOf("musicToggle")).value_or(""), "\xEF\xBB\xBF{\"isOn\":false}");

  service_.MusicToggleChanged(true);  // as after a restart
  SavedChannelSwitch again("musicToggle", AudioType::Music);
  EXPECT_FALSE(again.Restore());
  EXPECT_FALSE(service_.canPlayMusic);
}

TEST_F(SavedChannelSwitchTest, WithoutARecordTheChannelKeepsItsStateAndNothingIsWritten) {
  for (const char* content : {"", "not json", "[true]"}) {
    // An empty entry writes no file, which covers an absent record; the others leave a file that
    // holds no usable object.
    if (*content != '\0') {
      ASSERT_TRUE(engine::FileSystem::CreateDirectories(FileOf("sfx").parent_path()));
      ASSERT_TRUE(engine::FileSystem::WriteAllText(FileOf("sfx"), content));
    }
    SavedChannelSwitch sfx("sfx", AudioType::SFX);
    EXPECT_TRUE(sfx.Restore()) << content;
    EXPECT_TRUE(service_.canPlaySFX);
  }
  SavedChannelSwitch fresh("never", AudioType::Ambience);
  fresh.Restore();
  EXPECT_FALSE(engine::FileSystem::Exists(FileOf("never")));
}

}  // namespace
}  // namespace orvan
