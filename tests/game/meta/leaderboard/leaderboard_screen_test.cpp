// The leaderboard screen of the running game against a real zorp-leaderboard process: the rows
// of a seeded board, a service that went away, and a win that raises the highest streak showing
// for the same player after a restart of the game.
#include <gtest/gtest.h>

#include <thread>

#include "game/match/menu/main_menu_ui.h"
#include "game/match/spine/game_manager.h"
#include "game/meta/leaderboard/leaderboards_manager.h"
#include "platform/services/http_cloud_leaderboards.h"
#include "platform/services/leaderboard/leaderboard_store.h"
#include "tests/game/scenes/front_end_steps.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "tests/platform/services/leaderboard/leaderboard_process.h"

using namespace zorp;
using namespace zorp::testing;

namespace {

// Requests run on real threads: every frame also lets real time pass.
bool RunUntilAnswered(GameHarness& game, const std::function<bool()>& done, int maxFrames = 3000) {
  // At 2 ms or more per frame, 3000 frames give a request at least 6 s of real time, well above
  // the 2 s request timeout set in UseService.
  return game.StepUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return done();
      },
      maxFrames);
}

// Three entries written into the service's database before it starts.
void Seed(const std::string& database) {
  std::string error;
  auto store = engine::leaderboard::LeaderboardStore::Open(database, error);
  // A failed assertion leaves this helper alone; the calling test goes on to its own checks.
  ASSERT_TRUE(store) << error;
  const struct {
    const char* player;
    double score;
    std::optional<std::string> name;
  } entries[] = {{"p1", 12.0, "Ada"}, {"p2", 7.5, "Bo"}, {"p3", 3.0, std::nullopt}};
  for (const auto& e : entries) {
    const std::string id = e.player;
    // The id is worked into the tokens so that the three players do not share any.
    store->AddPlayer(id, 0.0, {"family-" + id, "access-" + id, 1e12, "refresh-" + id, 1e12});
    store->SubmitScore("Zorp_Leaderboard", e.player, e.score, e.name);
  }
}

// Points one client at the service process. It has to run before the board is opened, and the
// restart test also calls it before the game gets ready, so that the first requests already go to
// this port.
void UseService(GameClient& c, uint16_t port) {
  c.In([&] {
    engine::services::CloudConfig config;
    config.baseUrl = "http://127.0.0.1:" + std::to_string(port);
    config.hostWhenAbsent = false;
    // Short limits, so that a fetch from a stopped service fails well within the frames
    // RunUntilAnswered allows.
    config.connectTimeoutSeconds = 1;
    config.requestTimeoutSeconds = 2;
    engine::services::SetCloudLeaderboards(std::make_shared<engine::services::HttpCloudLeaderboards>(config));
  });
}

// Goes through the main menu to the board and waits for its first answer. A failed fetch counts as
// an answer too, which is why this also works after the service has stopped. Returns null if the
// menu cannot be reached.
LeaderboardsManager* OpenBoard(GameHarness& game, GameClient& c) {
  MainMenuUI* menu = OpenMainMenu(game, c);
  if (!menu) return nullptr;
  Press(c, menu->_cloudLeaderboardButton.Get());
  LeaderboardsManager* board = nullptr;
  EXPECT_TRUE(RunUntilAnswered(game, [&] {
    // Looked up afresh on each try, because the screen appears some frames after the button press.
    board = Find<LeaderboardsManager>(c);
    return board && c.In([&] { return board->fetchesAnswered() > 0; });
  }));
  game.StepSeconds(0.5);
  return board;
}

// One board line as the player reads it. The defaulted comparison lets a test compare a whole
// board in a single expectation.
struct Row {
  std::string rank, name, streak;
  bool operator==(const Row&) const = default;
};
// Lets GoogleTest print readable rows when such a comparison fails.
std::ostream& operator<<(std::ostream& out, const Row& r) { return out << r.rank << " " << r.name << " " << r.streak; }

// Copies the texts out as plain strings inside the client's context, so the caller can compare
// them outside it. Row references that no longer point to an item are skipped.
std::vector<Row> Rows(GameClient& c, LeaderboardsManager* board) {
  return c.In([&] {
    std::vector<Row> rows;
    for (const auto& item : board->rows())
      if (item) rows.push_back({item->rankText->text(), item->usernameText->text(), item->highestStreakText->text()});
    return rows;
  });
}

void Back(GameHarness& game, GameClient& c) {
  c.In([&] {
    // Other scenes may hold buttons of the same type, so the scene name decides which are
    // submitted. Buttons without an underlying Btn are passed over.
    for (auto* button : c.world().FindObjectsByType<orvan::OrvanUIButton>(false))
      if (button->gameObject().scene() && button->gameObject().scene()->name() == "Leaderboard" && button->Btn())
        button->Btn()->OnSubmit();
  });
  // Waits for both halves of the change: the board's scene gone and the menu found again.
  // OpenBoard can then start from the menu once more.
  ASSERT_TRUE(RunUntil(game, [&] { return !c.HasScene("Leaderboard") && Find<MainMenuUI>(c); }));
}

}  // namespace

TEST(LeaderboardScreen, ShowsTheSeededBoardThenStaysUsableWhenTheServiceGoes) {
  engine::testing::TemporaryFolder folder;
  const std::string database = (folder.path() / "board.db").string();
  Seed(database);
  auto service = std::make_unique<engine::leaderboard::testing::LeaderboardProcess>(database);
  ASSERT_TRUE(service->running());

  GameHarness game(ScreenOptions(1));
  GameClient& c = game.client(0);
  AcceptedTermsBefore(game);
  UseService(c, service->port());
  LeaderboardsManager* board = OpenBoard(game, c);
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(c.LogContains("Leaderboard fetched: 3 entries"));
  // Rows come in descending score, with a dot after the rank and no decimals on whole scores.
  EXPECT_EQ(Rows(c, board), (std::vector<Row>{{"1.", "Ada", "12"}, {"2.", "Bo", "7.5"}, {"3.", "Anonymous", "3"}}));
  game.StepSeconds(2.0);  // the start-up overlay has faded out
  Screenshot(game, c, "leaderboard.png");

  // A second fetch replaces the rows.
  c.In([&] { board->GetTopScores(LeaderboardsManager::kTopEntries); });
  // Opening the board already counted one answer, so waiting for more than zero would return
  // before the second fetch was done.
  ASSERT_TRUE(RunUntilAnswered(game, [&] { return c.In([&] { return board->fetchesAnswered() > 1; }); }));
  EXPECT_EQ(Rows(c, board).size(), 3u);

  Back(game, c);
  // Stopped while the board is closed, so the next opening makes its very first fetch against a
  // port where the service no longer runs.
  service->Stop();
  // The earlier manager went with its scene, so the pointer has to be replaced by the newly opened
  // one.
  board = OpenBoard(game, c);
  ASSERT_NE(board, nullptr);
  const auto errors = c.logs().Texts(engine::LogLevel::Error);
  // The prefix alone is compared, since the rest of the message depends on how the connection
  // failed.
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.starts_with("Failed to fetch leaderboard: "); }));
  EXPECT_TRUE(Rows(c, board).empty());
  Back(game, c);  // the screen still leads back
}

TEST(LeaderboardScreen, AWinThatRaisesTheHighestStreakShowsForTheSamePlayerAcrossARestart) {
  engine::testing::TemporaryFolder folder;
  const std::string database = (folder.path() / "board.db").string();
  Seed(database);
  // Declared outside both game blocks, so the same process and database serve the game before and
  // after the restart.
  engine::leaderboard::testing::LeaderboardProcess service(database);
  ASSERT_TRUE(service.running());
  const std::filesystem::path kept = folder.path() / "kept";
  {
    GameHarness game(ScreenOptions(1));
    GameClient& c = game.client(0);
    AcceptedTermsBefore(game);
    UseService(c, service.port());
    ASSERT_TRUE(game.StepUntilReady());
    game.Step();
    // The first win makes the streak 1, which beats the highest so far and is submitted.
    c.In([] { GameManager::SubmitGameResult(true, false); });
    ASSERT_TRUE(RunUntilAnswered(game, [&] { return c.LogContains("Score submitted successfully: 1"); }));
    // A loss, then a win that only equals the highest: nothing more is submitted.
    c.In([] {
      GameManager::SubmitGameResult(false, false);
      GameManager::SubmitGameResult(true, false);
    });
    // Gives a wrong further submission a chance to reach the log before the messages are counted.
    // The streak falls to 0 and returns to 1, which is no higher than the recorded 1.
    game.StepSeconds(1.0);
    const auto info = c.logs().Texts(engine::LogLevel::Info);
    EXPECT_EQ(std::count_if(info.begin(), info.end(),
                            [](const std::string& l) { return l.starts_with("Score submitted successfully"); }),
              1);
    std::filesystem::create_directories(kept);
    // Taken while the first game still exists, because the folder is that client's own. The second
    // game gets this copy as its saved state.
    std::filesystem::copy(c.folder() / "OrvanSave", kept / "OrvanSave", std::filesystem::copy_options::recursive);
    // The kept sign-in is scrambled: the refresh token is not readable in the file.
    const auto plain = c.ReadRecord("Zorp", "cloudSignIn");
    // Passes when the record cannot be read at all as well as when it can be read without the
    // token's name in it.
    EXPECT_FALSE(plain.has_value() && plain->find("refreshToken") != std::string::npos);
  }
  {
    GameHarness game(ScreenOptions(1));
    GameClient& c = game.client(0);
    AcceptedTermsBefore(game);
    std::filesystem::create_directories(c.folder());
    // The save must be in place before StepUntilReady, so that the game finds it while starting
    // up.
    std::filesystem::copy(kept / "OrvanSave", c.folder() / "OrvanSave", std::filesystem::copy_options::recursive);
    UseService(c, service.port());
    ASSERT_TRUE(game.StepUntilReady());
    // No result has been submitted in this game yet, so the 1 can only come from the copied save.
    EXPECT_EQ(c.In([] { return GameManager::HighestStreak(); }), 1);
    game.Step();
    c.In([] { GameManager::SubmitGameResult(true, false); });  // streak 2
    ASSERT_TRUE(RunUntilAnswered(game, [&] { return c.LogContains("Score submitted successfully: 2"); }));
    LeaderboardsManager* board = OpenBoard(game, c);
    ASSERT_NE(board, nullptr);
    // One row for the player, now with 2: the board gained no second row for a new player.
    EXPECT_TRUE(c.LogContains("Leaderboard fetched: 4 entries"));
    // The first game ended on a streak of 1 and this win makes it 2, which ranks below the seeded
    // 3. A fresh sign-in would have left a row with 1 as well, five in total.
    EXPECT_EQ(Rows(c, board), (std::vector<Row>{{"1.", "Ada", "12"},
                                                {"2.", "Bo", "7.5"},
                                                {"3.", "Anonymous", "3"},
                                                {"4.", "Anonymous", "2"}}));
  }
}
