// The games service in a real quick match between two game clients over a link with latency:
// each sees the other's games-service name, and each round's lick score reaches each player's own
// games service once, from its own peer.
#include <gtest/gtest.h>

#include "platform/services/local_games_service.h"
#include "tests/game/scenes/match_steps.h"

namespace zorp::testing {
namespace {

// Signed in already, under `name`, with the game's games-service configuration.
engine::services::LocalGamesService* SignedInAs(GameClient& c, const std::string& name) {
  return c.In([&] {
    auto config = engine::services::GamesServiceConfig::Load(std::string(ZORP_SOURCE_DIR) + "/data");
    config.standIn.signedIn = true;
    config.standIn.displayName = name;
    auto service = std::make_shared<engine::services::LocalGamesService>(config, c.folder());
    engine::services::SetGamesService(service);
    return service.get();
  });
}

int ScoreReports(GameClient& c, engine::services::LocalGamesService* service) {
  return c.In([&] {
    const auto& entries = service->journal().entries();
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [](const std::string& e) { return e.starts_with("report score"); }));
  });
}

// The name the viewer's seat board shows for `owner`'s player.
std::string NameOn(GameClient& viewer, GameClient& owner) {
  const engine::net::PlayerRef player = owner.In([&] { return SessionRunner(owner)->LocalPlayer(); });
  return viewer.In([&] {
    for (PlayerNetworkBehaviour* p : viewer.world().FindObjectsByType<PlayerNetworkBehaviour>(false))
      if (p->IsSpawned() && p->Object().InputAuthority() == player) return p->PlayerName.Get().str();
    return std::string("(no player)");
  });
}

}  // namespace

TEST(MatchGamesServiceInGame, EachSeesTheOthersNameAndEachRoundScoreReachesItsOwnServiceOnce) {
  GameHarnessOptions options = ScreenOptions(2);
  options.conditions = {0.05, 0.01, 0.0};
  GameHarness game(options);
  GameClient& a = game.client(0);
  GameClient& b = game.client(1);
  AcceptedTermsBefore(game);
  auto* serviceA = SignedInAs(a, "Alpha");
  auto* serviceB = SignedInAs(b, "Bravo");
  GameClient* master = nullptr;
  MainMenuUI* menuA = OpenMainMenu(game, a);
  MainMenuUI* menuB = OpenMainMenu(game, b);
  ASSERT_TRUE(menuA && menuB);
  Press(a, menuA->_quickPlayButton.Get());
  game.StepSeconds(0.5);
  Press(b, menuB->_quickPlayButton.Get());
  ASSERT_TRUE(RunUntil(game, [&] { return Find<GameOptionsManager>(a) && Find<GameOptionsManager>(b); }));
  game.StepSeconds(1.0);
  EXPECT_EQ(NameOn(a, b), "Bravo");
  EXPECT_EQ(NameOn(b, a), "Alpha");
  ASSERT_NO_FATAL_FAILURE(ReadyIntoTheRound(game, a, b, master));

  // The master takes the food away and awards two licks to a's player.
  TakeTheFoodAway(*master);
  AwardLicks(*master, a, 2);
  ASSERT_TRUE(RunUntil(game, [&] { return !InState(a, GameState::Game) && !InState(b, GameState::Game); }, 120.0));
  game.StepSeconds(1.0);
  EXPECT_EQ(ScoreReports(a, serviceA), 1);
  EXPECT_EQ(ScoreReports(b, serviceB), 1);
  EXPECT_EQ(a.In([&] { return serviceA->bestScores().at("zorp_licks"); }), 2);
  EXPECT_EQ(b.In([&] { return serviceB->bestScores().at("zorp_licks"); }), 0);
}

}  // namespace zorp::testing
