/*
 * Drives a whole game client through its settings screen and checks that each change reaches the
 * live game, the panel and the files on disk. Every test builds its own one-client harness,
 * accepts the terms, then goes through OpenSettings and ShowTab, so panels are reached by pressing
 * what a player would press. Values that a test wants the game to find are stored before the
 * settings open, because the game and the panels pick them up on the way in. Game objects are
 * looked up and read inside c.In, while the preferences are read back from their file to prove
 * that a change has really been written.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/meta/settings/accessibility_settings_panel.h"
#include "game/meta/settings/audio_settings_panel.h"
#include "game/meta/settings/data_settings_panel.h"
#include "game/meta/settings/online_settings_panel.h"
#include "game/meta/settings/privacy_settings_panel.h"
#include "game/meta/settings/settings_manager.h"
#include "game/meta/widgets/button_cycler.h"
#include "game/scenes/settings_content.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/json.h"
#include "platform/render/camera.h"
#include "platform/services/local_ad_mediation.h"
#include "platform/ui/localisation.h"
#include "tests/game/scenes/front_end_steps.h"
#include "toolkit/foundation/screen/main_camera.h"
#include "toolkit/interface/audio/orvan_sfx.h"
#include "toolkit/interface/ui/ov_save_toggle.h"

using namespace zorp;
using namespace zorp::testing;

namespace {

// The values index both settings->toggles and settings->panels, so their order must match the
// order of the tabs on the screen. EveryTabPictured also casts 0 to 5 to this type and keeps its
// file names in the same order.
enum Tab { kAccessibility, kAudio, kData, kLanguage, kOnline, kPrivacy };

// Opens the settings from the main menu and waits until the first tab's panel shows.
SettingsManager* OpenSettings(GameHarness& game, GameClient& c) {
  MainMenuUI* menu = OpenMainMenu(game, c);
  // A menu that did not open is passed on as null, so callers check the result with ASSERT_NE
  // before they touch a panel.
  if (!menu) return nullptr;
  Press(c, menu->_settingsButton.Get());
  SettingsManager* settings = nullptr;
  // The lookup is repeated on each poll, because the manager exists only some time after the
  // press. The && keeps panels[0] from being read while the pointer is still null. This is EXPECT
  // and not ASSERT because gtest's ASSERT macros need a function that returns void.
  EXPECT_TRUE(RunUntil(game, [&] {
    settings = Find<SettingsManager>(c);
    return settings && c.In([&] { return settings->panels[0]->ShowPanel(); });
  }));
  game.StepSeconds(0.5);
  return settings;
}

// Panel must be the class that sits at the given tab: the static_cast is unchecked, so a wrong
// pairing compiles and then reads the wrong memory. A caller that needs no panel members can pass
// SettingsPanelBase for any tab.
template <class Panel>
Panel* ShowTab(GameHarness& game, GameClient& c, SettingsManager* settings, Tab tab) {
  Press(c, settings->toggles[tab]->Toggle());
  game.StepSeconds(0.5);
  return c.In([&] { return static_cast<Panel*>(settings->panels[tab].Get()); });
}

// The preferences as written on disk: what a restart would read.
engine::json::Json PreferencesFile(GameClient& c) {
  // A file that does not exist yet counts as an empty object, so on a first run each key simply
  // reads as absent. The last argument of parse turns exceptions off, so broken text gives a
  // discarded value instead of a throw.
  const auto text = engine::FileSystem::ReadAllText(c.preferences().file());
  return text ? engine::json::Json::parse(*text, nullptr, false) : engine::json::Json::object();
}

// Finds a switch by the ID its record is saved under and gives null if no toggle has it. The
// lambda spells out its return type because a toggle pointer and nullptr cannot be deduced to one
// type.
orvan::OV_SaveToggle* SavedToggle(GameClient& c, const std::string& id) {
  return c.In([&]() -> orvan::OV_SaveToggle* {
    for (auto* toggle : c.world().FindObjectsByType<orvan::OV_SaveToggle>(true))
      if (toggle->saveID == id) return toggle;
    return nullptr;
  });
}

float TargetMusic(GameClient& c) { return c.In([] { return orvan::OrvanSFX::Instance()->targetMusicVolume; }); }

}  // namespace

// A first run shows the defaults; a slider stores its value rounded half to even at once, the
// colour buttons colour the camera and store their index, and the music switch writes its record.
TEST(Settings, FirstRunDefaultsAndEveryChangeIsStoredAtOnce) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  SettingsManager* settings = OpenSettings(game, c);
  ASSERT_NE(settings, nullptr);
  c.In([&] {
    EXPECT_EQ(AccessibilitySettingsPanel::BackgroundColor(6), 0);
    EXPECT_EQ(AudioSettingsPanel::MusicVolume(), 7);
    EXPECT_EQ(AudioSettingsPanel::SFXVolume(), 7);
  });
  // Volume levels run up to 10 and the player works with a tenth of that, so the default level 7
  // becomes 0.7.
  EXPECT_FLOAT_EQ(TargetMusic(c), 0.7f);

  auto* audio = ShowTab<AudioSettingsPanel>(game, c, settings, kAudio);
  c.In([&] {
    EXPECT_FLOAT_EQ(audio->musicVolumeSlider->value(), 7.0f);
    EXPECT_FLOAT_EQ(audio->sfxVolumeSlider->value(), 7.0f);
    EXPECT_EQ(audio->currentTrackIndex, 0);
    EXPECT_EQ(audio->trackNameText->text(), "Snack Attack");
  });
  struct Case {
    float slider;
    int stored;
  };
  // The halves tell the rounding rules apart: 7.5 and 3.5 go up to 8 and 4, but 6.5 and 2.5 go
  // down to 6 and 2, where rounding half up would give 7 and 3. No expected value equals the
  // default 7 or the one before it, so a write that did not happen cannot pass.
  for (const Case& k : {Case{7.5f, 8}, Case{6.5f, 6}, Case{2.5f, 2}, Case{3.5f, 4}, Case{9.2f, 9}}) {
    SCOPED_TRACE(k.slider);
    c.In([&] { audio->musicVolumeSlider->SetValue(k.slider); });
    // The fallback -1 is no valid level or index, so a missing key fails here instead of passing
    // as a stored value.
    EXPECT_EQ(PreferencesFile(c).value("musicVolKey", -1), k.stored);
    // The live volume is not rounded: with the slider at 7.5 the target is 0.75 while the file
    // holds 8.
    EXPECT_FLOAT_EQ(TargetMusic(c), k.slider / 10.0f);
  }
  c.In([&] { audio->sfxVolumeSlider->SetValue(6.5f); });
  EXPECT_EQ(PreferencesFile(c).value("sfxVolKey", -1), 6);

  orvan::OV_SaveToggle* music = SavedToggle(c, "musicToggle");
  ASSERT_NE(music, nullptr);
  // This has to come before the press, which creates the record.
  EXPECT_FALSE(c.ReadRecord("Audio", "musicToggle")) << "opening the panel writes no switch";
  Press(c, music->Toggle());
  EXPECT_EQ(c.ReadRecord("Audio", "musicToggle").value_or("<none>"), "{\"isOn\":false}");
  EXPECT_FALSE(c.In([] { return orvan::OrvanSFX::Instance()->canPlayMusic; }));

  auto* accessibility = ShowTab<AccessibilitySettingsPanel>(game, c, settings, kAccessibility);
  // The button's position in the list is the stored index and also the index into the colour
  // table, so the two orders must agree.
  Press(c, accessibility->backgroundColorButtons[3].Get());
  EXPECT_EQ(PreferencesFile(c).value("backgroundColorKey", -1), 3);
  c.In([] {
    EXPECT_EQ(orvan::MainCamera::GetCamera().backgroundColor, settings_content::BackgroundColours()->ColorValues()[3]);
  });

  auto* online = ShowTab<OnlineSettingsPanel>(game, c, settings, kOnline);
  game.StepSeconds(0.2);
  c.In([&] { EXPECT_EQ(online->_regionDropDown_Mobile->value(), 0); });
  // Filling the dropdown must not count as a choice by the player. The check stands before
  // SetValue(2), which does write the key.
  EXPECT_FALSE(PreferencesFile(c).contains("matchmakingRegion")) << "showing the stored region stores nothing";
  c.In([&] { online->_regionDropDown_Mobile->SetValue(2); });
  EXPECT_EQ(PreferencesFile(c).value("matchmakingRegion", -1), 2);
  // The preference holds the dropdown index, 2, while the session manager works with the region
  // code that belongs to it.
  c.In([&] { EXPECT_EQ(NetworkSessionManager::Find(c.world())->currentRegion, "us"); });
}

// A switch saved off before this run is off from the start, and the panel shows it off without
// writing the record again.
TEST(Settings, ASavedSwitchHoldsAfterARestartWithoutARewrite) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  const auto file = c.folder() / "OrvanSave" / "Audio" / "musicToggle.json";
  ASSERT_TRUE(engine::FileSystem::CreateDirectories(file.parent_path()));
  ASSERT_TRUE(engine::FileSystem::WriteAllText(file, "{\"isOn\":false}"));  // no mark: a write would add one
  // The record must be on disk before the game starts. The switch is then checked before the
  // settings are opened, so the off state can only come from startup and not from the panel.
  ASSERT_TRUE(game.StepUntilReady());
  game.StepSeconds(0.5);
  EXPECT_FALSE(c.In([] { return orvan::OrvanSFX::Instance()->canPlayMusic; }));
  SettingsManager* settings = OpenSettings(game, c);
  ASSERT_NE(settings, nullptr);
  ShowTab<AudioSettingsPanel>(game, c, settings, kAudio);
  orvan::OV_SaveToggle* music = SavedToggle(c, "musicToggle");
  ASSERT_NE(music, nullptr);
  EXPECT_FALSE(c.In([&] { return music->IsOn(); }));
  // Compares the raw file text, so even a rewrite of the same value would show through the mark it
  // adds.
  EXPECT_EQ(engine::FileSystem::ReadAllText(file).value_or(""), "{\"isOn\":false}");
}

// The arrows wrap both ways, and each switch is logged and stored.
TEST(Settings, TrackArrowsWrapBothWays) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  SettingsManager* settings = OpenSettings(game, c);
  ASSERT_NE(settings, nullptr);
  auto* audio = ShowTab<AudioSettingsPanel>(game, c, settings, kAudio);
  struct Step {
    bool right;
    int index;
    const char* clip;
  };
  // With three tracks, left from 0 wraps to 2 and right from 2 wraps to 0. The steps walk 0, 2, 0,
  // 1, 2, 0, which crosses the end of the list once leftwards and twice rightwards.
  for (const Step& s : {Step{false, 2, "music_results"}, Step{true, 0, "music_menu"}, Step{true, 1, "music_game"},
                        Step{true, 2, "music_results"}, Step{true, 0, "music_menu"}}) {
    // Two clips come up twice in the walk, so without clearing, a later step could pass on the log
    // line of an earlier one.
    c.logs().Clear();
    Press(c, s.right ? audio->rightButton.Get() : audio->leftButton.Get());
    EXPECT_EQ(c.In([&] { return audio->currentTrackIndex; }), s.index);
    EXPECT_TRUE(c.LogContains(std::string("Switching to music track: ") + s.clip));
    EXPECT_EQ(PreferencesFile(c).value("trackKey", -1), s.index);
    // The label shows a display name and not the clip name from the log: index 0 plays music_menu
    // but reads "Snack Attack".
    EXPECT_EQ(c.In([&] { return audio->trackNameText->text(); }), settings_content::TrackNames()[static_cast<size_t>(s.index)]);
  }
}

// Yes on the confirmation deletes every stored setting and starts the game again at the gate.
TEST(Settings, DeleteSaveYesClearsEverySettingAndRestartsAtThePrivacyGate) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  // Every key gets a value first, since a key that was never stored would pass the checks at the
  // end whether or not the delete works.
  for (const char* key : {"backgroundColorKey", "musicVolKey", "sfxVolKey", "trackKey", "matchmakingRegion"})
    c.preferences().SetInt(key, 1);
  SettingsManager* settings = OpenSettings(game, c);
  ASSERT_NE(settings, nullptr);
  auto* data = ShowTab<DataSettingsPanel>(game, c, settings, kData);
  Press(c, data->deleteSaveDate.Get());
  game.StepSeconds(0.5);
  EXPECT_TRUE(c.In([&] { return data->deleteSaveConfirmationPanel->ShowPanel() && !data->mainPanel->ShowPanel(); }));
  // No is tried first: it must bring the main panel back with the delete button still working,
  // which the second round then uses.
  Press(c, data->deleteSaveNoButton.Get());
  game.StepSeconds(0.5);
  EXPECT_TRUE(c.In([&] { return !data->deleteSaveConfirmationPanel->ShowPanel() && data->mainPanel->ShowPanel(); }));
  Press(c, data->deleteSaveDate.Get());
  game.StepSeconds(0.5);
  Press(c, data->deleteSaveYesButton.Get());
  ASSERT_TRUE(RunUntil(game, [&] { return c.HasScene("PrivacyGate") && !c.HasScene("Settings"); }));
  // The extra second lets the restarted game run on, so a key that it or the closing scene writes
  // back is caught below.
  game.StepSeconds(1.0);
  const engine::json::Json stored = PreferencesFile(c);
  for (const char* key : {"backgroundColorKey", "musicVolKey", "sfxVolKey", "trackKey", "matchmakingRegion"}) {
    // Memory and file are checked separately, because a delete that was not saved would come back
    // at the next start.
    EXPECT_FALSE(c.preferences().HasKey(key)) << key;
    EXPECT_FALSE(stored.contains(key)) << key;
  }
}

// A child never sees the personalised-ads toggle and opening the panel writes no consent; an
// adult's change is in the preferences file at once and reaches the ad SDK at once.
TEST(Settings, PersonalisedAdsToggleOnlyForAdultsAndSavedAtOnce) {
  for (const bool child : {true, false}) {
    SCOPED_TRACE(child ? "child" : "adult");
    // A new harness for each pass keeps the first pass's preferences out of the second.
    GameHarness game(ScreenOptions(1));
    AcceptedTermsBefore(game);
    GameClient& c = game.client(0);
    c.preferences().SetInt("is_child", child ? 1 : 0);
    // Removed after AcceptedTermsBefore, so a key found later can only have been written by this
    // run.
    c.preferences().DeleteKey("consent_given");
    SettingsManager* settings = OpenSettings(game, c);
    ASSERT_NE(settings, nullptr);
    auto* privacy = ShowTab<PrivacySettingsPanel>(game, c, settings, kPrivacy);
    Press(c, privacy->openSettingsBtn.Get());
    game.StepSeconds(0.5);
    EXPECT_TRUE(c.In([&] { return privacy->trackingPanel->ShowPanel(); }));
    // activeInHierarchy also counts inactive parents, so it tells whether the toggle can really be
    // seen on the open tracking panel.
    const bool shown = c.In([&] { return privacy->personalisedAdsToggle->gameObject().activeInHierarchy(); });
    EXPECT_EQ(shown, !child);
    EXPECT_FALSE(PreferencesFile(c).contains("consent_given"));
    // The rest presses the toggle, which a child does not have.
    if (child) continue;
    Press(c, privacy->personalisedAdsToggle.Get());
    EXPECT_EQ(PreferencesFile(c).value("consent_given", -1), 1);
    auto* ads = c.In([] { return dynamic_cast<engine::services::LocalAdMediation*>(&engine::services::AdMediation()); });
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->consent());
    Press(c, privacy->personalisedAdsToggle.Get());
    // Switching off stores an explicit 0 and does not delete the key, so a refusal stays distinct
    // from never having been asked.
    EXPECT_EQ(PreferencesFile(c).value("consent_given", -1), 0);
    EXPECT_FALSE(ads->consent());
    Press(c, privacy->backToPrivacyBtn.Get());
    game.StepSeconds(0.5);
    EXPECT_TRUE(c.In([&] { return privacy->mainPanel->ShowPanel() && !privacy->trackingPanel->ShowPanel(); }));
    EXPECT_EQ(c.In([&] { return privacy->openPrivacyUrl->url; }), "https://zorp.example/privacy");
  }
}

// Stored indexes outside their lists (from a damaged or older preferences file) read as 0.
TEST(Settings, StoredIndexesOutsideTheirListsStartAtZero) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  // Indexes are tried above their lists (99, 17) and below (-3), and fall back to 0. The volume
  // behaves differently: 40 is cut to the top level, 10, and not reset.
  c.preferences().SetInt("trackKey", 99);
  c.preferences().SetInt("backgroundColorKey", -3);
  c.preferences().SetInt("musicVolKey", 40);
  c.preferences().SetInt("matchmakingRegion", 17);
  SettingsManager* settings = OpenSettings(game, c);
  ASSERT_NE(settings, nullptr);
  c.In([] {
    EXPECT_EQ(orvan::MainCamera::GetCamera().backgroundColor, settings_content::BackgroundColours()->ColorValues()[0]);
    EXPECT_EQ(AccessibilitySettingsPanel::BackgroundColor(6), 0);
    EXPECT_EQ(AudioSettingsPanel::MusicVolume(), 10);
  });
  auto* audio = ShowTab<AudioSettingsPanel>(game, c, settings, kAudio);
  c.In([&] {
    EXPECT_EQ(audio->currentTrackIndex, 0);
    EXPECT_EQ(audio->trackNameText->text(), "Snack Attack");
    EXPECT_FLOAT_EQ(audio->musicVolumeSlider->value(), 10.0f);
  });
  auto* online = ShowTab<OnlineSettingsPanel>(game, c, settings, kOnline);
  game.StepSeconds(0.2);
  c.In([&] { EXPECT_EQ(online->_regionDropDown_Mobile->value(), 0); });
  // Exactly one warning may name the bad value, although by now the game has started and the audio
  // panel has shown the track. The search matches the quoted key and number, so a reworded message
  // breaks it.
  int trackWarnings = 0;
  for (const std::string& line : c.logs().Texts(engine::LogLevel::Warning))
    if (line.find("\"trackKey\" 99") != std::string::npos) ++trackWarnings;
  EXPECT_EQ(trackWarnings, 1);
}

// On an English system the language tab reads "English" and cycles through the table both ways.
TEST(Settings, LanguageTabCyclesTheLocales) {
  // Set before the harness is built, so the game starts under this locale. LC_ALL takes precedence
  // over LANG and the other LC_ variables, and the 1 overwrites a value the machine already has.
  setenv("LC_ALL", "en_GB.UTF-8", 1);
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  SettingsManager* settings = OpenSettings(game, c);
  ASSERT_NE(settings, nullptr);
  auto* language = ShowTab<LanguageSettingsPanel>(game, c, settings, kLanguage);
  ButtonCycler* cycler = c.In([&] { return language->GetComponent<ButtonCycler>(); });
  ASSERT_NE(cycler, nullptr);
  auto shown = [&] { return c.In([&] { return cycler->label->text(); }); };
  EXPECT_EQ(shown(), "English");
  c.In([&] { cycler->rightButton->OnSubmit(); });
  EXPECT_EQ(shown(), "Español");
  EXPECT_EQ(c.In([] { return engine::ui::Localisation::Current().selectedLocale(); }), "es-ES");
  // Going left from Español leads back to English and then past it to Korean and Japanese, so the
  // start of the table wraps to its end.
  for (const char* name : {"English", "Korean", "Japanese"}) {
    c.In([&] { cycler->leftButton->OnSubmit(); });
    EXPECT_EQ(shown(), name);
  }
  unsetenv("LC_ALL");
}

// Every tab, pictured at the reference size and the two other shapes the game supports.
TEST(Settings, EveryTabPictured) {
  struct Shape {
    int width, height;
    const char* suffix;
  };
  for (const Shape& shape : {Shape{1280, 720, ""}, Shape{960, 540, "_960x540"}, Shape{540, 960, "_540x960"}}) {
    // The screen size goes in through the options, so each shape needs a harness of its own.
    GameHarnessOptions options = ScreenOptions(1);
    options.screenWidth = shape.width;
    options.screenHeight = shape.height;
    GameHarness game(options);
    AcceptedTermsBefore(game);
    GameClient& c = game.client(0);
    c.preferences().SetInt("is_child", 0);
    SettingsManager* settings = OpenSettings(game, c);
    ASSERT_NE(settings, nullptr);
    const char* names[] = {"accessibility", "audio", "data", "language", "online", "privacy"};
    for (int tab = 0; tab < 6; ++tab) {
      ShowTab<SettingsPanelBase>(game, c, settings, static_cast<Tab>(tab));
      game.StepSeconds(0.5);
      Screenshot(game, c, std::string("settings_") + names[tab] + shape.suffix + ".png");
    }
  }
}

// In the real game the accessibility panel is the source of the background-colour achievement:
// the stored colour counts for nothing, a new one completes it, also after leaving the tab.
TEST(Settings, ANewBackgroundColourCompletesItsAchievement) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  SettingsManager* settings = OpenSettings(game, c);
  ASSERT_NE(settings, nullptr);
  auto complete = [&] { return c.In([] { return orvan::AchievementManager::IsAchievementComplete("103_background"); }); };
  auto* accessibility = ShowTab<AccessibilitySettingsPanel>(game, c, settings, kAccessibility);
  // With nothing stored the colour index is 0, so this press picks the colour already in use and
  // must not count as a change.
  Press(c, accessibility->backgroundColorButtons[0].Get());  // the stored one
  game.Step();
  EXPECT_FALSE(complete());
  // Leaving the tab and coming back must not break the panel's link to the achievement. The
  // pointer from before is used again, since the panel object stays the same.
  ShowTab<AudioSettingsPanel>(game, c, settings, kAudio);
  ShowTab<AccessibilitySettingsPanel>(game, c, settings, kAccessibility);
  Press(c, accessibility->backgroundColorButtons[4].Get());
  game.StepSeconds(0.2);
  EXPECT_TRUE(complete());
  // The saved record is checked as well as the live state. The text search relies on "completed"
  // following directly after the ID in the record.
  EXPECT_NE(c.ReadRecord("Achievements", "AchievementSave").value_or("").find("\"achievementID\":\"103_background\",\"completed\":true"),
            std::string::npos);
}
