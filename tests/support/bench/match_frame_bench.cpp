// One client's frame in a round, drawn every frame as a window draws it: two clients meet through
// quick play in the two-client harness (simulated transport, 40 ms latency), start the default
// round, and client 0 is given a backend that takes every frame. Prints the main thread's time
// per frame up to the backend (everything the engine and the game do before the frame is handed
// over), and, with SDL's window backend, the backend's own time and its geometry calls per frame.
// Usage: match_frame_bench [frames]   (SDL_VIDEODRIVER=dummy where there is no display)
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "platform/render/rendering.h"
#include "platform/render/sdl_window_backend.h"
#include "tests/support/bench/bench_road.h"

using namespace zorp;
using namespace zorp::testing;
using namespace engine::render;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Hands every frame to `inner` (none: the frame is dropped) and times what the backend does.
class TimedBackend final : public RenderBackend {
 public:
  explicit TimedBackend(std::unique_ptr<RenderBackend> inner, int width, int height)
      : inner_(std::move(inner)), width_(width), height_(height) {}

  Clock::duration backendTime{};
  size_t commands = 0;

  int width() const override { return inner_ ? inner_->width() : width_; }
  int height() const override { return inner_ ? inner_->height() : height_; }
  float dpi() const override { return 96.0f; }
  engine::Rect safeArea() const override { return {0, 0, static_cast<float>(width()), static_cast<float>(height())}; }
  void Render(const DrawList& list) override {
    commands = list.commands.size();
    const auto start = Clock::now();
    if (inner_) inner_->Render(list);
    backendTime += Clock::now() - start;
  }
  void Present() override {
    const auto start = Clock::now();
    if (inner_) inner_->Present();
    backendTime += Clock::now() - start;
  }
  Image ReadPixels() const override { return inner_ ? inner_->ReadPixels() : Image(); }
  void Resize(int, int) override {}
  void SetFullscreen(bool) override {}
  bool fullscreen() const override { return false; }
  bool closeRequested() const override { return false; }
  void Close() override {}
  void PumpEvents() override {
    const auto start = Clock::now();
    if (inner_) inner_->PumpEvents();
    backendTime += Clock::now() - start;
  }
  bool focused() const override { return true; }
  bool minimised() const override { return false; }

 private:
  std::unique_ptr<RenderBackend> inner_;
  int width_, height_;
};

struct Figures {
  std::vector<double> upToBackendMs, backendMs;
  std::vector<int> geometryCalls;
  size_t commands = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

double Mean(const std::vector<double>& values) {
  double sum = 0.0;
  for (double v : values) sum += v;
  return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

// Gives client 0 `backend` and steps `frames` frames of the round, timing client 0's frames.
Figures Measure(GameHarness& game, std::unique_ptr<RenderBackend> inner, int frames) {
  GameClient& c = game.client(0);
  SdlWindowBackend* window = dynamic_cast<SdlWindowBackend*>(inner.get());
  auto owned = std::make_unique<TimedBackend>(std::move(inner), game.options().screenWidth, game.options().screenHeight);
  TimedBackend* backend = owned.get();
  Clock::time_point frameStart;
  Figures figures;
  std::vector<engine::FrameHookId> hooks;
  c.In([&] {
    RenderSettings settings;
    settings.spriteFolder = std::string(ZORP_SOURCE_DIR) + "/data/sprites";
    Rendering::Install(c.world(), std::move(owned), settings);
    hooks.push_back(c.world().AddFrameHook(engine::FramePhase::Input, INT_MIN, [&] {
      frameStart = Clock::now();
      backend->backendTime = {};
    }));
    hooks.push_back(c.world().AddFrameHook(engine::FramePhase::EndOfFrame, INT_MAX, [&] {
      const double all = Ms(Clock::now() - frameStart), drawing = Ms(backend->backendTime);
      figures.upToBackendMs.push_back(all - drawing);
      figures.backendMs.push_back(drawing);
      if (window) figures.geometryCalls.push_back(window->geometryCalls());
      figures.commands = std::max(figures.commands, backend->commands);
    }));
  });
  game.Step(frames);
  c.In([&] {
    for (engine::FrameHookId id : hooks) c.world().RemoveFrameHook(id);
  });
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(60, std::stoi(argv[1])) : 1200;
  GameHarnessOptions options;
  options.conditions = {0.04, 0.01, 0.0};
  options.screenWidth = 960;
  options.screenHeight = 540;
  GameHarness game(options);
  GameClient& a = game.client(0);
  GameClient& b = game.client(1);
  AcceptedTermsBefore(game);
  if (!OpenMainMenu(game, a) || !OpenMainMenu(game, b) || !QuickPlayToTheRound(game, a, b)) return 1;
  game.StepSeconds(4.0);  // past the countdown
  a.PressKey("w");

  const Figures up = Measure(game, nullptr, frames);
  std::printf("a round at %dx%d, client 0 drawing every frame, %d frames each:\n", options.screenWidth,
              options.screenHeight, frames);
  std::printf("  up to the backend (frames dropped): %.3f ms mean, %.3f ms median per frame; %zu draw commands at most\n",
              Mean(up.upToBackendMs), Median(up.upToBackendMs), up.commands);

  setenv("SDL_VIDEODRIVER", "dummy", 0);
  WindowOptions window;
  window.width = options.screenWidth;
  window.height = options.screenHeight;
  window.vsync = false;
  std::unique_ptr<SdlWindowBackend> sdl = SdlWindowBackend::Open(window);
  if (!sdl) {
    std::printf("  (no SDL video driver: the window backend is not measured)\n");
    return 0;
  }
  const Figures drawn = Measure(game, std::move(sdl), frames);
  const int most = drawn.geometryCalls.empty() ? 0 : *std::max_element(drawn.geometryCalls.begin(), drawn.geometryCalls.end());
  double calls = 0.0;
  for (int n : drawn.geometryCalls) calls += n;
  std::printf("  SDL window backend: %.3f ms up to the backend, %.3f ms in the backend (mean per frame)\n",
              Mean(drawn.upToBackendMs), Mean(drawn.backendMs));
  std::printf("  geometry calls per frame: %.1f mean, %d at most (SDL video driver: %s)\n",
              drawn.geometryCalls.empty() ? 0.0 : calls / static_cast<double>(drawn.geometryCalls.size()), most,
              SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none");
  return 0;
}
