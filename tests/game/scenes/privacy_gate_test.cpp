#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include <map>
#include <random>

#include "game/match/menu/main_menu_ui.h"
#include "game/match/privacy/ad_consent_manager.h"
#include "game/match/privacy/privacy_menu.h"
#include "platform/engine/data/files.h"
#include "platform/net/client/network_settings.h"
#include "tests/game/scenes/front_end_steps.h"

using namespace zorp;
using zorp::testing::GameClient;
using zorp::testing::GameHarness;
using namespace zorp::testing;

namespace {

bool MainMenuOpen(GameClient& c) {
  MainMenuUI* menu = Find<MainMenuUI>(c);
  return menu && c.In([&] { return menu->IsShowingMenu(); });
}

bool Showing(GameClient& c, const engine::Ref<orvan::OrvanUIPanel>& panel) {
  return c.In([&] { return panel && panel->ShowPanel(); });
}

bool Shown(GameClient& c, const engine::Ref<orvan::OrvanUIButton>& button) {
  return c.In([&] { return button && button->ShowUI(); });
}

}  // namespace

// A fresh data folder: the age step, then the terms step, then the main menu; the three flags
// land in the preferences file at once; the next start passes the gate without showing it.
TEST(PrivacyGate, FreshInstallAsksAgeThenTermsThenOpensTheMainMenuAndIsSkippedNextTime) {
  for (bool personalisedAds : {false, true}) {
    SCOPED_TRACE(personalisedAds ? "with personalised ads" : "without personalised ads");
    std::map<std::string, int> saved;
    {
      GameHarness game(ScreenOptions(1));
      GameClient& c = game.client(0);
      PrivacyMenu* gate = nullptr;
      ASSERT_TRUE(RunUntil(game, [&] { return (gate = Find<PrivacyMenu>(c)) && Showing(c, gate->agePanel); }));
      game.StepSeconds(2.0);  // the start-up overlay has faded out
      EXPECT_TRUE(c.In([] { return AdConsentManager::IsChild(); }));
      EXPECT_FALSE(Showing(c, gate->termsPanel));
      EXPECT_FALSE(Shown(c, gate->confirmAgeButton));
      if (!personalisedAds) Screenshot(game, c, "privacy_age.png");

      // The confirm button follows the age box; a hidden one cannot be pressed.
      Press(c, gate->confirmAgeButton.Get());
      EXPECT_TRUE(Showing(c, gate->agePanel));
      Press(c, gate->over13AgeToggle.Get());
      EXPECT_TRUE(Shown(c, gate->confirmAgeButton));
      Press(c, gate->over13AgeToggle.Get());
      EXPECT_FALSE(Shown(c, gate->confirmAgeButton));
      Press(c, gate->over13AgeToggle.Get());
      game.StepSeconds(0.3);
      Press(c, gate->confirmAgeButton.Get());
      game.StepSeconds(0.5);
      EXPECT_FALSE(Showing(c, gate->agePanel));
      EXPECT_TRUE(Showing(c, gate->termsPanel));
      EXPECT_TRUE(Shown(c, gate->acceptButton));
      if (!personalisedAds) Screenshot(game, c, "privacy_terms.png");

      if (personalisedAds) Press(c, gate->personalisedAdsToggle.Get());
      Press(c, gate->acceptButton.Get());
      Press(c, gate->acceptButton.Get());  // a double press queues nothing more
      // Saved at once: the file on disk holds the answers before anything else happens.
      engine::Preferences file(c.folder() / engine::Preferences::kFileName);
      for (const char* key : {"accepted_terms", "is_child", "consent_given"}) saved[key] = file.GetInt(key, -1);
      EXPECT_EQ(saved["accepted_terms"], 1);
      EXPECT_EQ(saved["is_child"], 0);
      EXPECT_EQ(saved["consent_given"], personalisedAds ? 1 : 0);
      ASSERT_TRUE(RunUntil(game, [&] { return MainMenuOpen(c) && !c.HasScene("PrivacyGate"); }));
      game.StepSeconds(0.5);
      if (!personalisedAds) Screenshot(game, c, "main_menu.png");
    }
    {
      // The next start, with the same preferences.
      GameHarness game(ScreenOptions(1));
      GameClient& c = game.client(0);
      for (const auto& [key, value] : saved) c.preferences().SetInt(key, value);
      bool gateShown = false;
      ASSERT_TRUE(RunUntil(game, [&] {
        if (PrivacyMenu* gate = Find<PrivacyMenu>(c)) gateShown = gateShown || c.In([&] { return gate->IsShowingMenu(); });
        return MainMenuOpen(c);
      }));
      EXPECT_FALSE(gateShown);
      EXPECT_FALSE(c.HasScene("PrivacyGate"));
    }
  }
}

// Phones end apps without warning: a game killed the moment after the terms were accepted has
// the answers on disk. The game runs in a child process that is killed with SIGKILL.
TEST(PrivacyGate, AcceptedTermsSurviveAKilledGame) {
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(channel[0]);
    GameHarness game(ScreenOptions(1));
    GameClient& c = game.client(0);
    const std::string folder = c.folder().string() + "\n";
    if (::write(channel[1], folder.data(), folder.size()) != static_cast<ssize_t>(folder.size())) ::_exit(1);
    PrivacyMenu* gate = nullptr;
    if (!RunUntil(game, [&] { return (gate = Find<PrivacyMenu>(c)) && Showing(c, gate->agePanel); })) ::_exit(1);
    game.StepSeconds(2.0);
    Press(c, gate->over13AgeToggle.Get());
    game.StepSeconds(0.3);
    Press(c, gate->confirmAgeButton.Get());
    game.StepSeconds(0.5);
    Press(c, gate->acceptButton.Get());
    if (::write(channel[1], "accepted\n", 9) != 9) ::_exit(1);
    for (;;) ::pause();  // killed here, before any further frame or a clean exit
  }
  ::close(channel[1]);
  std::string said;
  char byte = 0;
  while (said.find("accepted\n") == std::string::npos && ::read(channel[0], &byte, 1) == 1) said += byte;
  ::close(channel[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_NE(said.find("accepted\n"), std::string::npos) << "the game did not reach the accept: " << said;
  const std::filesystem::path folder = said.substr(0, said.find('\n'));
  engine::Preferences file(folder / engine::Preferences::kFileName);
  EXPECT_EQ(file.GetInt("accepted_terms", -1), 1);
  EXPECT_EQ(file.GetInt("is_child", -1), 0);
  std::filesystem::remove_all(folder);
}

// Missing preferences read as a child who has neither consented nor accepted.
TEST(PrivacyGate, MissingPreferencesReadAsAChildWithoutConsent) {
  engine::World world;
  engine::World::Scope scope(world);
  const auto folder = std::filesystem::temp_directory_path() / ("zorp-consent-" + std::to_string(std::random_device{}()));
  world.UseServices({nullptr, std::make_shared<engine::Preferences>(folder / engine::Preferences::kFileName), nullptr});
  EXPECT_TRUE(AdConsentManager::IsChild());
  EXPECT_FALSE(AdConsentManager::ConsentGiven());
  EXPECT_FALSE(AdConsentManager::AcceptedTerms());
  // Any value other than 1 is false, so a damaged preference never counts as consent.
  engine::Preferences::Default().SetInt("consent_given", 7);
  engine::Preferences::Default().SetInt("is_child", 0);
  EXPECT_FALSE(AdConsentManager::ConsentGiven());
  EXPECT_FALSE(AdConsentManager::IsChild());
  AdConsentManager::SetConsentGiven(true);
  EXPECT_EQ(engine::Preferences::Default().GetInt("consent_given"), 1);
  EXPECT_FALSE(std::filesystem::exists(folder / engine::Preferences::kFileName));  // written only by Save
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
