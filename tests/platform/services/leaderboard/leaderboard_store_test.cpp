// The store's own contract: databases written by earlier versions open and keep working.
#include "platform/services/leaderboard/leaderboard_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/platform/engine/data/temporary_folder.h"

namespace engine::leaderboard {
namespace {

// Writes the old layout with plain SQLite, then runs sign-in, listing, refresh, reuse and a
// submission on that one file. Each check relies on the state the earlier calls left, so their
// order matters.
TEST(LeaderboardStore, ADatabaseFromBeforeTokenFamiliesIsUpgradedInPlace) {
  engine::testing::TemporaryFolder folder;
  const std::string path = (folder.path() / "board.db").string();
  {
    // The layout every hosted copy wrote until tokens had families.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // The tokens table has no family column. Both tokens belong to player 'old', and the highest
    // sequence number in use is 7; the checks below build on these two facts.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE players(id TEXT PRIMARY KEY, name TEXT, created REAL NOT NULL);"
                           "CREATE TABLE tokens(hash TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
                           "  player_id TEXT NOT NULL REFERENCES players(id), expires REAL NOT NULL);"
                           "CREATE TABLE scores(board TEXT NOT NULL, player_id TEXT NOT NULL REFERENCES players(id),"
                           "  score REAL NOT NULL, seq INTEGER NOT NULL, PRIMARY KEY(board, player_id));"
                           "CREATE INDEX scores_rank ON scores(board, score DESC, seq ASC);"
                           "INSERT INTO players VALUES('old', 'Ann', 1);"
                           "INSERT INTO tokens VALUES('access-old', 0, 'old', 1e10);"
                           "INSERT INTO tokens VALUES('refresh-old', 1, 'old', 1e10);"
                           "INSERT INTO scores VALUES('Zorp_Leaderboard', 'old', 42, 7);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The hand-made connection is closed before the store opens the file, so the upgrade can't run
    // into a lock held here.
    sqlite3_close(db);
  }
  std::string error;
  auto store = LeaderboardStore::Open(path, error);
  ASSERT_TRUE(store) << error;
  ASSERT_TRUE(store->FindToken("access-old", TokenKind::Access)) << "old tokens still sign in";
  int scores = 0;
  // The counter is needed because the expectations inside the callback would pass unnoticed if no
  // row were visited.
  store->ForEachScore(
      [&](const std::string&, const std::string& player, const std::optional<std::string>& name, StoredScore best) {
        ++scores;
        EXPECT_EQ(player, "old");
        EXPECT_EQ(name, "Ann");
        EXPECT_EQ(best.score, 42.0);
      });
  EXPECT_EQ(scores, 1);
  const RefreshResult renewed =
      store->RotateRefreshToken("refresh-old", 100, {"", "access-new", 1e10, "refresh-new", 1e10});
  EXPECT_EQ(renewed.outcome, RefreshOutcome::Renewed);
  EXPECT_EQ(renewed.playerId, "old");
  // A spent refresh token must still be recognised after its rotation, or this answer could not be
  // Reused. The call also revokes the family, which the next two checks read.
  EXPECT_EQ(store->RotateRefreshToken("refresh-old", 100, {"", "a", 1e10, "r", 1e10}).outcome, RefreshOutcome::Reused);
  EXPECT_FALSE(store->FindToken("access-new", TokenKind::Access)) << "the old token's family is revoked";
  EXPECT_FALSE(store->FindToken("access-old", TokenKind::Access)) << "the player's old tokens form one family";
  // 50 beats the stored 42 and takes 7 + 1 = 8. The rank index orders equal scores by ascending
  // seq, so a counter that started over would put new scores ahead of older ties.
  EXPECT_EQ(store->SubmitScore("Zorp_Leaderboard", "old", 50, std::nullopt).seq, 8) << "sequence numbers go on";
  // The first store is gone before the second Open, which then meets a file that is already
  // upgraded and must not trip over its own changes.
  store.reset();
  EXPECT_TRUE(LeaderboardStore::Open(path, error)) << "and it opens again: " << error;
}

}  // namespace
}  // namespace engine::leaderboard
