// Load generator for zorp-leaderboard: seeds a board, starts a real service process on loopback
// and drives it, printing requests a second, latency percentiles, errors, and the service's CPU
// and memory. Not part of ctest: the figures depend on the machine. Every run is bounded.
//
//   leaderboard_load_bench load   --board N --clients C --seconds S --keep-alive 0|1 [--threads T]
//       C clients, half reading random pages (limit=10), half submitting random scores.
//   leaderboard_load_bench health --board N --seconds S [--threads T]
//       /health probed every 10 ms while 100 clients trickle request bytes and 4 read deep pages
//       (limit=100&offset=100000).
//   leaderboard_load_bench idle   --connections N --seconds S [--threads T]
//       the service's memory before, with N idle connections open, and after S seconds of them.
#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/leaderboard/leaderboard_store.h"
#include "tests/platform/engine/data/temporary_folder.h"
#include "tests/platform/services/leaderboard/leaderboard_process.h"
#include "tests/platform/services/leaderboard/raw_http_client.h"
#include "tests/platform/process_figures.h"

namespace engine::leaderboard::bench {
namespace {

using testing::LeaderboardProcess;
using testing::RawHttpClient;
using Clock = std::chrono::steady_clock;
// Measures a leaderboard service process from the client side in one of three scenarios picked by
// main. Each scenario makes a temporary folder, starts a LeaderboardProcess on a database in it,
// sends requests until its time is up and hands the collected Tally values to Report. Load and
// Health call Seed first, since the rows must be in the file before the service opens it, while
// Idle starts from an empty board. Worker threads share the start time and are joined before their
// results are read.
constexpr const char* kScores = "/v1/leaderboards/Zorp_Leaderboard/scores";

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Reads name and value pairs from argv[2] on, as argv[1] is the scenario. The first two characters
// of a name are cut off unchecked, and a last name without a value is dropped: "load --board 500
// --clients" gives only board = 500. A repeated name keeps its last value.
std::map<std::string, std::string> Options(int argc, char** argv) {
  std::map<std::string, std::string> o;
  for (int i = 2; i + 1 < argc; i += 2) o[std::string(argv[i]).substr(2)] = argv[i + 1];
  return o;
}

// The fallback serves only for an absent option. Text that isn't a number becomes 0 through atoi.
int Option(const std::map<std::string, std::string>& o, const std::string& key, int fallback) {
  const auto it = o.find(key);
  return it == o.end() ? fallback : std::atoi(it->second.c_str());
}

// A board of `entries` players with random scores, written straight into a new database.
bool Seed(const std::string& path, int entries) {
  std::string error;
  // Opened just to create the tables. The result is dropped at the end of the condition, before
  // the plain SQLite connection below is opened.
  if (!LeaderboardStore::Open(path, error)) {  // the service's own schema
    std::fprintf(stderr, "%s\n", error.c_str());
    return false;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  // The fixed seed gives the same scores on each run, so runs with equal board sizes read the same
  // data.
  std::mt19937 random(7);
  // One transaction for all rows. Without it SQLite would commit each insert on its own, which
  // makes large boards very slow to seed.
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* player = nullptr;
  sqlite3_stmt* score = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO players(id, name, created) VALUES(?, ?, 0)", -1, &player, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO scores(board, player_id, score, seq) VALUES('Zorp_Leaderboard', ?, ?, ?)", -1,
                     &score, nullptr);
  for (int i = 0; i < entries; ++i) {
    const std::string id = "seed" + std::to_string(i);
    const std::string name = "Seed " + std::to_string(i);
    sqlite3_bind_text(player, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(player, 2, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(player);
    // A statement must be reset before it can be bound again for the next row.
    sqlite3_reset(player);
    sqlite3_bind_text(score, 1, id.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(score, 2, static_cast<double>(random() % 1000000));
    // Sequence numbers start at 1 and follow the order of insertion.
    sqlite3_bind_int64(score, 3, i + 1);
    sqlite3_step(score);
    sqlite3_reset(score);
  }
  // Both statements are finalized before sqlite3_close, which refuses to close a connection that
  // still has statements.
  sqlite3_finalize(player);
  sqlite3_finalize(score);
  const bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

// Lifts the sign-up and connection limits far above what the scenarios use. All clients come from
// one loopback address, so limits per address would otherwise be measured instead of the service.
std::vector<std::string> ServiceArguments(int threads) {
  return {"--threads",
          std::to_string(threads),
          "--signups-per-minute",
          "1000000",
          "--max-connections",
          "100000",
          "--max-connections-per-address",
          "100000"};
}

std::string Bearer(const std::string& token) { return "Authorization: Bearer " + token + "\r\n"; }

// Returns an empty string on any failure, leaving the caller to go on without a token.
std::string SignUp(uint16_t port) {
  RawHttpClient c(port);
  if (!c.Send(RawHttpClient::Request("POST", "/v1/auth/anonymous"))) return {};
  const auto r = c.Read(10.0);
  if (!r || r->status != 200) return {};
  const size_t at = r->body.find("\"accessToken\":\"");
  // The searched text is 15 characters long, so the token starts 15 after the match, and 64
  // characters are taken. The search relies on there being no space after the colon.
  return at == std::string::npos ? std::string() : r->body.substr(at + 15, 64);
}

// Each thread writes to its own Tally, so no lock is needed while requests run.
struct Tally {
  std::vector<double> latencies;  // seconds
  // Failed requests are counted here and also keep their entry in latencies, so the request rate
  // and percentiles include them.
  long errors = 0;
};

// Merges the tallies and prints one line. CPU seconds divided by elapsed seconds gives the average
// number of busy cores: 20 s of CPU over 10 s prints 2.00. Health and Idle pass 0 for the CPU, so
// their 0.00 means not measured.
void Report(const char* what, std::vector<Tally>& tallies, double seconds, double cpu, long rssKb, long peakKb) {
  std::vector<double> all;
  long errors = 0;
  for (auto& t : tallies) {
    all.insert(all.end(), t.latencies.begin(), t.latencies.end());
    errors += t.errors;
  }
  const double count = static_cast<double>(all.size());
  std::printf(
      "%-34s %8.0f req/s  p50 %6.2f ms  p99 %7.2f ms  p99.9 %7.2f ms  errors %ld  service CPU %.2f cores  "
      "RSS %ld MiB (peak %ld MiB)\n",
      what, count / seconds, figures::Percentile(all, 0.5) * 1e3, figures::Percentile(all, 0.99) * 1e3, figures::Percentile(all, 0.999) * 1e3,
      errors, cpu / seconds, rssKb / 1024, peakKb / 1024);
  std::fflush(stdout);
}

int Load(const std::map<std::string, std::string>& o) {
  const int board = Option(o, "board", 1000);
  const int clients = Option(o, "clients", 200);
  const int seconds = Option(o, "seconds", 10);
  const bool keepAlive = Option(o, "keep-alive", 1) != 0;
  engine::testing::TemporaryFolder folder;
  const std::string db = (folder.path() / "board.db").string();
  if (!Seed(db, board)) return 1;
  // Starts after seeding, so the printed time covers the start of the process but not the writing
  // of the database.
  const auto started = Clock::now();
  LeaderboardProcess service(db, 0, ServiceArguments(Option(o, "threads", 4)));
  if (!service.running()) return 1;
  std::printf("board of %d entries loaded and served in %.2f s\n", board, Since(started));
  std::vector<std::string> tokens(static_cast<size_t>(clients));
  // Players sign up one after another before the clock and the first CPU reading, which keeps that
  // cost out of the figures.
  for (auto& t : tokens) t = SignUp(service.port());
  // Sized once up front, because the threads hold references to its elements.
  std::vector<Tally> tallies(static_cast<size_t>(clients));
  const double cpuBefore = figures::ProcessCpuSeconds(service.pid());
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int i = 0; i < clients; ++i)
    threads.emplace_back([&, i] {
      std::mt19937 random(static_cast<unsigned>(i));
      Tally& tally = tallies[static_cast<size_t>(i)];
      // Even clients read and odd ones submit, so 200 clients make 100 of each.
      const bool reader = i % 2 == 0;
      const std::string auth = Bearer(tokens[static_cast<size_t>(i)]) + (keepAlive ? "" : "Connection: close\r\n");
      // Offset of the last full page of ten, at most 100000: a board of 1000 gives 990, and one of
      // fewer than ten gives 0. The + 1 in the modulo below lets that offset be drawn and keeps
      // the divisor above zero.
      const int deepest = std::max(0, std::min(board - 10, 100000));
      std::unique_ptr<RawHttpClient> connection;
      // The time is checked only between requests, so a thread can run over by as long as its last
      // request takes. That is why the rate uses the elapsed time measured after the joins, not
      // the option's value.
      while (Since(start) < seconds) {
        const std::string request =
            reader ? RawHttpClient::Request("GET",
                                            std::string(kScores) + "?limit=10&offset=" +
                                                std::to_string(random() % static_cast<unsigned>(deepest + 1)),
                                            {}, auth)
                   : RawHttpClient::Request("POST", kScores, "{\"score\":" + std::to_string(random() % 1000000) + "}",
                                            auth);
        // Taken before the connection is opened, so with keep-alive off each latency includes the
        // connect.
        const auto sent = Clock::now();
        if (!connection) connection = std::make_unique<RawHttpClient>(service.port());
        const auto r = connection->Send(request) ? connection->Read(10.0) : std::nullopt;
        tally.latencies.push_back(Since(sent));
        if (!r || r->status != 200) {
          ++tally.errors;
          // After a failure the connection is given up, or a late answer could be taken for the
          // reply to the next request.
          connection.reset();
        }
        if (!keepAlive) connection.reset();
      }
    });
  for (auto& t : threads) t.join();
  const double elapsed = Since(start);
  const std::string what = std::to_string(board) + " entries, " + std::to_string(clients) + " clients, " +
                           (keepAlive ? "keep-alive" : "a connection each");
  Report(what.c_str(), tallies, elapsed, figures::ProcessCpuSeconds(service.pid()) - cpuBefore, figures::ProcessStatusKb(service.pid(), "VmRSS"),
         figures::ProcessStatusKb(service.pid(), "VmHWM"));
  return 0;
}

int Health(const std::map<std::string, std::string>& o) {
  // With the default of 200000 entries, the deep pages at offset 100000 lie in the middle of the
  // board. A smaller board may leave them short or empty.
  const int board = Option(o, "board", 200000);
  const int seconds = Option(o, "seconds", 10);
  engine::testing::TemporaryFolder folder;
  const std::string db = (folder.path() / "board.db").string();
  if (!Seed(db, board)) return 1;
  LeaderboardProcess service(db, 0, ServiceArguments(Option(o, "threads", 4)));
  if (!service.running()) return 1;
  const auto start = Clock::now();
  // Atomic because four reader threads add to it.
  std::atomic<long> deepPages{0};
  std::vector<std::thread> threads;
  // 100 connections that each send a byte every 100 ms, opening a new one when the deadline
  // cuts one off.
  threads.emplace_back([&] {
    const std::string request = RawHttpClient::Request("POST", "/v1/auth/anonymous");
    std::vector<std::unique_ptr<RawHttpClient>> slow(100);
    std::vector<size_t> sent(100, 0);
    while (Since(start) < seconds) {
      for (size_t i = 0; i < slow.size(); ++i) {
        // Replaces a connection that was cut off, or one that has sent all but the last byte. The
        // request is thus never completed, and the service is kept waiting on all of them.
        if (!slow[i] || sent[i] >= request.size() - 1) {
          slow[i] = std::make_unique<RawHttpClient>(service.port());
          sent[i] = 0;
        }
        // Sends the byte at the current position and moves on by one. A failed send drops the
        // connection, and the next round opens a new one from byte 0.
        if (!slow[i]->Send(std::string_view(request).substr(sent[i]++, 1))) slow[i].reset();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&] {
      const std::string auth = Bearer(SignUp(service.port()));
      RawHttpClient c(service.port());
      while (Since(start) < seconds) {
        if (!c.Send(RawHttpClient::Request("GET", std::string(kScores) + "?limit=100&offset=100000", {}, auth)) ||
            !c.Read(10.0))
          break;
        ++deepPages;
      }
    });
  std::vector<Tally> probes(1);
  {
    RawHttpClient c(service.port());
    while (Since(start) < seconds) {
      const auto sent = Clock::now();
      const auto r = c.Send(RawHttpClient::Request("GET", "/health")) ? c.Read(10.0) : std::nullopt;
      probes[0].latencies.push_back(Since(sent));
      if (!r || r->status != 200) ++probes[0].errors;
      // The pause holds the probe below 100 requests a second, so the latencies are the result to
      // read here, not the rate.
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  for (auto& t : threads) t.join();
  std::printf("deep pages read: %.0f a second\n", static_cast<double>(deepPages) / Since(start));
  Report("/health under 100 slow + 4 deep", probes, Since(start), 0, figures::ProcessStatusKb(service.pid(), "VmRSS"),
         figures::ProcessStatusKb(service.pid(), "VmHWM"));
  return 0;
}

int Idle(const std::map<std::string, std::string>& o) {
  const int count = Option(o, "connections", 5000);
  const int seconds = Option(o, "seconds", 10);
  engine::testing::TemporaryFolder folder;
  LeaderboardProcess service((folder.path() / "board.db").string(), 0, ServiceArguments(Option(o, "threads", 4)));
  if (!service.running()) return 1;
  const long before = figures::ProcessStatusKb(service.pid(), "VmRSS");
  std::vector<std::unique_ptr<RawHttpClient>> idle;
  for (int i = 0; i < count; ++i) {
    // Kept in the vector until the function returns, so the client side holds the connections open
    // through the last memory reading.
    idle.push_back(std::make_unique<RawHttpClient>(service.port()));
    if (!idle.back()->ok()) {
      std::printf("connection %d failed\n", i);
      break;
    }
  }
  // A connect can succeed before the service has accepted it, so this gives the service time to
  // take them in before its memory is read.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const long opened = figures::ProcessStatusKb(service.pid(), "VmRSS");
  std::vector<Tally> probes(1);
  const auto start = Clock::now();
  // Opened after the second memory reading, so only the last one includes the probe's own
  // connection.
  RawHttpClient c(service.port());
  while (Since(start) < seconds) {
    const auto sent = Clock::now();
    const auto r = c.Send(RawHttpClient::Request("GET", "/health")) ? c.Read(10.0) : std::nullopt;
    probes[0].latencies.push_back(Since(sent));
    if (!r || r->status != 200) ++probes[0].errors;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const long held = figures::ProcessStatusKb(service.pid(), "VmRSS");
  std::printf("%zu idle connections: service RSS %ld KiB before, %ld KiB once open, %ld KiB after %d s\n", idle.size(),
              before, opened, held, seconds);
  Report("/health beside the idle connections", probes, Since(start), 0, held, figures::ProcessStatusKb(service.pid(), "VmHWM"));
  return 0;
}

}  // namespace
}  // namespace engine::leaderboard::bench

// Exits with 0 when a scenario ran, even if requests failed, with 1 when seeding or starting the
// service failed, and with 2 for a missing or unknown scenario.
int main(int argc, char** argv) {
  using namespace engine::leaderboard::bench;
  const std::string scenario = argc > 1 ? argv[1] : "";
  const auto options = Options(argc, argv);
  if (scenario == "load") return Load(options);
  if (scenario == "health") return Health(options);
  if (scenario == "idle") return Idle(options);
  std::fprintf(stderr, "usage: leaderboard_load_bench load|health|idle [--option value]...\n");
  return 2;
}
