// A whole default match between two scripted clients on the simulated transport, as fast as the
// machine steps it: how many times faster than real time it runs, and how many bytes each
// player sends and receives per second of play (payload through the simulated network).
#include <chrono>
#include <cstdio>

#include "game/match/play/game_options_manager.h"
#include "game/match/play/player_input_behaviour.h"
#include "tests/game/match/play/match_fixture.h"

int main() {
  using namespace zorp;
  using namespace zorp::testing;
  MatchFixture match(3, engine::net::LinkConditions{0.04, 0.01, 0.0});
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
  const auto started = std::chrono::steady_clock::now();
  const double simulatedStart = match.clock().Now();
  if (!match.Meet(a, b, false)) {
    std::fprintf(stderr, "the two clients did not meet\n");
    return 1;
  }
  match.ReadyBoth(a, b);
  const uint64_t bytesBefore = match.network().bytesSent();
  const double playFrom = match.clock().Now();
  // The right-hand player sweeps up and down with its keys; the other follows its resting pointer.
  int frame = 0;
  const bool ended = match.RunUntil([&] {
    if (++frame % 120 == 0) b.In([&] { PlayerInputBehaviour::recorded->Get()->OnMove({0, (frame / 120) % 2 ? 1.0f : -1.0f}); });
    return a.In([&] { return a.Controller()->State() == GameState::ShowingResults; });
  }, 120.0);
  const double played = match.clock().Now() - playFrom;
  const uint64_t bytes = match.network().bytesSent() - bytesBefore;
  const double simulated = match.clock().Now() - simulatedStart;
  const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("match %s after %.1f s of play (%.1f s simulated in all) in %.3f s: %.0f times real time\n",
              ended ? "ended" : "did NOT end", played, simulated, real, simulated / real);
  // Every byte on the simulated network is sent by one peer and received by another: with the
  // service in the middle, each player's share of what crosses is a quarter each way.
  std::printf("payload per player: about %.0f B/s up and %.0f B/s down\n", bytes / played / 4.0, bytes / played / 4.0);
  return ended ? 0 : 1;
}
