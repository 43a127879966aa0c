// The games service in a match between two clients over a link with latency: each player's
// networked name is its own games-service name, seen by the other, and each round's lick score
// reaches each player's own games service once, from its own peer, signed in or not.
#include <gtest/gtest.h>

#include "game/match/play/puck_controller.h"
#include "game/match/play/tongue_behaviour.h"
#include "game/meta/social/social_manager.h"
#include "platform/services/local_games_service.h"
#include "tests/game/match/play/match_fixture.h"
#include "tests/platform/engine/data/temporary_folder.h"

namespace zorp::testing {
namespace {

using engine::services::LocalGamesService;

class MatchGamesService : public ::testing::Test {
 protected:
  // A games service for the client, signed in already (or not) under `name`, and its manager.
  LocalGamesService& SignIn(MatchClient& c, const std::string& name, bool signedIn,
                            engine::services::StandInOutcome signIn = engine::services::StandInOutcome::Succeed) {
    return *c.In([&]() -> LocalGamesService* {
      engine::services::GamesServiceConfig config;
      config.standIn.signedIn = signedIn;
      config.standIn.signIn.outcome = signIn;
      config.standIn.displayName = name;
      config.standIn.reports.delaySeconds = 0.05;
      auto service = std::make_shared<LocalGamesService>(config, folder.path() / name);
      engine::services::SetGamesService(service);
      auto* social = engine::GameObject::Create("SocialManager")->AddComponent<SocialManager>();
      social->leaderboards[SocialManager::Leaderboards::DoroDudevu] = "zorp_licks";
      social->AwakeInit();
      social->StartRoutine(social->StartInit());
      return service.get();
    });
  }
  PuckController* Item() {
    return a.In([&]() -> PuckController* {
      for (auto* p : a.world->FindObjectsByType<PuckController>())
        if (p->IsSpawned()) return p;
      return nullptr;
    });
  }
  static int Reports(const LocalGamesService& service) {
    const auto& entries = service.journal().entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const std::string& e) { return e.starts_with("report score"); }));
  }
  // Plays the first round with one lick of the master's player, to the round's end.
  void PlayOneRoundWithALick() {
    match.ReadyBoth(a, b);
    ASSERT_TRUE(match.RunUntil([&] { return Item() != nullptr; }, 10.0));
    a.In([&] {
      Item()->speed = 0.0f;
      Item()->transform().SetPosition(OwnPlayer(a)->transform().position() + engine::Vector3{0.55f, 0, 0});
    });
    match.RunFor(0.3);
    a.In([&] { Item()->transform().SetPosition({0, 0, 0}); });
    ASSERT_TRUE(match.RunUntil([&] { return StateOn(a) != GameState::Game && StateOn(b) != GameState::Game; }, 100.0));
    match.RunFor(1.0);
  }

  engine::testing::TemporaryFolder folder;
  MatchFixture match{11, engine::net::LinkConditions{0.05, 0.01, 0.0}};
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
};

TEST_F(MatchGamesService, EachSeesTheOthersNameAndEachRoundScoreReachesItsOwnServiceOnce) {
  LocalGamesService& serviceA = SignIn(a, "Alpha", true);
  LocalGamesService& serviceB = SignIn(b, "Bravo", true);
  ASSERT_TRUE(match.Meet(a, b, false));
  match.RunFor(0.5);
  PlayerNetworkBehaviour* alpha = OwnPlayer(a);
  PlayerNetworkBehaviour* bravo = OwnPlayer(b);
  EXPECT_EQ(b.In([&] { return PlayerOn(b, alpha)->PlayerName.Get().str(); }), "Alpha");
  EXPECT_EQ(a.In([&] { return PlayerOn(a, bravo)->PlayerName.Get().str(); }), "Bravo");

  PlayOneRoundWithALick();
  const int licks = a.In([&] { return alpha->tongue()->Score.Get(); });
  EXPECT_GE(licks, 1);
  EXPECT_EQ(Reports(serviceA), 1);
  EXPECT_EQ(Reports(serviceB), 1);
  EXPECT_EQ(a.In([&] { return serviceA.bestScores().at("zorp_licks"); }), licks);
  EXPECT_EQ(b.In([&] { return serviceB.bestScores().at("zorp_licks"); }), 0);
}

TEST_F(MatchGamesService, SignedOutPlayersKeepTheirSeatNamesAndReportNothing) {
  LocalGamesService& serviceA = SignIn(a, "Alpha", false, engine::services::StandInOutcome::Fail);
  ASSERT_TRUE(match.Meet(a, b, false));
  match.RunFor(0.5);
  EXPECT_EQ(b.In([&] { return PlayerOn(b, OwnPlayer(a))->PlayerName.Get().str(); }), "");
  PlayOneRoundWithALick();
  EXPECT_EQ(Reports(serviceA), 0);
}

}  // namespace
}  // namespace zorp::testing
