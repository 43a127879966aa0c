/*
 * Checks how a locale is chosen from a list, changed at run time, named in English, and read from
 * the environment and a data file. The tests that use Localisation::Current() create a TestDriver
 * first, which gives them a state untouched by earlier tests. Bad input is expected to fall back
 * to a usable locale or be ignored, not to fail.
 */
#include "platform/ui/localisation.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/data/files.h"
#include "platform/engine/test_driver.h"
#include "tests/platform/engine/data/temporary_folder.h"

namespace engine::ui {
namespace {

// The order matters: the first entry is the fallback when no preferred locale matches, and the
// tests select entries by index.
const std::vector<std::string> kLocales{"en", "es-ES", "pt-BR", "fr", "de", "zh-Hans", "ja", "ko"};

TEST(Localisation, TheSelectionStartsFromThePreferredLocaleWhenListedElseTheFirst) {
  struct Case {
    const char* preferred;
    const char* selected;
  };
  // An exact match wins. Otherwise the language alone decides, so "es-MX" finds "es-ES" and
  // "ko-KR" finds "ko". With no match, or no preference, the first entry is taken.
  for (const Case& k : {Case{"fr", "fr"}, Case{"pt-BR", "pt-BR"}, Case{"es-MX", "es-ES"}, Case{"it", "en"},
                        Case{"", "en"}, Case{"ko-KR", "ko"}}) {
    SCOPED_TRACE(k.preferred);
    TestDriver driver;
    Localisation& localisation = Localisation::Current();
    localisation.Initialise(kLocales, k.preferred);
    EXPECT_EQ(localisation.selectedLocale(), k.selected);
  }
  TestDriver driver;
  Localisation::Current().Initialise({}, "en");
  // With an empty list there is no first entry to fall back to, so nothing is selected and the
  // index is -1.
  EXPECT_EQ(Localisation::Current().selectedIndex(), -1);
}

TEST(Localisation, StartsOnALaterFrameAndAnnouncesChanges) {
  TestDriver driver;
  GameObject* object = GameObject::Create("Localisation");
  auto* starter = object->AddComponent<LocalisationStarter>();
  // Set before the first step, because the starter does its work on a frame and not when it is
  // added.
  starter->locales = kLocales;
  starter->systemPreferred = "de";
  EXPECT_FALSE(Localisation::Current().initialised());
  driver.Step();
  ASSERT_TRUE(Localisation::Current().initialised());
  EXPECT_EQ(Localisation::Current().selectedLocale(), "de");
  std::vector<std::string> heard;
  Localisation::Current().selectedLocaleChanged.Subscribe([&](const std::string& code) { heard.push_back(code); });
  // Of these five calls only two change the selection. Index 6 selects "ja", its repeat changes
  // nothing, -1 and 8 lie outside the eight entries, and 0 selects "en". The initial "de" is not
  // heard because the subscription came later.
  for (int index : {6, 6, -1, 8, 0}) Localisation::Current().SelectLocale(index);
  EXPECT_EQ(heard, (std::vector<std::string>{"ja", "en"}));
}

TEST(Localisation, EnglishNamesOfLocaleCodes) {
  struct Case {
    const char* code;
    const char* name;
  };
  // A region without a known name is shown as its code, as in "Spanish (419)", and an unknown
  // language comes back as the code itself.
  for (const Case& k : {Case{"en", "English"}, Case{"pt-BR", "Portuguese (Brazil)"}, Case{"zh-Hans", "Chinese (Simplified)"},
                        Case{"it", "Italian"}, Case{"es-419", "Spanish (419)"}, Case{"xx", "xx"}, Case{"nl-BE", "Dutch (Belgium)"}}) {
    EXPECT_EQ(Localisation::EnglishName(k.code), k.name) << k.code;
  }
}

TEST(Localisation, TheSystemLocaleAndTheListFromData) {
  struct Case {
    const char* lcAll;
    const char* expected;
  };
  // The encoding after the dot and the modifier after the at sign are dropped, and the underscore
  // becomes a hyphen. "C" and "POSIX" name no language and give "en".
  for (const Case& k : {Case{"pt_BR.UTF-8", "pt-BR"}, Case{"C", "en"}, Case{"POSIX", "en"}, Case{"de_DE@euro", "de-DE"}}) {
    setenv("LC_ALL", k.lcAll, 1);
    EXPECT_EQ(Localisation::SystemPreferredLocale(), k.expected) << k.lcAll;
  }
  // The variable belongs to the whole process, so it is removed before it can influence other
  // tests.
  unsetenv("LC_ALL");

  engine::testing::TemporaryFolder data;
  EXPECT_EQ(Localisation::LoadLocales(data.path()), (std::vector<std::string>{"en"})) << "missing file";
  ASSERT_TRUE(FileSystem::CreateDirectories(data.path() / "config"));
  // Three ways to be unusable: text that does not parse, a list of the wrong type, and a list
  // without a single usable entry. Each gives the default list.
  for (const char* bad : {"not json", "{\"locales\": 3}", "{\"locales\": [1, \"\"]}"}) {
    ASSERT_TRUE(FileSystem::WriteAllText(data.path() / "config" / "locales.json", bad));
    EXPECT_EQ(Localisation::LoadLocales(data.path()), (std::vector<std::string>{"en"})) << bad;
  }
  // One bad entry does not spoil the list: the number is skipped and the valid codes keep their
  // order.
  ASSERT_TRUE(FileSystem::WriteAllText(data.path() / "config" / "locales.json", "{\"locales\": [\"fr\", 2, \"ja\"]}"));
  EXPECT_EQ(Localisation::LoadLocales(data.path()), (std::vector<std::string>{"fr", "ja"}));
}

}  // namespace
}  // namespace engine::ui
