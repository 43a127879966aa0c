// A running zorp-leaderboard against clients that trickle bytes, lie about their bodies, sign up
// in floods, replay refresh tokens, and a kill -9 in the middle of a burst of writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/engine/data/json.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "tests/platform/services/leaderboard/leaderboard_process.h"
#include "tests/platform/services/leaderboard/raw_http_client.h"

namespace engine::leaderboard {
namespace {

using Json = json::Json;
using testing::LeaderboardProcess;
using testing::RawHttpClient;
using testing::RawResponse;
using Clock = std::chrono::steady_clock;
constexpr const char* kScores = "/v1/leaderboards/Zorp_Leaderboard/scores";

// The steady clock never jumps when the system time is set, so the time bounds below hold.
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Text that does not parse fails the test without ending it, so the caller goes on with whatever
// the parse left in the value.
Json Parse(const std::string& text) {
  Json j;
  EXPECT_TRUE(json::Parse(text, j)) << text;
  return j;
}

// One request on a connection of its own; none when no answer came within `seconds`.
std::optional<RawResponse> Ask(uint16_t port, const std::string& request, double seconds = 5.0) {
  RawHttpClient c(port);
  if (!c.ok() || !c.Send(request)) return std::nullopt;
  // An answer to HEAD has no body even when its headers give a length, so the reader is told when
  // the request was one.
  return c.Read(seconds, request.starts_with("HEAD"));
}

// A failed sign-up is recorded here but does not stop the test; with no answer at all the caller
// gets a default Json instead of tokens.
Json SignUp(uint16_t port) {
  const auto r = Ask(port, RawHttpClient::Request("POST", "/v1/auth/anonymous"));
  EXPECT_TRUE(r && r->status == 200);
  return r ? Parse(r->body) : Json();
}

// The closing line break makes this a complete header line, ready to be passed as the extra
// headers of a request.
std::string Bearer(const Json& tokens) {
  return "Authorization: Bearer " + tokens["accessToken"].get<std::string>() + "\r\n";
}

// Connections that each send a request one byte at a time, a byte every `gap`, from one thread,
// for at most `seconds`.
class Tricklers {
 public:
  // All clients are created before the thread starts, and the list does not change afterwards, so
  // the thread can walk it without a lock.
  Tricklers(uint16_t port, int count, std::chrono::milliseconds gap, double seconds) {
    for (int i = 0; i < count; ++i) clients_.push_back(std::make_unique<RawHttpClient>(port));
    thread_ = std::thread([this, gap, seconds] {
      const std::string request = RawHttpClient::Request("POST", "/v1/auth/anonymous");
      const auto start = Clock::now();
      // Each round sends the same one byte to every client and then sleeps for the gap. With a gap
      // of 200 ms and a limit of 3 s that makes about 15 bytes each, fewer than the request line
      // alone holds, so those requests stay unfinished.
      for (size_t at = 0; !stop_ && at < request.size() && SecondsSince(start) < seconds; ++at) {
        for (auto& c : clients_) c->Send(std::string_view(request).substr(at, 1));
        std::this_thread::sleep_for(gap);
      }
    });
  }
  // The thread uses the clients and the stop flag, so it has to be joined before the members are
  // destroyed. Destroying a thread that is still joinable would also end the whole program.
  ~Tricklers() { Stop(); }
  void Stop() {
    // The thread looks at the flag between sends, so the join can take about one gap longer. The
    // joinable check lets the destructor run after an explicit Stop.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  RawHttpClient& at(size_t i) { return *clients_[i]; }

 private:
  std::vector<std::unique_ptr<RawHttpClient>> clients_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// All the test's connections come from the loopback address, so the per-address cap is raised well
// above the 300 that one test opens. Two threads are far fewer than the slow clients, so a service
// that tied up a thread for each of them could not answer the probes.
const std::vector<std::string> kManyConnections = {"--max-connections-per-address", "1000", "--threads", "2"};

TEST(LeaderboardHostileClients, SlowAndIdleConnectionsDoNotStopOthersBeingAnswered) {
  engine::testing::TemporaryFolder folder;
  // Two threads, like the copy the game hosts.
  LeaderboardProcess service((folder.path() / "board.db").string(), 0, kManyConnections);
  ASSERT_TRUE(service.running());
  Tricklers slow(service.port(), 100, std::chrono::milliseconds(200), 3.0);
  std::vector<std::unique_ptr<RawHttpClient>> idle;
  for (int i = 0; i < 200; ++i) idle.push_back(std::make_unique<RawHttpClient>(service.port()));
  // Gives the service time to take on the 300 trickling and idle connections before the first
  // probe.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int probe = 0; probe < 3; ++probe) {
    // The clock starts before the connection is made, so the bound below covers connecting and
    // sending too, while the limit passed to Ask covers only the wait for the answer.
    const auto start = Clock::now();
    const auto r = Ask(service.port(), RawHttpClient::Request("GET", "/health"), 1.0);
    ASSERT_TRUE(r) << "probe " << probe << " got no answer within 1 s";
    EXPECT_EQ(r->status, 200);
    EXPECT_LT(SecondsSince(start), 1.0);
  }
  const auto head = Ask(service.port(), RawHttpClient::Request("HEAD", "/health"), 1.0);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200) << "HEAD answers like GET, without the body";
  EXPECT_TRUE(head->body.empty());
}

TEST(LeaderboardHostileClients, ARequestHasOneDeadlineHoweverSteadilyItsBytesTrickle) {
  engine::testing::TemporaryFolder folder;
  // At one byte every 100 ms the 23 characters of "POST /v1/auth/anonymous" alone take about 2.3
  // s, so the request is certain to be unfinished when its one second is up.
  LeaderboardProcess service((folder.path() / "board.db").string(), 0, {"--request-seconds", "1"});
  ASSERT_TRUE(service.running());
  // A byte every 100 ms would keep a per-byte time-out from ever firing.
  Tricklers slow(service.port(), 1, std::chrono::milliseconds(100), 4.0);
  // The trickling goes on for up to 4 s, longer than this wait, so a close seen here does not come
  // from the client running out of bytes.
  EXPECT_TRUE(slow.at(0).ClosedWithin(3.0)) << "cut off at the request's deadline";
}

TEST(LeaderboardHostileClients, SigtermWithSlowClientsConnectedExitsWithinTwoSeconds) {
  engine::testing::TemporaryFolder folder;
  LeaderboardProcess service((folder.path() / "board.db").string(), 0, kManyConnections);
  ASSERT_TRUE(service.running());
  // These clients would keep sending for up to 5 s, so a shutdown that waited for them to finish
  // would overrun the 2 s bound below.
  Tricklers slow(service.port(), 50, std::chrono::milliseconds(200), 5.0);
  std::vector<std::unique_ptr<RawHttpClient>> idle;
  for (int i = 0; i < 50; ++i) idle.push_back(std::make_unique<RawHttpClient>(service.port()));
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto start = Clock::now();
  // Stop gives -1 when a signal ended the process, so 0 means the service caught SIGTERM and left
  // by itself. Stop waits without a limit, which is why the time is checked afterwards.
  EXPECT_EQ(service.Stop(), 0);
  EXPECT_LT(SecondsSince(start), 2.0);
}

TEST(LeaderboardHostileClients, ADeclaredBodyOverTheCapIsRefusedBeforeItIsSent) {
  engine::testing::TemporaryFolder folder;
  LeaderboardProcess service((folder.path() / "board.db").string());
  ASSERT_TRUE(service.running());
  struct Case {
    const char* length;
    int status;
  };
  // The first two lengths are valid numbers over the cap and get 413; the first of them does not
  // even fit in 32 bits. A negative length and one with trailing letters are not lengths at all,
  // so they get 400.
  for (const Case& c : {Case{"99999999999", 413}, Case{"4097", 413}, Case{"-5", 400}, Case{"12abc", 400}}) {
    RawHttpClient client(service.port());
    // The headers only: an answer that waited for the body would never come.
    ASSERT_TRUE(client.Send(std::string("POST ") + kScores + " HTTP/1.1\r\nHost: x\r\nContent-Length: " + c.length +
                            "\r\n\r\n"));
    const auto start = Clock::now();
    const auto r = client.Read(1.0);
    ASSERT_TRUE(r) << c.length;
    EXPECT_EQ(r->status, c.status) << c.length;
    // The JSON body repeats the status of the response line, and the two must agree.
    EXPECT_EQ(Parse(r->body)["status"], c.status);
    EXPECT_LT(SecondsSince(start), 1.0);
    EXPECT_TRUE(client.ClosedWithin(2.0)) << "the connection is not kept";
  }
  // This request has no body, so the refusal comes from the size of its headers, and it has a
  // status of its own, 431 instead of 413.
  const auto huge = Ask(service.port(), "GET /health HTTP/1.1\r\nX-Pad: " + std::string(10000, 'a') + "\r\n\r\n");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->status, 431);
}

TEST(LeaderboardHostileClients, RequestTargetsAreDecodedAndMalformedOnesRefused) {
  engine::testing::TemporaryFolder folder;
  LeaderboardProcess service((folder.path() / "board.db").string());
  ASSERT_TRUE(service.running());
  // Every target is sent with a valid token, so a missing sign-in cannot hide how the target
  // itself was judged.
  const std::string auth = Bearer(SignUp(service.port()));
  struct Case {
    const char* target;
    int status;
  };
  // %5F decodes to an underscore and %35 to the digit 5, so the first target is the ordinary board
  // with a limit of 5. An escape that is cut short (%3, %2) or not hexadecimal (%zz) gives 400.
  // %2F is a well-formed slash, so that target is decoded and then simply not found.
  for (const Case& c :
       {Case{"/v1/leaderboards/Zorp%5FLeaderboard/scores?limit=%35", 200},
        Case{"/v1/leaderboards/Zorp_Leaderboard/scores?limit=5&limit=999", 200},  // the first holds
        Case{"/v1/leaderboards/Zorp_Leaderboard/scores?limit=%3", 400},
        Case{"/v1/leaderboards/Zorp_Leaderboard/scores?limit=%zz", 400}, Case{"/v1/leaderboards/Zorp%2", 400},
        Case{"/v1/leaderboards/Zorp_Leaderboard%2F..%2F/scores", 404}, Case{"/health?", 200}}) {
    const auto r = Ask(service.port(), RawHttpClient::Request("GET", c.target, {}, auth));
    ASSERT_TRUE(r) << c.target;
    EXPECT_EQ(r->status, c.status) << c.target;
  }
}

TEST(LeaderboardHostileClients, ConnectionsAreCappedPerAddress) {
  engine::testing::TemporaryFolder folder;
  LeaderboardProcess service((folder.path() / "board.db").string(), 0, {"--max-connections-per-address", "3"});
  ASSERT_TRUE(service.running());
  std::vector<std::unique_ptr<RawHttpClient>> held;
  for (int i = 0; i < 3; ++i) held.push_back(std::make_unique<RawHttpClient>(service.port()));
  ASSERT_TRUE(held[0]->Send(RawHttpClient::Request("GET", "/health")));
  // An answer on the first connection shows that the service is serving while all three places are
  // taken, so the close of the fourth is due to the cap.
  ASSERT_TRUE(held[0]->Read(5.0)) << "the first three are served";
  RawHttpClient fourth(service.port());
  // The result of the send is ignored on purpose: the service may already have closed this
  // connection, and then either outcome is fine.
  fourth.Send(RawHttpClient::Request("GET", "/health"));
  EXPECT_TRUE(fourth.ClosedWithin(2.0)) << "the fourth is closed unanswered";
  held.clear();
  std::optional<RawResponse> again;
  // Up to 50 tries with a pause of 20 ms allow about a second when each try is turned away at
  // once.
  for (int attempt = 0; attempt < 50 && !again; ++attempt) {  // the service notices the closes
    again = Ask(service.port(), RawHttpClient::Request("GET", "/health"), 1.0);
    if (!again) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(again) << "freed places can be taken again";
}

TEST(LeaderboardHostileClients, SignUpsFromOneAddressAreLimited) {
  engine::testing::TemporaryFolder folder;
  LeaderboardProcess service((folder.path() / "board.db").string(), 0, {"--signups-per-minute", "5"});
  ASSERT_TRUE(service.running());
  RawHttpClient c(service.port());
  int accepted = 0;
  std::optional<RawResponse> refusal;
  // Eight tries are more than the allowance of five, and the loop ends at the first 429. They have
  // to be done within 12 s, since by then a sixth sign-up would have been earned back.
  for (int i = 0; i < 8 && !refusal; ++i) {
    ASSERT_TRUE(c.Send(RawHttpClient::Request("POST", "/v1/auth/anonymous")));
    const auto r = c.Read(5.0);
    ASSERT_TRUE(r);
    if (r->status == 200) ++accepted;
    if (r->status == 429) refusal = r;
  }
  EXPECT_EQ(accepted, 5);
  ASSERT_TRUE(refusal);
  EXPECT_EQ(Parse(refusal->body)["kind"], "rate_limited");
  // Five a minute means one every 60 / 5 = 12 s, and that is the wait the client is told.
  EXPECT_EQ(refusal->Header("Retry-After"), "12");
}

TEST(LeaderboardHostileClients, AReusedRefreshTokenRevokesItsFamily) {
  engine::testing::TemporaryFolder folder;
  LeaderboardProcess service((folder.path() / "board.db").string());
  ASSERT_TRUE(service.running());
  const Json first = SignUp(service.port());
  // Trades a refresh token for a new set of tokens; the old token travels in the body and no
  // Authorization header is sent.
  auto refresh = [&](const Json& tokens) {
    return Ask(service.port(), RawHttpClient::Request("POST", "/v1/auth/refresh",
                                                      json::Dump(Json{{"refreshToken", tokens["refreshToken"]}})));
  };
  const auto renewed = refresh(first);
  ASSERT_TRUE(renewed && renewed->status == 200);
  const Json second = Parse(renewed->body);
  // The first token was already spent by the renewal above, so this second use is refused and also
  // revokes the tokens that the renewal gave out.
  const auto replay = refresh(first);
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->status, 401);
  // The score and the board are valid and the token has only just been issued, so a 401 can only
  // come from the revocation.
  const auto submit = Ask(service.port(), RawHttpClient::Request("POST", kScores, R"({"score":1})", Bearer(second)));
  ASSERT_TRUE(submit);
  EXPECT_EQ(submit->status, 401) << "the tokens issued from it are revoked";
  const auto again = refresh(second);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 401);
}

TEST(LeaderboardHostileClients, CrossOriginCallsOnlyFromConfiguredOrigins) {
  engine::testing::TemporaryFolder folder;
  LeaderboardProcess service((folder.path() / "board.db").string(), 0, {"--allowed-origins", "http://127.0.0.1:8080"});
  ASSERT_TRUE(service.running());
  // The text stops after "Origin: " so that each call can add its own origin and the blank line
  // that ends the headers.
  const std::string preflight =
      "OPTIONS " + std::string(kScores) + " HTTP/1.1\r\nHost: x\r\nAccess-Control-Request-Method: POST\r\nOrigin: ";
  const auto allowed = Ask(service.port(), preflight + "http://127.0.0.1:8080\r\n\r\n");
  ASSERT_TRUE(allowed);
  EXPECT_EQ(allowed->status, 204);
  EXPECT_EQ(allowed->Header("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
  EXPECT_NE(allowed->Header("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
  const auto other = Ask(service.port(), preflight + "http://elsewhere.example\r\n\r\n");
  ASSERT_TRUE(other);
  EXPECT_EQ(other->status, 405) << "an unknown origin gets no preflight";
  EXPECT_EQ(other->Header("Access-Control-Allow-Origin"), "");
  // An ordinary request needs the header as well as the preflight, since a browser hides the
  // answer from the page without it.
  const auto health =
      Ask(service.port(), RawHttpClient::Request("GET", "/health", {}, "Origin: http://127.0.0.1:8080\r\n"));
  ASSERT_TRUE(health);
  EXPECT_EQ(health->Header("Access-Control-Allow-Origin"), "http://127.0.0.1:8080");
}

// Every score the service acknowledged before a kill -9 is in the database afterwards.
TEST(LeaderboardHostileClients, KillDuringABurstKeepsEveryAcknowledgedScore) {
  engine::testing::TemporaryFolder folder;
  const std::string db = (folder.path() / "board.db").string();
  constexpr int kClients = 16;
  std::vector<std::string> players(kClients);
  // Each writer touches only its own element of these two lists, and they are read after the join,
  // so no lock is needed. -1 means that nothing was acknowledged, as 0 is a real score.
  std::vector<int> acknowledged(kClients, -1);
  // The second round opens the database the first kill left behind, writes to it and is killed in
  // turn, so the scores of round one must survive a restart and another crash.
  for (int round = 0; round < 2; ++round) {
    // All 16 writers sign up from one address at about the same time, so the sign-up limit is
    // raised out of their way.
    LeaderboardProcess service(db, 0, {"--signups-per-minute", "1000"});
    ASSERT_TRUE(service.running());
    std::atomic<bool> stop{false};
    std::vector<std::thread> writers;
    for (int i = 0; i < kClients; ++i)
      writers.emplace_back([&, i] {
        RawHttpClient c(service.port());
        if (!c.Send(RawHttpClient::Request("POST", "/v1/auth/anonymous"))) return;
        const auto signedUp = c.Read(5.0);
        if (!signedUp || signedUp->status != 200) return;
        const Json tokens = Parse(signedUp->body);
        if (round == 0) players[i] = tokens["playerId"];
        // Round two writes as new players; round one's must still be there afterwards.
        for (int score = 0; !stop && score < 100000; ++score) {
          if (!c.Send(
                  RawHttpClient::Request("POST", kScores, "{\"score\":" + std::to_string(score) + "}", Bearer(tokens))))
            return;
          const auto r = c.Read(5.0);
          if (!r || r->status != 200) return;
          // Noted only once the 200 has been read. Scores rise by one each time, so the last one
          // noted is also the player's best acknowledged score.
          if (round == 0) acknowledged[i] = score;
        }
      });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The kill comes before the stop flag so that the writers are still in the middle of their
    // requests. They end when a send or a read fails, and are joined before the service and the
    // flag they refer to go out of scope.
    service.Kill();
    stop = true;
    for (auto& t : writers) t.join();
  }
  sqlite3* handle = nullptr;
  // The file is read through SQLite directly, so the check does not depend on what a restarted
  // service would say.
  ASSERT_EQ(sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(handle, sqlite3_close);
  std::string integrity;
  // The callback runs once per result row and appends its text. A sound database gives the single
  // row "ok", while reports of damage would make the text differ.
  sqlite3_exec(
      handle, "PRAGMA integrity_check",
      [](void* out, int, char** values, char**) {
        *static_cast<std::string*>(out) += values[0] ? values[0] : "";
        return 0;
      },
      &integrity, nullptr);
  EXPECT_EQ(integrity, "ok");
  int checked = 0;
  for (int i = 0; i < kClients; ++i) {
    // A writer that was never told its score was stored has nothing that must be there.
    if (acknowledged[i] < 0) continue;
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(handle, "SELECT score FROM scores WHERE player_id = ?", -1, &stmt, nullptr),
              SQLITE_OK);
    sqlite3_bind_text(stmt, 1, players[i].c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW) << "player " << i << " lost its entry";
    // The stored score may be higher than the acknowledged one: if 41 was answered and 42 was
    // written just before the kill, the writer never saw the answer to 42. A lower one would be a
    // lost write.
    EXPECT_GE(sqlite3_column_double(stmt, 0), acknowledged[i]) << "player " << i;
    sqlite3_finalize(stmt);
    ++checked;
  }
  // At least 9 of the 16 writers must have been checked, otherwise the test could pass because
  // hardly anything had been written.
  EXPECT_GT(checked, kClients / 2) << "the burst was under way when the kill came";
}

}  // namespace
}  // namespace engine::leaderboard
