// The match inside the real game: two game clients meet in the game scene, play into a round,
// and the screen shows the arena, both characters, the food item and the HUD.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/match/play/game_options_manager.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/scenes/match_scene.h"
#include "platform/net/client/network_runner.h"
#include "platform/net/client/network_settings.h"
#include "platform/render/rendering.h"
#include "tests/support/game_harness.h"

namespace zorp::testing {
namespace {

engine::net::NetworkRunner* StartSession(GameClient& client) {
  return client.In([&] {
    auto* runner = engine::GameObject::Create("Runner")->AddComponent<engine::net::NetworkRunner>();
    engine::net::StartGameArgs args;
    args.sessionName = "screenshot";
    args.sceneIndex = engine::World::Current().scenes().BuildIndexOf("Game");
    args.properties = {{"quick_play", true}, {"custom_game", false}, {"private_access", false}};
    runner->StartGame(args);
    return runner;
  });
}

GameState State(GameClient& client) {
  return client.In([&] {
    auto* controller = client.world().FindFirstObjectByType<GameplayManager>();
    return controller && controller->IsSpawned() ? controller->State() : GameState::WaitingForPlayers;
  });
}

TEST(MatchInGame, TwoGameClientsPlayIntoARoundAndTheScreenShowsIt) {
  GameHarnessOptions options;
  options.screenWidth = 640;
  options.screenHeight = 360;
  GameHarness game(options);
  ASSERT_TRUE(game.StepUntilReady());
  for (int i = 0; i < 2; ++i) game.client(i).PointerAt(320, 180);  // the pointer rests mid-screen
  engine::net::NetworkRunner* runners[2] = {StartSession(game.client(0)), nullptr};
  game.StepSeconds(0.5);
  runners[1] = StartSession(game.client(1));
  ASSERT_TRUE(game.StepUntil([&] {
    return game.client(0).In([&] { return runners[0]->IsRunning(); }) && game.client(1).In([&] { return runners[1]->IsRunning(); });
  }, 600));
  for (int i = 0; i < 2; ++i)
    game.client(i).In([&] {
      runners[i]->Spawn(engine::net::NetworkTemplateTable::IdOfName(kPlayerTemplate), {}, engine::Quaternion::Identity(),
                        runners[i]->LocalPlayer());
    });
  ASSERT_TRUE(game.StepUntil([&] {
    return game.client(0).In([&] { return game.client(0).world().FindFirstObjectByType<GameOptionsManager>() != nullptr; }) &&
           game.client(1).In([&] { return game.client(1).world().FindFirstObjectByType<GameOptionsManager>() != nullptr; });
  }, 600));
  game.StepSeconds(0.5);
  for (int i = 0; i < 2; ++i)
    game.client(i).In([&] { game.client(i).world().FindFirstObjectByType<GameOptionsManager>()->ReadyUpClicked(); });
  ASSERT_TRUE(game.StepUntil([&] { return State(game.client(1)) == GameState::Game; }, 600));
  game.StepSeconds(3.0);

  // The right-hand player holds "w": its character climbs on both screens.
  const float before = game.client(1).In([&] {
    for (auto* p : game.client(1).world().FindObjectsByType<PlayerNetworkBehaviour>())
      if (p->HasInputAuthority()) return p->transform().position().y;
    return 0.0f;
  });
  game.HoldKey(game.client(1), "w", 30);
  game.StepSeconds(0.5);
  auto heightOn = [&](GameClient& viewer) {
    return viewer.In([&] {
      for (auto* p : viewer.world().FindObjectsByType<PlayerNetworkBehaviour>())
        if (p->StartingPointIndex.Get() == 1) return p->transform().position().y;
      return -100.0f;
    });
  };
  EXPECT_GT(heightOn(game.client(1)), before + 1.0f);
  EXPECT_NEAR(heightOn(game.client(0)), heightOn(game.client(1)), 0.05f);

  const std::filesystem::path shot = std::filesystem::path(::testing::TempDir()) / "match_in_progress.png";
  game.client(0).In([&] { engine::render::Rendering::RequestScreenshot(game.client(0).world(), shot.string()); });
  game.Step(2);
  ASSERT_TRUE(std::filesystem::exists(shot));
  if (const char* keep = std::getenv("ZORP_KEEP_SCREENSHOTS")) std::filesystem::copy_file(shot, std::filesystem::path(keep) / "match.png", std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
}  // namespace zorp::testing
