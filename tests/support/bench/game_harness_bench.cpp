// How fast the two-client harness runs simulated time: a 90-second session of two copies of the
// game with four networked objects that move every tick (two owned by each client), on the
// simulated transport with 40 ms latency and 10 ms jitter. Reports CPU time, wall time and
// the simulated-to-real ratio (the aim is 500 times real time).
// Usage: game_harness_bench [seconds]
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/net/client/network_behaviour.h"
#include "platform/net/client/network_object.h"
#include "platform/net/client/network_runner.h"
#include "platform/net/client/network_settings.h"
#include "platform/net/client/network_transform.h"
#include "tests/support/game_harness.h"

using namespace engine;
using namespace engine::net;

namespace {

constexpr const char* kMoverTemplate = "BenchMover";

// Circles around the origin; the state authority moves it every tick and its NetworkTransform
// carries the placement to the proxy, as the match's objects do.
class Mover : public NetworkBehaviour {
 public:
  float angle = 0.0f;

  void FixedUpdateNetwork() override {
    if (!HasStateAuthority()) return;
    angle += 0.05f;
    transform().SetPosition({std::cos(angle) * 3.0f, std::sin(angle) * 2.0f, 0.0f});
  }
};

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::stod(argv[1]) : 90.0;
  zorp::testing::GameHarnessOptions options;
  options.conditions = {0.04, 0.01, 0.0};
  zorp::testing::GameHarness game(options);
  if (!game.StepUntilReady()) {
    std::fprintf(stderr, "the clients did not reach GameManager.Ready\n");
    return 1;
  }
  std::vector<Future<StartGameResult>> starts;
  std::vector<NetworkRunner*> runners;
  for (int i = 0; i < game.clientCount(); ++i) {
    game.client(i).In([&] {
      NetworkSettings::Current().templates.Register(
          Template{kMoverTemplate, [](GameObject& root) {
                     root.AddComponent<NetworkObject>();
                     root.AddComponent<Mover>();
                     root.AddComponent<NetworkTransform>();
                   }});
      runners.push_back(GameObject::Create("Runner")->AddComponent<NetworkRunner>());
      StartGameArgs args;
      args.sessionName = "bench";
      starts.push_back(runners.back()->StartGame(args));
    });
  }
  if (!game.StepUntil([&] { return starts[0].IsDone() && starts[1].IsDone(); }, 600) || !starts[0].Value().ok ||
      !starts[1].Value().ok) {
    std::fprintf(stderr, "the clients did not meet in a session\n");
    return 1;
  }
  for (int i = 0; i < game.clientCount(); ++i)
    game.client(i).In([&] {
      for (int k = 0; k < 2; ++k) runners[static_cast<size_t>(i)]->Spawn(NetworkTemplateTable::IdOfName(kMoverTemplate), {}, {});
    });
  game.StepSeconds(1.0);
  std::printf("networked objects: client 0 sees %zu, client 1 sees %zu\n", game.client(0).NetworkObjects().size(),
              game.client(1).NetworkObjects().size());

  const double cpuBefore = CpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  const long framesBefore = game.frames();
  game.StepSeconds(seconds);
  const double cpu = CpuSeconds() - cpuBefore;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
  const double simulated = static_cast<double>(game.frames() - framesBefore) / zorp::testing::GameHarness::kFramesPerSecond;
  std::printf("two-client session, 4 moving networked objects, %.0f simulated seconds (%ld frames per client):\n",
              simulated, game.frames() - framesBefore);
  std::printf("  CPU time:  %.3f s\n", cpu);
  std::printf("  wall time: %.3f s\n", wall);
  std::printf("  simulated-to-real: %.0fx of CPU time, %.0fx of wall time (aim: 500x)\n", cpu > 0 ? simulated / cpu : 0.0,
              wall > 0 ? simulated / wall : 0.0);
  return 0;
}
