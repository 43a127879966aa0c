/*
 * Builds whole game clients inside one test process and drives them frame by frame against a
 * session service, either in process or as a child process. The harness constructor settles the
 * clock and service first, then boots each client with that client's world current, then builds a
 * runner over the clients that step. Log lines arrive through one sink, which files each under the
 * client whose world is current, or else under the service. Teardown restores the sink, judges the
 * logs, then destroys clients before the service and network they talk to.
 */
#include "tests/support/game_harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "apps/zorp/game_boot.h"
#include "game/match/spine/game_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/data/files.h"
#include "platform/engine/frame_guard.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/input/input_world.h"
#include "platform/net/client/network_settings.h"
#include "platform/net/transport/websocket_transport.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "tests/platform/net/server_process.h"
#include "toolkit/foundation/save/encryption_utility.h"


namespace zorp::testing {

namespace {

// Serves both as the first half of the endpoint's address and as the host in each client's
// settings; the two have to agree for a connection to arrive.
constexpr const char* kSimulatedServiceHost = "service";
// Nobody hears the clients: a low rate keeps the silent mixer cheap, with the same timing.
constexpr int kAudioSampleRate = 8000;

// The process id separates parallel test processes, the index separates one harness's clients, and
// the random number separates harnesses that follow each other in one process. The generator is
// static, so it is seeded once. Only a path is made here, not the folder.
std::filesystem::path FreshFolder(int index) {
  static std::mt19937_64 names{std::random_device{}()};
  return std::filesystem::temp_directory_path() /
         ("zorp-harness-" + std::to_string(getpid()) + "-" + std::to_string(index) + "-" + std::to_string(names()));
}

}  // namespace

void LogRecord::Add(const engine::LogEntry& entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(entry);
}

// Returns a copy, so the caller can walk it after the lock is released while logging goes on.
std::vector<engine::LogEntry> LogRecord::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

// Matches the level exactly, not as a threshold: asking for Warning leaves Error lines out.
std::vector<std::string> LogRecord::Texts(engine::LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const engine::LogEntry& e : entries_)
    if (e.level == level) out.push_back(e.text);
  return out;
}

// An empty fragment matches as soon as there is one entry, and nothing matches in an empty record.
bool LogRecord::Contains(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const engine::LogEntry& e : entries_)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

void LogRecord::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

GameClient::GameClient(int index, const GameHarnessOptions& options, std::shared_ptr<engine::Clock> clock)
    : index_(index), folder_(FreshFolder(index)) {
  preferences_ = std::make_shared<engine::Preferences>(folder_ / engine::Preferences::kFileName);
  world_ = std::make_unique<engine::World>(std::move(clock));
  world_->UseServices({std::make_shared<engine::FileSystem>(folder_), preferences_, nullptr});
  // Stays open to the end of the constructor: WorldInput() below takes no world and works on the
  // current one.
  engine::World::Scope scope(*world_);

  auto backend = std::make_unique<engine::render::HeadlessBackend>(options.screenWidth, options.screenHeight);
  backend->SetDrawsEveryFrame(false);
  // The game's own sprites, as the executable loads them, so screenshots show the real screens.
  engine::render::RenderSettings render;
  render.spriteFolder = options.dataFolder / "sprites";
  engine::render::Rendering::Install(*world_, std::move(backend), render);
  engine::audio::AudioSystemOptions audio;
  audio.useDevice = false;
  audio.sampleRate = kAudioSampleRate;
  audio.bankFolder = (options.dataFolder / "audio" / "banks").string();
  engine::audio::AudioSystem::Install(*world_, audio);
  input_ = std::make_unique<engine::input::TestInputBackend>(engine::input::WorldInput());
  keyboard_ = input_->AddKeyboard();
  mouse_ = input_->AddMouse();
}

GameClient::~GameClient() {
  {
    // The world stays current while it is torn down, and the input backend, built on that world's
    // input, goes before it.
    engine::World::Scope scope(*world_);
    input_.reset();
    world_.reset();
  }
  // The error_code overload reports a failed removal instead of throwing, which a destructor must
  // not do. The folder goes last, so files written during teardown go with it.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> GameClient::SceneNames() {
  return In([this] {
    std::vector<std::string> names;
    world_->ForEachLoadedScene([&names](engine::Scene& scene) { names.push_back(scene.name()); });
    return names;
  });
}

bool GameClient::HasScene(std::string_view name) {
  for (const std::string& scene : SceneNames())
    if (scene == name) return true;
  return false;
}

std::optional<std::string> GameClient::ReadRecord(std::string_view subFolder, std::string_view saveId,
                                                  const orvan::DataConfig& config) {
  // Both names are checked before they become part of a path; one that fails reads as an absent
  // record.
  if (!engine::FileSystem::IsSafePathComponent(subFolder) || !engine::FileSystem::IsSafePathComponent(saveId))
    return std::nullopt;
  const auto file = folder_ / orvan::OrvanSave::saveDirectory / subFolder /
                    (std::string(saveId) + std::string(orvan::OrvanSave::fileExtension));
  auto text = engine::FileSystem::ReadAllText(file);
  if (!text) return std::nullopt;
  // These three bytes are the UTF-8 byte order mark. They come off before decryption, since they
  // are not part of the encrypted text.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (std::string_view(*text).starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
  // The caller's config decides this, not the file, so it has to match the way the record was
  // saved.
  if (config.useEncryption) return orvan::EncryptionUtility::Decrypt(*text);
  return text;
}

// The pointers are borrowed from the world. Ask again after stepping, as a frame may destroy an
// object.
std::vector<engine::net::NetworkObject*> GameClient::NetworkObjects() {
  return In([this] {
    std::vector<engine::net::NetworkObject*> spawned;
    for (engine::net::NetworkObject* object : world_->FindObjectsByType<engine::net::NetworkObject>(true))
      if (object->IsSpawned()) spawned.push_back(object);
    return spawned;
  });
}

GameHarness::GameHarness(GameHarnessOptions options) : options_(std::move(options)) {
  if (options_.dataFolder.empty()) options_.dataFolder = ZORP_GAME_DATA_DIR;
  // Installed before any client exists, so boot lines are caught too. Lines logged inside a
  // GameClient constructor land in the service log, because that client is not in clients_ yet.
  previousSink_ = engine::Log::SetSink([this](const engine::LogEntry& entry) { RouteLog(entry); });

  std::shared_ptr<engine::Clock> clock;
  engine::HeadlessRunner::Options pacing;
  if (options_.transport == GameHarnessOptions::Transport::Simulated) {
    fakeClock_ = std::make_shared<engine::FakeClock>();
    fakeClock_->Advance(1000.0);  // far from zero, like a real clock
    clock = fakeClock_;
    network_ = std::make_unique<engine::net::SimNetwork>(*fakeClock_, options_.seed);
    network_->SetConditions(options_.conditions);
    port_ = engine::net::kDefaultServicePort;
    serviceEndpoint_ = network_->CreateEndpoint(std::string(kSimulatedServiceHost) + ":" + std::to_string(port_));
    service_ = std::make_unique<engine::net::SessionService>(*serviceEndpoint_, *fakeClock_);
    pacing.pacing = engine::HeadlessRunner::Pacing::None;
    pacing.simulatedClock = fakeClock_;
  } else {
    clock = std::make_shared<engine::SteadyClock>();
    for (int attempt = 0; attempt < 5 && serverPid_ <= 0; ++attempt) {
      // Gives ports from 20000 to 59999, which fit 16 bits. Process 4000 tries 20000 + 52000 %
      // 40000 = 32000 first, then 32977, so a taken port costs one attempt out of five.
      port_ = static_cast<uint16_t>(20000 + (getpid() * 13 + attempt * 977) % 40000);
      std::vector<std::string> serverArgs;
      // ENet takes the UDP port, WebSocket the TCP port of the same number.
      if (options_.transport == GameHarnessOptions::Transport::EnetAndWebSocket)
        serverArgs = {"--websocket-port", std::to_string(port_)};
      serverPid_ = engine::net::testing::StartServerProcess(port_, serverArgs);
    }
    if (serverPid_ <= 0) {
      // The destructor does not run when the constructor throws, so the sink, which holds `this`,
      // has to be put back here.
      engine::Log::SetSink(previousSink_);
      throw std::runtime_error("GameHarness: zorp-server did not start");
    }
    pacing.pacing = engine::HeadlessRunner::Pacing::Fixed;
  }
  pacing.framesPerSecond = kFramesPerSecond;
  pacing_ = pacing;

  for (int i = 0; i < options_.clients; ++i) {
    auto client = std::make_unique<GameClient>(i, options_, clock);
    GameClient* raw = client.get();
    // Stored before the boot below, because RouteLog() finds a line's owner by searching clients_.
    clients_.push_back(std::move(client));
    raw->In([&] {
      InstallGame(raw->world(), options_.dataFolder);
      engine::net::NetworkSettings& settings = engine::net::NetworkSettings::Current();
      // Set after InstallGame(), which loads the network settings from the config; the other order
      // would lose these values.
      settings.servicePort = port_;
      if (network_) {
        settings.serviceHost = kSimulatedServiceHost;
        // Each call makes a fresh endpoint. The lambda reaches network_ through the harness, so
        // the network has to outlive the clients.
        settings.transportFactory = [this] { return std::unique_ptr<engine::net::Transport>(network_->CreateEndpoint()); };
      } else {
        settings.serviceHost = "127.0.0.1";
        if (options_.transport == GameHarnessOptions::Transport::EnetAndWebSocket && i > 0)
          settings.transportFactory = [] { return std::unique_ptr<engine::net::Transport>(engine::net::WebSocketTransport::Client()); };
      }
      // Loaded last, so the first scene starts with the settings in place.
      raw->world().scenes().LoadScene(0);
    });
    stepped_.push_back(raw);
  }
  BuildRunner();
}

// A runner's worlds are fixed when it is made, so a change to stepped_ needs a new one, and the
// service hook has to be registered again. The frame count lives in the harness and survives the
// swap.
void GameHarness::BuildRunner() {
  std::vector<engine::World*> worlds;
  for (GameClient* client : stepped_) worlds.push_back(&client->world());
  runner_ = std::make_unique<engine::HeadlessRunner>(std::move(worlds), pacing_);
  if (service_) runner_->BeforeEachFrame([this] { service_->Step(); });
}

// Only stepped_ loses the client. It keeps its index, world and logs, is still checked for
// unhandled errors, and AllReady() still asks it. Freezing it twice changes nothing.
void GameHarness::Freeze(GameClient& client) {
  std::erase(stepped_, &client);
  BuildRunner();
}

GameHarness::~GameHarness() {
  engine::Log::SetSink(previousSink_);
  // Runs before the HasFailure() test, so an unhandled error found here also gets the log tails
  // printed.
  FailOnUnhandledErrors();
  if (::testing::Test::HasFailure()) PrintLogTails();
  // Clients go first because their transports come from the network; the service goes before the
  // endpoint it was built on, and the endpoint before its network.
  clients_.clear();
  service_.reset();
  serviceEndpoint_.reset();
  network_.reset();
  if (serverPid_ > 0) engine::net::testing::StopServerProcess(serverPid_);
}

// With no current world, or one that belongs to no stored client, the line stays with the service.
void GameHarness::RouteLog(const engine::LogEntry& entry) {
  engine::World* current = engine::World::CurrentOrNull();
  LogRecord* record = &serviceLog_;
  std::string tag = "service";
  for (const auto& client : clients_)
    if (&client->world() == current) {
      record = &client->logs();
      tag = "client " + std::to_string(client->index());
    }
  record->Add(entry);
  if (options_.printLogs)
    std::fprintf(stderr, "[%s] %s: %s\n", tag.c_str(), engine::LogLevelName(entry.level), entry.text.c_str());
}

// The frame's guard keeps the game going after an exception; a test must not pass over one.
void GameHarness::FailOnUnhandledErrors() {
  std::vector<std::string> unexpected;
  auto check = [&](const std::string& tag, const LogRecord& record) {
    for (const std::string& text : record.Texts(engine::LogLevel::Error)) {
      // Other Error lines are the game's own reports and fail nothing here.
      if (!text.starts_with(engine::kUnhandledErrorPrefix)) continue;
      // Matches by substring, so one expected fragment excuses every error that holds it. An
      // expected error that never comes is not reported.
      const bool expected = std::any_of(expectedUnhandled_.begin(), expectedUnhandled_.end(),
                                        [&](const std::string& fragment) { return text.find(fragment) != std::string::npos; });
      if (!expected) unexpected.push_back(tag + " logged: " + text);
    }
  };
  for (const auto& client : clients_) check("client " + std::to_string(client->index()), client->logs());
  check("the service", serviceLog_);
  if (unexpected.empty()) return;
  std::string lines;
  // Lists at most five but counts them all: seven errors give the number 7 and five lines.
  for (size_t i = 0; i < unexpected.size() && i < 5; ++i) lines += "\n  " + unexpected[i];
  ADD_FAILURE() << unexpected.size() << " unhandled error(s):" << lines;
}

// A failure far from its cause (a wait that never held) is read from what each side logged last.
void GameHarness::PrintLogTails() {
  static constexpr size_t kTail = 40;
  auto print = [](const std::string& tag, const LogRecord& record) {
    const std::vector<engine::LogEntry> entries = record.Entries();
    std::fprintf(stderr, "-- last %zu of %zu log lines of %s\n", std::min(kTail, entries.size()), entries.size(),
                 tag.c_str());
    // With 100 entries this starts at 60 and prints 40; with 12 it starts at 0. The size is
    // compared first because an unsigned subtraction would wrap around.
    for (size_t i = entries.size() > kTail ? entries.size() - kTail : 0; i < entries.size(); ++i)
      std::fprintf(stderr, "   %s: %s\n", engine::LogLevelName(entries[i].level), entries[i].text.c_str());
  };
  for (const auto& client : clients_) {
    std::string scenes;
    for (const std::string& scene : client->SceneNames()) scenes += (scenes.empty() ? "" : ", ") + scene;
    std::fprintf(stderr, "-- client %d has the scenes: %s\n", client->index(), scenes.c_str());
    print("client " + std::to_string(client->index()), client->logs());
  }
  print("the service", serviceLog_);
}

void GameHarness::Step(int frames) {
  frames_ += runner_->Run(frames);
}

void GameHarness::HoldKey(GameClient& client, const std::string& key, int frames) {
  client.PressKey(key);
  Step(frames);
  client.ReleaseKey(key);
}

// With maxFrames 2 the predicate is asked up to three times, the last after the final frame, so a
// condition met by that frame counts. With 0 it is asked once and nothing steps.
bool GameHarness::StepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

// Ready() takes no client, so each call runs inside In() to read that client's own state. Stops at
// the first client that is not ready.
bool GameHarness::AllReady() {
  for (const auto& client : clients_)
    if (!client->In([] { return GameManager::Ready(); })) return false;
  return true;
}

}  // namespace zorp::testing
