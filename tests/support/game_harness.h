#pragma once
// GameHarness: two (or more) copies of the real game in one test process, with the session
// service, stepped together frame by frame.
//
//   zorp::testing::GameHarness game;              // two clients on the simulated transport
//   ASSERT_TRUE(game.StepUntilReady());           // both reached GameManager.Ready
//   game.client(0).PressKey("space");             // scripted input, acts at that client's next frame
//   game.Step(3);
//   game.client(0).ReleaseKey("space");
//   EXPECT_TRUE(game.StepUntil([&] { return game.client(1).HasScene("Game"); }, 600));
//
// Set-up (GameHarnessOptions): each client is a World that boots the game exactly as the
// executable does (zorp::InstallGame: physics layers, network settings from the data folder's
// config, the build list; then build index 0), with a headless backend that draws nothing unless
// a screenshot is asked for, audio without a device, scripted input (a keyboard and a mouse), and
// its own temporary folder for saves and preferences (removed with the harness).
//   Transport::Simulated  one fake clock for every client and the in-process service; latency,
//                         jitter and loss from `conditions` (40 +- 10 ms by default) and `seed`.
//                         Deterministic, and it runs simulated time as fast as the machine steps.
//   Transport::Enet       a real zorp-server process on a loopback port, real time at 60 frames
//                         a second (the clients' clocks are the steady clock).
//   Transport::EnetAndWebSocket  the same server also listening for WebSocket on the same port
//                         number (TCP); client 0 over ENet, the others over WebSocket, so a
//                         desktop copy and pages meet in one session.
//
// Every runner a client makes reaches the service through that client's NetworkSettings, which
// the harness points at the simulated service or the server process (the app version stays the
// config's). While the harness lives, it owns the log sink (printLogs also echoes every line);
// when the test has failed by the time the harness goes, each client's scenes and the last lines
// of every log are printed.
//
// Stepping (harness): Step(frames), StepUntil(predicate, maxFrames) -> whether it held,
// StepUntilReady(maxFrames), StepSeconds(seconds), HoldKey(client, key, frames), frames(),
// simulatedSeconds(). One frame advances the clock by 1/60 s, steps the service, then every
// client in order, each as the current world.
//
// Per client (GameClient):
//   In(f)                       runs f with the client's world current (its statics, saves,
//                               preferences, network settings); returns f's result
//   PressKey/ReleaseKey(name)   keyboard controls by name ("space", "w", "escape", ...)
//   PressButton/ReleaseButton   mouse buttons ("leftButton", ...); PointerAt(x, y) in pixels
//   input(), keyboard(), mouse() the scripted backend and its devices, for other devices
//   logs(), LogContains(text)   what the game logged while this client stepped
//   SceneNames(), HasScene(n)   loaded scenes
//   ReadRecord(sub, id[, cfg])  a saved record's JSON text (decrypted when cfg says so),
//                               nullopt when absent
//   preferences(), folder()     the client's preferences and its persistent data folder
//   NetworkObjects()            the spawned networked objects in this client's world
// Harness: serviceLog() (what was logged outside any client), network() and service() (the
// simulated network and the in-process service; null over ENet), servicePort().
//
// An unhandled error (an exception the frame's guard caught, engine/frame_guard.h) logged
// anywhere fails the test when the harness goes; a test that provokes one on purpose names it
// with ExpectUnhandledError(fragment).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/base/log.h"
#include "platform/engine/clock.h"
#include "platform/engine/data/preferences.h"
#include "platform/engine/headless_runner.h"
#include "platform/engine/world.h"
#include "platform/input/test_backend.h"
#include "platform/net/client/network_object.h"
#include "platform/net/service/session_service.h"
#include "platform/net/transport/sim_transport.h"
#include "toolkit/foundation/save/orvan_save.h"

namespace zorp::testing {

struct GameHarnessOptions {
  // EnetAndWebSocket: the Enet set-up with the server's WebSocket listener on; client 0 connects
  // over ENet as a desktop copy does, every other client over WebSocket as a browser page does.
  enum class Transport { Simulated, Enet, EnetAndWebSocket };
  Transport transport = Transport::Simulated;
  int clients = 2;
  uint64_t seed = 1;
  // Simulated transport only. By default the link is what players meet: 40 ms one way, give or
  // take 10 ms. A test that needs a perfect link sets {} and says why.
  engine::net::LinkConditions conditions{0.03, 0.02, 0.0};
  std::filesystem::path dataFolder;        // empty: the game's own data folder
  int screenWidth = 320;
  int screenHeight = 180;
  bool printLogs = false;  // also write every log line to stderr, tagged with its client
};

// Log lines of one client (or of the service), kept in order.
class LogRecord {
 public:
  void Add(const engine::LogEntry& entry);
  std::vector<engine::LogEntry> Entries() const;
  std::vector<std::string> Texts(engine::LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<engine::LogEntry> entries_;
};

class GameClient {
 public:
  GameClient(int index, const GameHarnessOptions& options, std::shared_ptr<engine::Clock> clock);
  ~GameClient();  // removes its folder
  GameClient(const GameClient&) = delete;
  GameClient& operator=(const GameClient&) = delete;

  int index() const { return index_; }
  engine::World& world() { return *world_; }
  template <class F>
  auto In(F&& f) {
    engine::World::Scope scope(*world_);
    return f();
  }

  void PressKey(const std::string& key) { input_->Press(keyboard_, key); }
  void ReleaseKey(const std::string& key) { input_->Release(keyboard_, key); }
  void PressButton(const std::string& button = "leftButton") { input_->Press(mouse_, button); }
  void ReleaseButton(const std::string& button = "leftButton") { input_->Release(mouse_, button); }
  void PointerAt(float x, float y) { input_->MoveMouse(mouse_, {x, y}); }
  engine::input::TestInputBackend& input() { return *input_; }
  engine::input::DeviceId keyboard() const { return keyboard_; }
  engine::input::DeviceId mouse() const { return mouse_; }

  LogRecord& logs() { return logs_; }
  bool LogContains(std::string_view text) const { return logs_.Contains(text); }
  std::vector<std::string> SceneNames();
  bool HasScene(std::string_view name);
  std::optional<std::string> ReadRecord(std::string_view subFolder, std::string_view saveId,
                                        const orvan::DataConfig& config = orvan::OrvanSave::defaultConfig);
  engine::Preferences& preferences() { return *preferences_; }
  const std::filesystem::path& folder() const { return folder_; }
  std::vector<engine::net::NetworkObject*> NetworkObjects();

 private:
  int index_;
  std::filesystem::path folder_;
  std::shared_ptr<engine::Preferences> preferences_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::input::TestInputBackend> input_;
  engine::input::DeviceId keyboard_{};
  engine::input::DeviceId mouse_{};
  LogRecord logs_;
};

class GameHarness {
 public:
  static constexpr int kFramesPerSecond = 60;

  explicit GameHarness(GameHarnessOptions options = {});
  ~GameHarness();
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  const GameHarnessOptions& options() const { return options_; }
  int clientCount() const { return static_cast<int>(clients_.size()); }
  GameClient& client(int index) { return *clients_.at(static_cast<size_t>(index)); }

  void Step(int frames = 1);
  // The client stops stepping for good, without a word to anyone: its peers see it vanish.
  void Freeze(GameClient& client);
  // Presses a key of one client, steps `frames` frames with it held, then releases it (the
  // release acts at the next frame).
  void HoldKey(GameClient& client, const std::string& key, int frames);
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * kFramesPerSecond + 0.5)); }
  // Steps until `done` holds (it is asked before every frame) or `maxFrames` ran.
  bool StepUntil(const std::function<bool()>& done, int maxFrames);
  // Every client at GameManager.Ready.
  bool AllReady();
  bool StepUntilReady(int maxFrames = 600) { return StepUntil([this] { return AllReady(); }, maxFrames); }
  long frames() const { return frames_; }
  double simulatedSeconds() const { return static_cast<double>(frames_) / kFramesPerSecond; }

  LogRecord& serviceLog() { return serviceLog_; }
  // An unhandled error whose text holds `fragment` is expected: it fails no test.
  void ExpectUnhandledError(std::string fragment) { expectedUnhandled_.push_back(std::move(fragment)); }
  engine::net::SimNetwork* network() { return network_.get(); }
  engine::net::SessionService* service() { return service_.get(); }
  uint16_t servicePort() const { return port_; }

 private:
  void RouteLog(const engine::LogEntry& entry);
  void PrintLogTails();
  void FailOnUnhandledErrors();
  void BuildRunner();

  GameHarnessOptions options_;
  std::shared_ptr<engine::FakeClock> fakeClock_;
  std::unique_ptr<engine::net::SimNetwork> network_;
  std::unique_ptr<engine::net::SimTransport> serviceEndpoint_;
  std::unique_ptr<engine::net::SessionService> service_;
  int serverPid_ = 0;
  uint16_t port_ = 0;
  engine::LogSink previousSink_;
  LogRecord serviceLog_;
  std::vector<std::string> expectedUnhandled_;
  std::vector<std::unique_ptr<GameClient>> clients_;
  engine::HeadlessRunner::Options pacing_;
  std::vector<GameClient*> stepped_;
  std::unique_ptr<engine::HeadlessRunner> runner_;
  long frames_ = 0;
};

}  // namespace zorp::testing
