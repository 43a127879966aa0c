// The game in a browser page: the same set-up as the desktop executable (SDL's window, input and
// audio, which the browser build of SDL puts on the page's canvas, events and Web Audio), with
// the page's main loop driving the frames, the session service reached over WebSocket at the
// page's own host, the page's visibility as the application pause, and the persistent data
// folder on the browser's storage. The page (tools/web/shell.html) mounts that storage before
// main runs and writes it back whenever a file changed (records and preferences are saved as
// they change, as on the desktop).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "apps/zorp/game_boot.h"
#include "apps/zorp/startup_trace.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/core.h"
#include "platform/engine/headless_runner.h"
#include "platform/input/input_world.h"
#include "platform/net/client/network_settings.h"
#include "platform/net/transport/client_transport.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "platform/render/sdl_window_backend.h"
#include "platform/services/overlay/stand_in_overlay.h"

namespace {

// What the page tells the game, and what the game tells the page (tools/web/shell.html).
EM_JS(int, PageWebSocketPort, (), { return Module.zorpWebSocketPort | 0; });
EM_JS(void, PageHost, (char* out, int size), { stringToUTF8(location.hostname || "127.0.0.1", out, size); });
EM_JS(int, PageWidth, (), { return Math.max(320, window.innerWidth | 0); });
EM_JS(int, PageHeight, (), { return Math.max(320, window.innerHeight | 0); });
EM_JS(void, TellPageFrameDrawn, (), {
  if (Module.zorpFrameDrawn) Module.zorpFrameDrawn();
});
EM_JS(void, TellPageNoWindow, (), {
  if (Module.zorpFailed) Module.zorpFailed("The game could not draw into this page.");
});

struct WebGame {
  engine::World world;
  std::unique_ptr<engine::HeadlessRunner> runner;
  bool drewAFrame = false;
};

WebGame* game = nullptr;

void Frame() {
  game->runner->Frame();
  if (!game->drewAFrame) {
    game->drewAFrame = true;
    TellPageFrameDrawn();
  }
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  engine::World::Scope scope(game->world);
  game->world.SetApplicationPaused(event->hidden != 0);
  game->world.SetApplicationFocus(event->hidden == 0);
  return EM_FALSE;
}

}  // namespace

int main() {
  game = new WebGame();  // lives as long as the page
  engine::World& world = game->world;
  world.MakeCurrent();

  engine::render::WindowOptions window;
  window.title = "Zorp";
  window.width = PageWidth();
  window.height = PageHeight();
  window.resizable = true;
  std::unique_ptr<engine::render::RenderBackend> backend = engine::render::SdlWindowBackend::Open(window);
  const bool windowed = backend != nullptr;
  if (!windowed) {
    TellPageNoWindow();
    backend = std::make_unique<engine::render::HeadlessBackend>(window.width, window.height);
  }
  engine::render::RenderSettings render;
  render.spriteFolder = "/data/sprites";
  engine::render::Rendering::Install(world, std::move(backend), render);
  if (windowed) engine::input::UseSdlInput();
  if (windowed) engine::services::StandInOverlay::Install();

  engine::audio::AudioSystemOptions audio;
  audio.useDevice = windowed;
  audio.bankFolder = "/data/audio/banks";
  engine::audio::AudioSystem::Install(world, audio);

  const zorp::NetworkConfig config = zorp::InstallGame(world, "/data");
  // The page reaches the session service where it was served from, over WebSocket.
  engine::net::NetworkSettings& network = engine::net::NetworkSettings::Current();
  char host[256] = {};
  PageHost(host, sizeof host);
  network.serviceHost = host;
  const int port = PageWebSocketPort();  // ?ws=N, or the configured WebSocket port
  network.servicePort = port > 0 && port < 65536 ? static_cast<uint16_t>(port) : config.websocketPort;
  network.transportFactory = [] { return engine::net::DefaultClientTransport(); };

  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
  zorp::TraceStartUp(world);
  world.scenes().LoadScene(0, engine::LoadSceneMode::Single);

  engine::HeadlessRunner::Options pacing;
  pacing.pacing = engine::HeadlessRunner::Pacing::None;
  game->runner = std::make_unique<engine::HeadlessRunner>(world, pacing);
  emscripten_set_main_loop(Frame, 0, EM_FALSE);  // on the page's animation frames
  return 0;
}
