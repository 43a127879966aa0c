#include "tests/support/game_harness.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/match/spine/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_world.h"
#include "platform/input/player_input.h"
#include "platform/net/client/network_runner.h"

using zorp::testing::GameHarness;
using zorp::testing::GameHarnessOptions;

namespace {

// Ready waits for the terms: every client has accepted them before.
void AcceptTerms(GameHarness& game) {
  for (int i = 0; i < game.clientCount(); ++i) game.client(i).preferences().SetInt("accepted_terms", 1);
}

// A runner on a client's own object, outside the game's scenes.
engine::net::NetworkRunner* NewRunner(zorp::testing::GameClient& client) {
  return client.In([] { return engine::GameObject::Create("Runner")->AddComponent<engine::net::NetworkRunner>(); });
}

}  // namespace

// Both copies of the game boot through their persistent scene to Ready, each with its own
// statics, saves and log.
TEST(GameHarness, BootsTwoGameClientsToReady) {
  GameHarness game;
  AcceptTerms(game);
  ASSERT_TRUE(game.StepUntilReady());
  for (int i = 0; i < 2; ++i) {
    zorp::testing::GameClient& client = game.client(i);
    const auto info = client.logs().Texts(engine::LogLevel::Info);
    EXPECT_EQ(std::count(info.begin(), info.end(), "GameManager.Ready"), 1) << i;
    EXPECT_TRUE(client.logs().Texts(engine::LogLevel::Warning).empty()) << client.logs().Texts(engine::LogLevel::Warning).front();
    EXPECT_TRUE(client.logs().Texts(engine::LogLevel::Error).empty()) << client.logs().Texts(engine::LogLevel::Error).front();
  }
  EXPECT_NE(game.client(0).folder(), game.client(1).folder());
  EXPECT_LT(game.frames(), 600);

  game.client(0).In([] { EXPECT_TRUE(zorp::GameManager::Instance->Get()->TrySpendCrate()); });
  EXPECT_TRUE(game.client(0).ReadRecord("Zorp", "gameData").has_value());
  EXPECT_FALSE(game.client(1).ReadRecord("Zorp", "gameData").has_value());
}

namespace {

// Counts the match's Move actions that reach its object.
class MoveCounter : public engine::Component, public engine::input::IPlayerInputReceiver {
 public:
  std::vector<engine::Vector2> moves;
  void OnAction(std::string_view action, const engine::input::CallbackContext& value) override {
    if (action == "Move") moves.push_back(value.ReadVector2());
  }
};

MoveCounter* AddMatchInput(zorp::testing::GameClient& client) {
  return client.In([] {
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->SetActive(false);
    auto* input = player->AddComponent<engine::input::PlayerInput>();
    input->actionsFile = std::string(ZORP_SOURCE_DIR) + "/data/input/MatchInputControls.json";
    input->defaultActionMap = "Player";
    auto* counter = player->AddComponent<MoveCounter>();
    player->SetActive(true);
    return counter;
  });
}

}  // namespace

// Scripted input acts on its own client only: a held key, a pointer position.
TEST(GameHarness, ScriptedInputReachesOnlyItsOwnClient) {
  GameHarness game;
  AcceptTerms(game);
  ASSERT_TRUE(game.StepUntilReady());
  MoveCounter* moves0 = AddMatchInput(game.client(0));
  MoveCounter* moves1 = AddMatchInput(game.client(1));
  game.HoldKey(game.client(0), "d", 5);
  game.client(0).PointerAt(120, 40);
  game.Step();
  EXPECT_EQ(moves0->moves, (std::vector<engine::Vector2>{{1, 0}, {0, 0}}));
  EXPECT_TRUE(moves1->moves.empty());
  auto pointer = [](zorp::testing::GameClient& client) {
    return client.In([&] {
      return engine::input::WorldInput().FindDevice(client.mouse())->FindControl("position")->value;
    });
  };
  EXPECT_EQ(pointer(game.client(0)), (engine::Vector2{120, 40}));
  EXPECT_EQ(pointer(game.client(1)), (engine::Vector2{0, 0}));
}

namespace {

// Both clients start a runner and join one named session; true once both are in.
bool MeetInOneSession(GameHarness& game, int maxFrames) {
  std::vector<engine::Future<engine::net::StartGameResult>> starts;
  for (int i = 0; i < game.clientCount(); ++i) {
    engine::net::NetworkRunner* runner = NewRunner(game.client(i));
    starts.push_back(game.client(i).In([&] {
      engine::net::StartGameArgs args;
      args.sessionName = "harness";
      return runner->StartGame(args);
    }));
  }
  const bool done = game.StepUntil([&] { return starts[0].IsDone() && starts[1].IsDone(); }, maxFrames);
  return done && starts[0].Value().ok && starts[1].Value().ok;
}

}  // namespace

// The clients reach the in-process service through the simulated network and meet in one session.
TEST(GameHarness, ClientsMeetThroughTheSimulatedService) {
  GameHarnessOptions options;
  options.conditions = {0.04, 0.01, 0.0};
  GameHarness game(options);
  AcceptTerms(game);
  ASSERT_TRUE(game.StepUntilReady());
  ASSERT_TRUE(MeetInOneSession(game, 600));
  EXPECT_EQ(game.service()->sessionCount(), 1u);
}

// Over ENet on loopback against a real zorp-server process, in real time.
TEST(GameHarness, ClientsMeetThroughARealServerOverEnet) {
  GameHarnessOptions options;
  options.transport = GameHarnessOptions::Transport::Enet;
  GameHarness game(options);
  EXPECT_EQ(game.service(), nullptr);
  AcceptTerms(game);
  ASSERT_TRUE(game.StepUntilReady());
  ASSERT_TRUE(MeetInOneSession(game, 600));
}

namespace {

struct BrokenOnUpdate : engine::Component {
  void Update() override { throw std::runtime_error("broken on purpose"); }
};

void StepABrokenClient(bool expected) {
  GameHarnessOptions options;
  options.clients = 1;
  GameHarness game(options);
  if (expected) game.ExpectUnhandledError("broken on purpose");
  game.client(0).In([] { engine::GameObject::Create("Broken")->AddComponent<BrokenOnUpdate>(); });
  game.Step(3);
  EXPECT_TRUE(game.client(0).LogContains("Unhandled error in 'Broken'")) << "the game went on and logged it";
}

}  // namespace

// The frame's guard keeps a client going after an exception; the harness still fails the test
// unless the test said it expects that error.
TEST(GameHarness, FailsATestInWhichAnUnhandledErrorWasLogged) {
  EXPECT_NONFATAL_FAILURE(StepABrokenClient(false), "client 0 logged: Unhandled error in 'Broken'");
  StepABrokenClient(true);
}
