/*
 * Runs several game clients in step in one process. The harness owns one fake clock, one simulated
 * network and one session service, while each client has its own World and save folder. Once
 * built, the harness moves time only in Frame, which RunFor and RunUntil repeat, so a test adds
 * clients, steps them, and reads their state between steps. A client's helpers go through In,
 * which makes that client's world the current one for the length of the call.
 */
#pragma once
// Game clients for the front-end tests: each one a World running the game's own scenes
// (headless rendering with the game's sprites, audio without a device, saves in a fresh
// folder), all on one fake clock with a session service over the simulated transport.
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/scenes/build_list.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/core.h"
#include "platform/engine/data/files.h"
#include "platform/engine/data/preferences.h"
#include "platform/net/client/network_settings.h"
#include "platform/net/service/session_service.h"
#include "platform/net/transport/sim_transport.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp::testing {

inline const std::string kData = std::string(ZORP_SOURCE_DIR) + "/data";

struct GameClient {
  std::filesystem::path folder;
  std::unique_ptr<engine::World> world;

  // The return type is plain auto, so a lambda that returns a reference gives the caller a copy;
  // return a pointer to reach the object itself.
  template <class F>
  auto In(F&& f) {
    engine::World::Scope scope(*world);
    return f();
  }
  template <class T>
  T* Find() {
    return In([&] {
      auto all = world->FindObjectsByType<T>(false);
      return all.empty() ? static_cast<T*>(nullptr) : all.front();
    });
  }
  // False both for a scene that is not found and for one found but still loading.
  bool Loaded(const std::string& scene) {
    return In([&] {
      engine::Scene* s = world->scenes().GetSceneByName(scene);
      return s && s->isLoaded();
    });
  }
  // A submit, as the keyboard or a pad sends it: refused by a hidden or disabled control.
  void Press(orvan::OrvanUIButton* button) {
    In([&] {
      // A null button, or one without a Btn(), makes the press do nothing and report nothing.
      if (button && button->Btn()) button->Btn()->OnSubmit();
    });
  }
  void Press(engine::ui::Toggle* toggle) {
    In([&] {
      if (toggle) toggle->OnSubmit();
    });
  }
  bool SaveScreenshot(const std::string& path) {
    return In([&] { return engine::render::RenderWorld::Of(*world).backend->SaveScreenshot(path); });
  }
};

class GameClients {
 public:
  explicit GameClients(uint64_t seed = 1) {
    clock_ = std::make_shared<engine::FakeClock>();
    clock_->Advance(1000.0);
    network_ = std::make_unique<engine::net::SimNetwork>(*clock_, seed);
    // Joins the host "service" and the port 27700 that Add writes into each client's network
    // settings; change them together.
    serviceEndpoint_ = network_->CreateEndpoint("service:27700");
    service_ = std::make_unique<engine::net::SessionService>(*serviceEndpoint_, *clock_);
  }
  ~GameClients() {
    for (auto& c : clients_) {
      {
        // The world is torn down while it is the current one, and before its folder is deleted, so
        // files written during the teardown go too.
        engine::World::Scope scope(*c->world);
        c->world.reset();
      }
      // This also deletes a folder the caller passed to Add, so a test that wants to reuse saves
      // has to call KeepFolders.
      if (!keepFolders_) {
        std::error_code ignored;
        std::filesystem::remove_all(c->folder, ignored);
      }
    }
  }

  // A client that boots the persistent scene; with acceptedTerms its preferences already hold
  // the gate's answers, as on every start after the first.
  GameClient& Add(bool acceptedTerms = true, std::filesystem::path folder = {}, int width = 1280, int height = 720) {
    auto client = std::make_unique<GameClient>();
    client->folder = folder.empty() ? std::filesystem::temp_directory_path() /
                                          ("zorp-front-" + std::to_string(std::random_device{}()))
                                    : folder;
    client->world = std::make_unique<engine::World>(clock_);
    GameClient& c = *client;
    // Clients sit behind pointers, so the reference returned here stays valid when a later Add
    // makes the vector grow.
    clients_.push_back(std::move(client));
    engine::World::Scope scope(*c.world);
    auto preferences = std::make_shared<engine::Preferences>(c.folder / engine::Preferences::kFileName);
    if (acceptedTerms) {
      preferences->SetInt("accepted_terms", 1);
      preferences->SetInt("is_child", 0);
    }
    c.world->UseServices({std::make_shared<engine::FileSystem>(c.folder), preferences, nullptr});
    engine::render::RenderSettings render;
    render.spriteFolder = kData + "/sprites";
    engine::render::Rendering::Install(*c.world, std::make_unique<engine::render::HeadlessBackend>(width, height), render);
    engine::audio::AudioSystemOptions audio;
    audio.useDevice = false;
    audio.bankFolder = kData + "/audio/banks";
    engine::audio::AudioSystem::Install(*c.world, audio);
    engine::net::NetworkSettings& net = engine::net::NetworkSettings::Current();
    net.appVersion = "test";
    net.serviceHost = "service";
    net.servicePort = 27700;
    // The factory holds this. That works because the harness can be neither copied nor moved, and
    // its destructor ends the worlds before network_ goes.
    net.transportFactory = [this] { return network_->CreateEndpoint(); };
    InstallScenes(*c.world, kData);
    c.world->scenes().LoadScene(0);
    return c;
  }

  // The clock moves first, so the service and the clients see the same time. The service steps
  // before the clients, so what a client sends in this frame is handled in the next one at the
  // earliest.
  void Frame() {
    clock_->Advance(1.0 / 60.0);
    service_->Step();
    for (auto& c : clients_) c->world->Step();
  }
  void RunFor(double seconds) {
    const double end = clock_->Now() + seconds;
    while (clock_->Now() < end) Frame();
  }
  // Checks done before the first frame, so a condition that already holds costs no time. The
  // default 20 seconds allow about 1200 frames. No client's world is made current for done, so it
  // has to use In itself.
  bool RunUntil(const std::function<bool()>& done, double maxSeconds = 20.0) {
    const double end = clock_->Now() + maxSeconds;
    while (!done()) {
      if (clock_->Now() >= end) return false;
      Frame();
    }
    return true;
  }
  void KeepFolders() { keepFolders_ = true; }

 private:
  // The order matters, as members are destroyed in reverse: the service goes before the endpoint
  // and the clock it was built on.
  std::shared_ptr<engine::FakeClock> clock_;
  std::unique_ptr<engine::net::SimNetwork> network_;
  std::unique_ptr<engine::net::SimTransport> serviceEndpoint_;
  std::unique_ptr<engine::net::SessionService> service_;
  std::vector<std::unique_ptr<GameClient>> clients_;
  bool keepFolders_ = false;
};

}  // namespace zorp::testing
