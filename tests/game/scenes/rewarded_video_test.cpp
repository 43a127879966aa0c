// Rewarded videos and the interstitial in the running game: the confirmation screen pays three
// saved crates or one hat (then offered no more), closes with the sound as it was when a video is
// unavailable or fails, logs the wrapper's lines in order, and still works after the save was
// deleted; the results screen offers both videos and shows an interstitial before Play Again.
#include <gtest/gtest.h>

#include "game/match/results/results_manager.h"
#include "game/match/spine/game.h"
#include "game/match/spine/game_manager.h"
#include "game/meta/ads/ad_manager.h"
#include "game/meta/ads/rewarded_ad_menus.h"
#include "game/meta/customisation/shop_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/services/local_ad_mediation.h"
#include "tests/game/scenes/front_end_steps.h"
#include "toolkit/interface/scenes/loading_control.h"
#include "toolkit/interface/scenes/scene_catalogue.h"
#include "toolkit/interface/scenes/scene_initialisation.h"

using namespace zorp;
using namespace zorp::testing;
using rewards::PayloadType;

namespace {

engine::services::LocalAdMediation& Ads() {
  return dynamic_cast<engine::services::LocalAdMediation&>(engine::services::AdMediation());
}

void Load(GameClient& c, const std::string& scene) {
  c.In([&] {
    auto* init = c.world().FindFirstObjectByType<orvan::SceneInitialisation>();
    orvan::LoadingControl::LoadScene(orvan::SceneLoad::Additive(orvan::SceneCatalogue::Find(init->scenes, scene)));
  });
}

AdManager& Manager(GameClient& c) {
  return *c.In([] { return AdManager::Instance->Get(); });
}

float Volume(GameClient& c) {
  return c.In([] { return engine::audio::AudioListener::volume(); });
}

int SavedCrates(GameClient& c) {
  const auto text = c.ReadRecord("Zorp", "gameData", orvan::DataConfig{true});
  if (!text) return -1;
  const auto record = engine::json::FromText<GameData>(*text);
  return record ? record->NumberOfCrates() : -1;
}

std::vector<std::string> OwnedItems(GameClient& c) {
  const auto text = c.ReadRecord("user", "shopItems", orvan::DataConfig{true});
  if (!text) return {};
  const auto record = engine::json::FromText<customisation::ShopSave>(*text);
  return record ? record->purchasedItems : std::vector<std::string>{};
}

class RewardedVideo : public ::testing::Test {
 protected:
  RewardedVideo() : game(ScreenOptions(1)), c(game.client(0)) {
    AcceptedTermsBefore(game);
    EXPECT_TRUE(RunUntil(game, [&] { return c.In([] { return GameManager::Ready(); }); }));
  }

  // Opens the confirmation for `type` as the results screen does and answers it.
  void Offer(PayloadType type, bool watch) {
    c.In([&] { Manager(c).SetPayloadRequest(type); });
    Load(c, "RewardedAdConfirmation");
    RewardedAdManager* screen = nullptr;
    ASSERT_TRUE(RunUntil(game, [&] {
      screen = Find<RewardedAdManager>(c);
      return screen && screen->menu() && c.In([&] { return screen->menu()->IsShowingMenu(); });
    })) << ::testing::PrintToString(c.SceneNames());
    game.StepSeconds(0.5);
    RewardedAdMenu* menu = screen->menu();
    EXPECT_EQ(menu->payloadType, type);
    Press(c, (watch ? menu->watchAdButton : menu->backButton).Get());
    Press(c, menu->watchAdButton.Get());  // a second press does nothing: the buttons are off
    ASSERT_TRUE(RunUntil(game, [&] { return !c.HasScene("RewardedAdConfirmation"); }, 10.0));
    game.StepSeconds(0.5);
  }

  std::vector<std::string> WrapperLines() {
    std::vector<std::string> lines;
    for (const auto& text : c.logs().Texts(engine::LogLevel::Info))
      if (text.starts_with("RewardedVideo")) lines.push_back(text.substr(0, text.find(' ')));
    return lines;
  }

  GameHarness game;
  GameClient& c;
};

}  // namespace

TEST_F(RewardedVideo, ACrateVideoAddsThreeSavedCratesAndAHatVideoAddsTheHatOnce) {
  c.In([] { engine::audio::AudioListener::SetVolume(0.6f); });
  ASSERT_NO_FATAL_FAILURE(Offer(PayloadType::Crates, true));
  EXPECT_EQ(SavedCrates(c), 6);
  EXPECT_FLOAT_EQ(Volume(c), 0.6f);
  EXPECT_EQ(WrapperLines(), (std::vector<std::string>{"RewardedVideoOnAdOpenedEvent", "RewardedVideoOnAdRewardedEvent",
                                                      "RewardedVideoOnAdClosedEvent"}));

  // The two rewarded-video hats of the catalogue, one per video, then none is left to offer.
  std::vector<std::string> won;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(c.In([&] { return Manager(c).TryGeneratePayload(PayloadType::Hat); }));
    const std::string hat =
        c.In([&] { return static_cast<const rewards::HatPayload&>(*Manager(c).generatedPayload())._Item()->UniqueID(); });
    EXPECT_EQ(std::count(won.begin(), won.end(), hat), 0) << "an owned hat was offered again";
    ASSERT_NO_FATAL_FAILURE(Offer(PayloadType::Hat, true));
    won.push_back(hat);
    EXPECT_EQ(OwnedItems(c), won);
  }
  EXPECT_FALSE(c.In([&] { return Manager(c).TryGeneratePayload(PayloadType::Hat); }));
  EXPECT_EQ(SavedCrates(c), 6);

  // A hat video with no hat left to draw grants nothing (the last drawn hat is owned already).
  ASSERT_NO_FATAL_FAILURE(Offer(PayloadType::Hat, true));
  EXPECT_EQ(OwnedItems(c), won);
  EXPECT_TRUE(c.LogContains("A hat video paid out with no hat left to give; nothing is granted"));
}

TEST_F(RewardedVideo, UnavailableFailingOrDeclinedVideosCloseTheScreenAndPayNothing) {
  struct Case {
    const char* what;
    bool available;
    engine::services::StandInOutcome show;
    bool watch;
  };
  const Case cases[] = {
      {"unavailable", false, engine::services::StandInOutcome::Succeed, true},
      {"fails to show", true, engine::services::StandInOutcome::Fail, true},
      {"declined", true, engine::services::StandInOutcome::Succeed, false},
  };
  c.In([] { engine::audio::AudioListener::SetVolume(0.0f); });  // a muted game stays muted
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    c.In([&] {
      Ads().script().rewardedAvailable = k.available;
      Ads().script().rewardedShow.outcome = k.show;
    });
    ASSERT_NO_FATAL_FAILURE(Offer(PayloadType::Crates, k.watch));
    EXPECT_EQ(c.ReadRecord("Zorp", "gameData", orvan::DataConfig{true}).has_value() ? SavedCrates(c) : 3, 3);
    EXPECT_FLOAT_EQ(Volume(c), 0.0f);
  }
}

TEST_F(RewardedVideo, BothKindsStillPayAfterTheSaveWasDeleted) {
  c.In([] { GameManager::DeleteSaveAndRestart(); });
  ASSERT_TRUE(RunUntil(game, [&] { return !c.In([] { return GameManager::Ready(); }); }));
  game.StepSeconds(1.0);
  AcceptedTermsBefore(game);
  ASSERT_TRUE(RunUntil(game, [&] { return c.In([] { return GameManager::Ready(); }); }));
  ASSERT_NO_FATAL_FAILURE(Offer(PayloadType::Crates, true));
  EXPECT_EQ(SavedCrates(c), 6);
  ASSERT_TRUE(c.In([&] { return Manager(c).TryGeneratePayload(PayloadType::Hat); }));
  ASSERT_NO_FATAL_FAILURE(Offer(PayloadType::Hat, true));
  EXPECT_EQ(OwnedItems(c).size(), 1u);
}

TEST_F(RewardedVideo, TheResultsScreenOffersBothVideosAndAnInterstitialComesBeforePlayAgain) {
  Load(c, "Win");
  ResultsManager* results = nullptr;
  ASSERT_TRUE(RunUntil(game, [&] { return (results = Find<ResultsManager>(c)) != nullptr; }));
  c.In([&] {
    results->Winner(true);
    results->SetPlayerName(true, "Abe");
    results->SetOtherPlayerName(false, "");
  });
  game.StepSeconds(2.5);
  EXPECT_TRUE(c.In([&] { return results->adButtonCrate->gameObject().activeSelf(); }));
  EXPECT_TRUE(c.In([&] { return results->adButtonHat->gameObject().activeSelf(); }));
  Screenshot(game, c, "results_videos.png");

  // A crate video from the results screen: its button goes and stays gone; the hat's comes back.
  Press(c, results->adButtonCrate.Get());
  RewardedAdManager* screen = nullptr;
  ASSERT_TRUE(RunUntil(game, [&] { return (screen = Find<RewardedAdManager>(c)) && screen->menu() &&
                                          c.In([&] { return screen->menu()->IsShowingMenu(); }); }));
  game.StepSeconds(0.5);
  Screenshot(game, c, "rewarded_confirmation.png");
  Press(c, results->menuButton.Get());  // ignored while the confirmation lies over the results
  Press(c, screen->menu()->watchAdButton.Get());
  ASSERT_TRUE(RunUntil(game, [&] { return !c.HasScene("RewardedAdConfirmation"); }, 10.0));
  game.StepSeconds(0.5);
  EXPECT_TRUE(c.HasScene("Win"));
  EXPECT_TRUE(c.In([&] { return results->watchedCrateAd(); }));
  EXPECT_FALSE(c.In([&] { return results->adButtonCrate->gameObject().activeSelf(); }));
  EXPECT_TRUE(c.In([&] { return results->adButtonHat->gameObject().activeSelf(); }));

  // Play again: the interstitial shows (the game goes quiet), then the results close.
  c.In([] { engine::audio::AudioListener::SetVolume(0.8f); });
  Press(c, results->playAgainButton.Get());
  ASSERT_TRUE(RunUntil(game, [&] { return Volume(c) == 0.0f; }, 5.0));
  EXPECT_TRUE(c.HasScene("Win"));
  ASSERT_TRUE(RunUntil(game, [&] { return !c.HasScene("Win"); }, 10.0));
  EXPECT_FLOAT_EQ(Volume(c), 0.8f);
  EXPECT_TRUE(c.LogContains("InterstitialOnAdClosedEvent"));
}

TEST_F(RewardedVideo, AnInterstitialThatNeverAnswersDoesNotHoldPlayAgain) {
  c.In([] { Ads().script().interstitialLoad.outcome = engine::services::StandInOutcome::Silent; });
  Load(c, "Win");
  ResultsManager* results = nullptr;
  ASSERT_TRUE(RunUntil(game, [&] { return (results = Find<ResultsManager>(c)) != nullptr; }));
  c.In([&] { results->Winner(true); });
  game.StepSeconds(2.5);
  Press(c, results->playAgainButton.Get());
  game.StepSeconds(5.0);
  EXPECT_TRUE(c.HasScene("Win"));  // still waiting for the SDK
  ASSERT_TRUE(RunUntil(game, [&] { return !c.HasScene("Win"); }, 10.0));
  EXPECT_TRUE(c.LogContains("The interstitial did not answer in time"));
}
