// A whole match as two players play it, in the two-client harness on the simulated transport
// with 40 ms latency and 10 ms jitter: boot, the privacy gate (age, then terms), the main menu,
// quick play, the options step, a default round with both players steering, the results and
// back to the main menu. Prints how many times faster than real time it runs, the CPU time per
// frame per client, the payload bytes per player from each client's own transport counters,
// and the start-up of a client (boot to the privacy gate) for the first client of the process
// and for the ones after it.
// Usage: whole_match_bench [start-ups]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "game/match/privacy/privacy_menu.h"
#include "game/match/results/results_manager.h"
#include "platform/net/client/network_settings.h"
#include "tests/support/bench/bench_road.h"

using namespace zorp;
using namespace zorp::testing;

namespace {

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

GameHarnessOptions BenchOptions(int clients) {
  GameHarnessOptions options;
  options.clients = clients;
  options.conditions = {0.04, 0.01, 0.0};
  return options;
}

bool GateShowing(GameClient& c) {
  PrivacyMenu* gate = Find<PrivacyMenu>(c);
  return gate && c.In([&] { return gate->agePanel && gate->agePanel->ShowPanel(); });
}

bool MainMenuShowing(GameClient& c) {
  MainMenuUI* menu = Find<MainMenuUI>(c);
  return menu && c.In([&] { return menu->IsShowingMenu(); });
}

// CPU time of one client's harness from its construction until the gate's age step shows.
double StartUp() {
  const double before = CpuSeconds();
  GameHarness game(BenchOptions(1));
  if (!RunUntil(game, [&] { return GateShowing(game.client(0)); })) return -1.0;
  return CpuSeconds() - before;
}

// Over the gate as a player: an age over 13, confirmed, then the terms accepted.
bool PassTheGate(GameHarness& game, GameClient& c) {
  PrivacyMenu* gate = Find<PrivacyMenu>(c);
  Press(c, gate->over13AgeToggle.Get());
  game.StepSeconds(0.3);
  Press(c, gate->confirmAgeButton.Get());
  game.StepSeconds(0.5);
  Press(c, gate->acceptButton.Get());
  return OpenMainMenu(game, c) != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const int startUps = argc > 1 ? std::max(2, std::stoi(argv[1])) : 4;
  std::vector<double> startUp;
  for (int i = 0; i < startUps; ++i) startUp.push_back(StartUp());
  if (std::find(startUp.begin(), startUp.end(), -1.0) != startUp.end()) {
    std::fprintf(stderr, "a client did not reach the privacy gate\n");
    return 1;
  }

  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  GameHarness game(BenchOptions(2));
  GameClient& a = game.client(0);
  GameClient& b = game.client(1);
  // Every transport a client opens, to read its counters while the session lives.
  std::vector<std::vector<engine::net::SimTransport*>> transports(2);
  for (int i = 0; i < 2; ++i)
    game.client(i).In([&, i] {
      engine::net::NetworkSettings::Current().transportFactory = [&game, &transports, i] {
        std::unique_ptr<engine::net::SimTransport> endpoint = game.network()->CreateEndpoint();
        transports[static_cast<size_t>(i)].push_back(endpoint.get());
        return std::unique_ptr<engine::net::Transport>(std::move(endpoint));
      };
    });

  if (!RunUntil(game, [&] { return GateShowing(a) && GateShowing(b); })) {
    std::fprintf(stderr, "the clients did not reach the privacy gate\n");
    return 1;
  }
  game.StepSeconds(2.0);  // the start-up overlay fades out before a player would press anything
  for (GameClient* c : {&a, &b})
    if (!PassTheGate(game, *c)) {
      std::fprintf(stderr, "client %d did not pass the gate to the main menu\n", c->index());
      return 1;
    }
  const double sessionFrom = game.simulatedSeconds();
  if (!QuickPlayToTheRound(game, a, b)) return 1;

  // The round: each player steers, changing direction every two seconds.
  const long roundFrom = game.frames();
  const double roundCpuFrom = CpuSeconds();
  const char* keys[2][2] = {{"w", "s"}, {"d", "a"}};
  int turn = 0;
  const bool ended = RunUntil(game, [&] {
    if ((game.frames() - roundFrom) % 120 == 0) {
      for (int i = 0; i < 2; ++i) {
        game.client(i).ReleaseKey(keys[i][(turn + 1) % 2]);
        game.client(i).PressKey(keys[i][turn % 2]);
      }
      ++turn;
    }
    return InState(a, GameState::ShowingResults) && InState(b, GameState::ShowingResults);
  }, 150.0);
  const double roundCpu = CpuSeconds() - roundCpuFrom;
  const long roundFrames = game.frames() - roundFrom;
  for (int i = 0; i < 2; ++i)
    for (const char* key : keys[i]) game.client(i).ReleaseKey(key);
  if (!ended) {
    std::fprintf(stderr, "the round did not end\n");
    return 1;
  }
  std::vector<engine::net::SimTransport::Traffic> traffic(2);
  for (int i = 0; i < 2; ++i)
    for (engine::net::SimTransport* t : transports[static_cast<size_t>(i)]) {
      traffic[static_cast<size_t>(i)].bytesSent += t->traffic().bytesSent;
      traffic[static_cast<size_t>(i)].bytesReceived += t->traffic().bytesReceived;
    }
  const double sessionSeconds = game.simulatedSeconds() - sessionFrom;

  auto resultsShown = [&](GameClient& c) { return c.HasScene("Win") || c.HasScene("Lose") || c.HasScene("Tie"); };
  if (!RunUntil(game, [&] { return resultsShown(a) && resultsShown(b) && Find<ResultsManager>(a) && Find<ResultsManager>(b); })) {
    std::fprintf(stderr, "the results screens did not show\n");
    return 1;
  }
  game.StepSeconds(6.0);  // the results stay up while the session winds down
  for (GameClient* c : {&a, &b}) Press(*c, Find<ResultsManager>(*c)->menuButton.Get());
  if (!RunUntil(game, [&] { return MainMenuShowing(a) && MainMenuShowing(b); })) {
    std::fprintf(stderr, "the clients did not return to the main menu\n");
    return 1;
  }

  const double cpu = CpuSeconds() - cpuStart;
  const double wall = Since(wallStart);
  const double simulated = game.simulatedSeconds();
  const double perFrameMs = cpu / static_cast<double>(game.frames()) / 2.0 * 1000.0;
  std::printf("start-up, boot to the privacy gate (CPU): first client %.1f ms, then", startUp[0] * 1000.0);
  for (size_t i = 1; i < startUp.size(); ++i) std::printf(" %.1f", startUp[i] * 1000.0);
  std::printf(" ms\n");
  std::printf("whole match, boot to the main menu again: %.1f s simulated (%ld frames per client)\n", simulated,
              game.frames());
  std::printf("  CPU %.3f s, wall %.3f s: %.0f times real time of CPU, %.0f of wall\n", cpu, wall, simulated / cpu,
              simulated / wall);
  std::printf("  CPU per frame per client: %.3f ms over the match, %.3f ms in the round (%ld frames)\n", perFrameMs,
              roundCpu / static_cast<double>(roundFrames) / 2.0 * 1000.0, roundFrames);
  std::printf("  transports opened: client 0 %zu, client 1 %zu\n", transports[0].size(), transports[1].size());
  for (int i = 0; i < 2; ++i) {
    const auto& t = traffic[static_cast<size_t>(i)];
    std::printf("  player %d payload from quick play to the results (%.1f s): %llu B up, %llu B down, %.0f B/s up, %.0f B/s down\n",
                i, sessionSeconds, static_cast<unsigned long long>(t.bytesSent),
                static_cast<unsigned long long>(t.bytesReceived), static_cast<double>(t.bytesSent) / sessionSeconds,
                static_cast<double>(t.bytesReceived) / sessionSeconds);
  }
  return 0;
}
