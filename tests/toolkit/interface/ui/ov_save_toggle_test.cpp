/*
 * Checks that a saved toggle loads its value from a small JSON file and writes it back once per
 * change. The fixture points the default file system at a temporary folder, so a test can place a
 * record before the toggle wakes and read the raw text afterwards. A toggle can be initialised by
 * its own activation or by an OrvanSaveSettings object, and the tests cover both routes. Loading
 * must not write, which is checked by comparing the file's exact contents.
 */
#include "toolkit/interface/ui/ov_save_toggle.h"

#include <gtest/gtest.h>

#include "platform/engine/data/files.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "tests/toolkit/interface/ui/ui_test_support.h"

namespace orvan {
namespace {

using testing::UiWorld;

// The UTF-8 byte order mark that a saved record starts with. Records placed by the tests lack it,
// so its presence shows that the toggle has written the file.
constexpr const char* kBom = "\xEF\xBB\xBF";

class SaveToggleTest : public ::testing::Test {
 protected:
  // SetDefault hands back the file system it replaces, which the destructor restores. The folder
  // is declared before previous_ because members are initialised in that order and this expression
  // already needs its path.
  SaveToggleTest() : previous_(engine::FileSystem::SetDefault(std::make_shared<engine::FileSystem>(data_.path()))) {}
  ~SaveToggleTest() override { engine::FileSystem::SetDefault(previous_); }

  std::filesystem::path FileOf(const std::string& id) const { return data_.path() / "OrvanSave" / "Audio" / (id + ".json"); }
  // A file that can't be read becomes a visible marker, so a failed comparison prints something
  // readable.
  std::string Stored(const std::string& id) const { return engine::FileSystem::ReadAllText(FileOf(id)).value_or("<none>"); }
  void Store(const std::string& id, const std::string& text) {
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(FileOf(id).parent_path()));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(FileOf(id), text));
  }

  // An inactive saved toggle under `parent` with its authored value.
  OV_SaveToggle* MakeToggle(const std::string& id, bool authored, engine::Transform* parent = nullptr) {
    engine::GameObject* object = ui.Authored("toggle_" + id, parent);
    // The authored value is set without notifying, and the ID before activation, so waking is the
    // first moment at which a stored value can come in.
    object->AddComponent<engine::ui::Toggle>()->SetIsOnWithoutNotify(authored);
    auto* toggle = object->AddComponent<OV_SaveToggle>();
    toggle->saveID = id;
    return toggle;
  }

  engine::testing::TemporaryFolder data_;
  std::shared_ptr<engine::FileSystem> previous_;
  UiWorld ui;
};

TEST_F(SaveToggleTest, InitialisedOnceByWhicheverComesFirstSoOneChangeWritesOnce) {
  OV_SaveToggle* toggle = MakeToggle("music", true);
  toggle->gameObject().SetActive(true);
  // The toggle has already been activated, so this is the second route to initialisation.
  // Repeating the work would add listeners beyond the two counted below.
  engine::GameObject::Create("Settings")->AddComponent<OrvanSaveSettings>();
  ui.driver.StepFrames(2);
  ASSERT_TRUE(toggle->initiated());
  EXPECT_FALSE(engine::FileSystem::Exists(FileOf("music"))) << "initialising writes nothing";
  // The toggle's own listener and the saving one beside it: one write per change.
  EXPECT_EQ(toggle->Toggle()->onValueChanged.SubscriberCount(), 2u);

  int heard = 0;
  toggle->toggleChanged.Subscribe([&](bool, OrvanUIToggle*) { ++heard; });
  toggle->Toggle()->SetIsOn(false);
  EXPECT_EQ(Stored("music"), std::string(kBom) + "{\"isOn\":false}");
  EXPECT_EQ(heard, 1) << "the toggle's own listener still runs";
}

TEST_F(SaveToggleTest, ARestartShowsTheStoredValueWithoutWriting) {
  Store("music", "{\"isOn\":false}");  // no mark: a write would add one
  OV_SaveToggle* toggle = MakeToggle("music", true);
  int heard = 0;
  // On adds 10 and off adds 1, so a total of 1 means exactly one notification, carrying off.
  toggle->toggleChanged.Subscribe([&](bool isOn, OrvanUIToggle*) { heard += isOn ? 10 : 1; });
  toggle->gameObject().SetActive(true);
  ui.driver.Step();
  EXPECT_FALSE(toggle->IsOn());
  EXPECT_EQ(heard, 1) << "the load reaches the toggle's listeners like a user change";
  EXPECT_EQ(Stored("music"), "{\"isOn\":false}");
}

TEST_F(SaveToggleTest, ATogglePastAnUnreadableRecordKeepsItsValueUntilItsFirstChange) {
  // An empty file, valid JSON that is not an object, and an object whose value has the wrong type.
  for (const char* content : {"", "[true]", "{\"isOn\":\"yes\"}"}) {
    SCOPED_TRACE(content);
    Store("sfx", content);
    OV_SaveToggle* toggle = MakeToggle("sfx", true);
    toggle->gameObject().SetActive(true);
    ui.driver.Step();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(Stored("sfx"), content);
    toggle->Toggle()->SetIsOn(false);
    EXPECT_EQ(Stored("sfx"), std::string(kBom) + "{\"isOn\":false}");
    // Removes this toggle before the next pass makes another with the same ID.
    engine::Object::Destroy(&toggle->gameObject());
    ui.driver.Step();
  }
}

TEST_F(SaveToggleTest, AToggleOnAHiddenPanelHoldsItsStoredValueWhenFirstShown) {
  Store("sfx", "{\"isOn\":false}");
  engine::GameObject* panel = ui.Authored("HiddenPanel");
  OV_SaveToggle* hidden = MakeToggle("sfx", true, &panel->transform());
  hidden->gameObject().SetActive(true);  // active itself, its panel is not
  engine::GameObject::Create("Settings")->AddComponent<OrvanSaveSettings>();
  ui.driver.Step();
  EXPECT_TRUE(hidden->initiated());
  EXPECT_FALSE(hidden->IsOn());

  // Showing the panel wakes the toggle after it was initialised, which must not bring back the
  // authored value of true.
  panel->SetActive(true);
  ui.driver.Step();
  EXPECT_FALSE(hidden->IsOn());
  EXPECT_EQ(Stored("sfx"), "{\"isOn\":false}");
  hidden->Toggle()->SetIsOn(true);
  EXPECT_EQ(Stored("sfx"), std::string(kBom) + "{\"isOn\":true}");
}

TEST_F(SaveToggleTest, TwoTogglesWithOneIdTheLastChangeWins) {
  OV_SaveToggle* a = MakeToggle("shared", true);
  OV_SaveToggle* b = MakeToggle("shared", true);
  for (OV_SaveToggle* t : {a, b}) t->gameObject().SetActive(true);
  ui.driver.Step();
  a->Toggle()->SetIsOn(false);
  b->Toggle()->SetIsOn(false);
  b->Toggle()->SetIsOn(true);
  EXPECT_EQ(Stored("shared"), std::string(kBom) + "{\"isOn\":true}");

  // Authored as off, so the value of true can only have come from the file.
  OV_SaveToggle* next = MakeToggle("shared", false);  // the next start
  next->gameObject().SetActive(true);
  ui.driver.Step();
  EXPECT_TRUE(next->IsOn());
}

}  // namespace
}  // namespace orvan
