// Against a running zorp-leaderboard process on 127.0.0.1.
#include <httplib.h>
#include <sqlite3.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/data/json.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "tests/platform/services/leaderboard/leaderboard_process.h"

namespace engine::leaderboard {
namespace {

using Json = json::Json;
using testing::LeaderboardProcess;
// Tests the service over HTTP as a separate process, with its SQLite file in a temporary folder. A
// Player signs up when constructed and sends its token with each submit or read, while Snapshot
// reads the database file directly to see what requests changed. The tests cover a restart on the
// same file, many clients at once and refused input. Each LeaderboardProcess must be seen running
// before its port is used.
constexpr const char* kScores = "/v1/leaderboards/Zorp_Leaderboard/scores";

// Uses EXPECT because ASSERT can't return a value, so on bad text the test is marked failed and
// goes on with whatever the Json then holds.
Json Parse(const std::string& text) {
  Json j;
  EXPECT_TRUE(json::Parse(text, j)) << text;
  return j;
}

// One signed-up client with its own connection. The constructor can't report a failure, so a
// failed sign-up leaves the token empty and tests check signedIn.
class Player {
 public:
  explicit Player(uint16_t port) : http_("127.0.0.1", port) {
    http_.set_connection_timeout(5);
    http_.set_read_timeout(5);
    const auto r = http_.Post("/v1/auth/anonymous", "", "application/json");
    if (r && r->status == 200) token_ = Parse(r->body)["accessToken"];
  }
  bool signedIn() const { return !token_.empty(); }
  // The result is null when no answer came at all, so callers in threads test it before reading
  // the status.
  httplib::Result Submit(const Json& body) {
    return http_.Post(kScores, {{"Authorization", "Bearer " + token_}}, json::Dump(body), "application/json");
  }
  Json Top(int limit) {
    const auto r = http_.Get(std::string(kScores) + "?limit=" + std::to_string(limit), {{"Authorization", "Bearer " + token_}});
    EXPECT_TRUE(r && r->status == 200);
    return r ? Parse(r->body)["results"] : Json();
  }
  httplib::Client& http() { return http_; }
  const std::string& token() const { return token_; }

 private:
  httplib::Client http_;
  std::string token_;
};

// Every row of every table, in a fixed order, to compare the database before and after.
std::string Snapshot(const std::string& path) {
  sqlite3* db = nullptr;
  std::string out;
  // Opened read-only, so taking the snapshot can't change the rows it compares, even while the
  // service has the file open.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    for (const char* sql : {"SELECT id, name FROM players ORDER BY id", "SELECT hash, kind, player_id FROM tokens ORDER BY hash",
                            "SELECT board, player_id, score, seq FROM scores ORDER BY board, player_id"}) {
      // SQLite takes a plain function pointer, so the lambda captures nothing and gets the output
      // string through the void pointer. Returning 0 asks for the next row.
      sqlite3_exec(db, sql, [](void* o, int n, char** values, char**) {
        auto& text = *static_cast<std::string*>(o);
        for (int i = 0; i < n; ++i) text += std::string(values[i] ? values[i] : "NULL") + "|";
        text += "\n";
        return 0;
      }, &out, nullptr);
    }
  }
  // Also reached when the open failed, as SQLite usually hands back a handle then too, and closing
  // a null one does nothing.
  sqlite3_close(db);
  return out;
}

TEST(LeaderboardApp, AnswersHoldAndScoresSurviveARestart) {
  engine::testing::TemporaryFolder folder;
  const std::string db = (folder.path() / "board.db").string();
  // Declared outside the block so that a token from the first process can be tried on the second.
  std::string token;
  {
    LeaderboardProcess service(db);
    ASSERT_TRUE(service.running());
    httplib::Client probe("127.0.0.1", service.port());
    const auto health = probe.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    Player a(service.port()), b(service.port());
    ASSERT_TRUE(a.signedIn() && b.signedIn());
    // The spaces and the control character are removed from the name. The other player sends no
    // name, which comes back as null after the restart.
    EXPECT_EQ(Parse(a.Submit({{"score", 3}, {"playerName", " Ann\x07 "}})->body)["playerName"], "Ann");
    // 8 beats the 3 already on the board, so this player ranks first.
    EXPECT_EQ(Parse(b.Submit({{"score", 8}})->body)["rank"], 1);
    token = a.token();
    EXPECT_EQ(service.Stop(), 0) << "SIGTERM stops it cleanly";
  }
  LeaderboardProcess again(db);
  ASSERT_TRUE(again.running());
  httplib::Client http("127.0.0.1", again.port());
  const auto r = http.Get(std::string(kScores) + "?limit=10", {{"Authorization", "Bearer " + token}});
  ASSERT_TRUE(r);
  ASSERT_EQ(r->status, 200) << "tokens survive the restart too";
  const Json top = Parse(r->body)["results"];
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0]["score"], 8.0);
  EXPECT_TRUE(top[0]["playerName"].is_null());
  EXPECT_EQ(top[1]["playerName"], "Ann");

  // Asks for the port that the running process still holds.
  LeaderboardProcess second(db, again.port());
  EXPECT_FALSE(second.running()) << "a second copy on a taken port gives up";
}

TEST(LeaderboardApp, TwentyClientsSubmittingAtOnceLeaveOneEntryEach) {
  engine::testing::TemporaryFolder folder;
  LeaderboardProcess service((folder.path() / "board.db").string());
  ASSERT_TRUE(service.running());
  constexpr int kClients = 20;
  // Each thread writes only its own element, and the counts are checked after the joins. A vector
  // of bool wouldn't do, since its neighbouring elements share memory.
  std::vector<int> failures(kClients, 0);
  std::vector<std::thread> threads;
  for (int i = 0; i < kClients; ++i)
    threads.emplace_back([&, i] {
      Player p(service.port());
      if (!p.signedIn()) ++failures[i];
      for (int round = 0; round < 5; ++round) {
        // Scores of different clients never overlap: client 3 sends 30 to 34 and client 4 sends 40
        // to 44. The final order is therefore fixed however the threads interleave.
        const auto r = p.Submit({{"score", i * 10 + round}});
        if (!r || r->status != 200) ++failures[i];
      }
    });
  for (auto& t : threads) t.join();
  for (int i = 0; i < kClients; ++i) EXPECT_EQ(failures[i], 0) << "client " << i;
  // The reader signs up but submits nothing, so the board holds 20 entries and not 21.
  Player reader(service.port());
  const Json top = reader.Top(100);
  ASSERT_EQ(top.size(), size_t(kClients));
  for (int i = 0; i < kClients; ++i) {
    // The first entry is client 19 with 194, the next client 18 with 184, and so on down to client
    // 0 with 4.
    EXPECT_EQ(top[i]["score"], double((kClients - 1 - i) * 10 + 4)) << "each player's best, once";
    EXPECT_EQ(top[i]["rank"], i + 1);
  }
}

TEST(LeaderboardApp, MalformedInputGetsA4xxAndLeavesTheDatabaseUnchanged) {
  engine::testing::TemporaryFolder folder;
  const std::string db = (folder.path() / "board.db").string();
  LeaderboardProcess service(db);
  ASSERT_TRUE(service.running());
  Player p(service.port());
  // Puts a player, a token and a score in the tables, so there is something for a bad request to
  // damage.
  ASSERT_EQ(p.Submit({{"score", 5}})->status, 200);
  const std::string before = Snapshot(db);
  // Snapshot returns an empty string if it can't open the file, and two empty strings would make
  // the last check pass without proving anything.
  ASSERT_FALSE(before.empty());

  const httplib::Headers auth = {{"Authorization", "Bearer " + p.token()}};
  struct Case {
    const char* what;
    // Stored as a function so that the request is sent in the loop below, not while the table is
    // being built.
    std::function<httplib::Result()> send;
  };
  httplib::Client& h = p.http();
  // Each row has one thing wrong with it. 1e999 is beyond the range of a double, the name consists
  // of spaces and a control character, and the huge body is 1 MiB.
  const std::vector<Case> cases = {
      {"broken json", [&] { return h.Post(kScores, auth, "{\"score\":", "application/json"); }},
      {"score as text", [&] { return h.Post(kScores, auth, R"({"score":"9"})", "application/json"); }},
      {"infinite score", [&] { return h.Post(kScores, auth, R"({"score":1e999})", "application/json"); }},
      {"name that cleans to nothing",
       [&] { return h.Post(kScores, auth, "{\"score\":9,\"playerName\":\" \\u0007 \"}", "application/json"); }},
      {"huge body", [&] { return h.Post(kScores, auth, std::string(1 << 20, '{'), "application/json"); }},
      {"unknown board",
       [&] { return h.Post("/v1/leaderboards/Nope/scores", auth, R"({"score":9})", "application/json"); }},
      {"injection in board",
       [&] {
         // The space is written as %20 to keep the request line valid. If the board name were
         // pasted into SQL, the score rows could vanish and the final comparison would fail.
         return h.Post("/v1/leaderboards/Zorp_Leaderboard';DELETE%20FROM%20scores;--/scores", auth, R"({"score":9})",
                       "application/json");
       }},
      {"bad limit", [&] { return h.Get(std::string(kScores) + "?limit=-1", auth); }},
      {"no token", [&] { return h.Post(kScores, R"({"score":9})", "application/json"); }},
      {"forged token",
       [&] {
         return h.Post(kScores, {{"Authorization", "Bearer " + std::string(64, 'a')}}, R"({"score":9})",
                       "application/json");
       }},
      {"refresh junk", [&] { return h.Post("/v1/auth/refresh", "[]", "application/json"); }},
  };
  for (const Case& c : cases) {
    const httplib::Result r = c.send();
    // Even the oversized body must get a proper answer, not just a dropped connection.
    ASSERT_TRUE(r) << c.what;
    EXPECT_GE(r->status, 400) << c.what;
    EXPECT_LT(r->status, 500) << c.what;
    const Json body = Parse(r->body);
    // The error body repeats the HTTP status and carries a kind and a message as text.
    EXPECT_EQ(body["status"], r->status) << c.what;
    EXPECT_TRUE(body["kind"].is_string() && body["message"].is_string()) << c.what;
  }
  // Covers players and tokens as well as scores, so a refused request may not leave a new token
  // behind either.
  EXPECT_EQ(Snapshot(db), before);
}

}  // namespace
}  // namespace engine::leaderboard
