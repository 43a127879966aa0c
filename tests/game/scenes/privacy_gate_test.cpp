#include <gtest/gtest.h>

#include "game/match/menu/main_menu_ui.h"
#include "game/match/privacy/ad_consent_manager.h"
#include "game/match/privacy/privacy_menu.h"
#include "tests/game/scenes/game_clients.h"
#include "tests/game/scenes/screenshots.h"

using namespace zorp;
using zorp::testing::GameClient;
using zorp::testing::GameClients;

namespace {

bool MainMenuOpen(GameClient& c) {
  MainMenuUI* menu = c.Find<MainMenuUI>();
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
    std::filesystem::path folder;
    {
      GameClients clients;
      clients.KeepFolders();
      GameClient& c = clients.Add(false);
      folder = c.folder;
      PrivacyMenu* gate = nullptr;
      ASSERT_TRUE(clients.RunUntil([&] { return (gate = c.Find<PrivacyMenu>()) && Showing(c, gate->agePanel); }));
      clients.RunFor(2.0);  // the start-up overlay has faded out
      EXPECT_TRUE(c.In([] { return AdConsentManager::IsChild(); }));
      EXPECT_FALSE(Showing(c, gate->termsPanel));
      EXPECT_FALSE(Shown(c, gate->confirmAgeButton));
      if (!personalisedAds) screens::Save(c, "privacy_age.png");

      // The confirm button follows the age box; a hidden one cannot be pressed.
      c.Press(gate->confirmAgeButton.Get());
      EXPECT_TRUE(Showing(c, gate->agePanel));
      c.Press(gate->over13AgeToggle.Get());
      EXPECT_TRUE(Shown(c, gate->confirmAgeButton));
      c.Press(gate->over13AgeToggle.Get());
      EXPECT_FALSE(Shown(c, gate->confirmAgeButton));
      c.Press(gate->over13AgeToggle.Get());
      clients.RunFor(0.3);
      c.Press(gate->confirmAgeButton.Get());
      clients.RunFor(0.5);
      EXPECT_FALSE(Showing(c, gate->agePanel));
      EXPECT_TRUE(Showing(c, gate->termsPanel));
      EXPECT_TRUE(Shown(c, gate->acceptButton));
      if (!personalisedAds) screens::Save(c, "privacy_terms.png");

      if (personalisedAds) c.Press(gate->personalisedAdsToggle.Get());
      c.Press(gate->acceptButton.Get());
      c.Press(gate->acceptButton.Get());  // a double press queues nothing more
      engine::Preferences saved(folder / engine::Preferences::kFileName);
      EXPECT_EQ(saved.GetInt("accepted_terms", -1), 1);
      EXPECT_EQ(saved.GetInt("is_child", -1), 0);
      EXPECT_EQ(saved.GetInt("consent_given", -1), personalisedAds ? 1 : 0);
      ASSERT_TRUE(clients.RunUntil([&] { return MainMenuOpen(c) && !c.Loaded("PrivacyGate"); }));
      clients.RunFor(0.5);
      if (!personalisedAds) screens::Save(c, "main_menu.png");
    }
    {
      GameClients clients;
      GameClient& c = clients.Add(false, folder);
      bool gateShown = false;
      ASSERT_TRUE(clients.RunUntil([&] {
        if (PrivacyMenu* gate = c.Find<PrivacyMenu>()) gateShown = gateShown || c.In([&] { return gate->IsShowingMenu(); });
        return MainMenuOpen(c);
      }));
      EXPECT_FALSE(gateShown);
      EXPECT_FALSE(c.Loaded("PrivacyGate"));
    }
  }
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
