// CPU cost of one frame of a full menu screen (the menu demo: main menu, marker, two power-up
// entries, options menu built and hidden), against the main thread's 2 ms budget.
//   BM_MenuFrameWindow: the window path, SDL's renderer included (run with SDL_VIDEODRIVER=dummy
//     where there is no display: SDL then rasterises in software, which a GPU would not).
//   BM_MenuFrameUpToTheBackend: everything the engine does before the backend draws.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "apps/demos/menu/menu_demo_scene.h"
#include "platform/engine/test_driver.h"
#include "platform/render/rendering.h"
#include "platform/render/sdl_window_backend.h"

namespace {

using namespace engine;
using namespace engine::render;

// Takes every frame and draws nothing.
class DiscardingBackend final : public RenderBackend {
 public:
  int width() const override { return 960; }
  int height() const override { return 540; }
  float dpi() const override { return 96.0f; }
  Rect safeArea() const override { return {0, 0, 960, 540}; }
  void Render(const DrawList& list) override { benchmark::DoNotOptimize(list.commands.size()); }
  void Present() override {}
  Image ReadPixels() const override { return Image(); }
  void Resize(int, int) override {}
  void SetFullscreen(bool) override {}
  bool fullscreen() const override { return false; }
  bool closeRequested() const override { return false; }
  void Close() override {}
  void PumpEvents() override {}
  bool focused() const override { return true; }
  bool minimised() const override { return false; }
};

void RunMenuFrames(benchmark::State& state, std::unique_ptr<RenderBackend> backend) {
  TestDriver driver;
  RenderSettings settings;
  settings.spriteFolder = std::string(ZORP_SOURCE_DIR) + "/data/sprites";
  Rendering::Install(driver.world(), std::move(backend), settings);
  zorp::demos::MenuDemo demo = zorp::demos::BuildMenuDemo();
  driver.StepFrames(5);
  demo.events->Submit();  // Play: a power-up entry
  driver.StepFrames(5);
  demo.events->Submit();  // and a second
  driver.StepFrames(30);
  for (auto _ : state) driver.Step(1.0f / 60.0f);
}

void BM_MenuFrameWindow(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  WindowOptions options;
  options.vsync = false;
  std::unique_ptr<SdlWindowBackend> window = SdlWindowBackend::Open(options);
  if (!window) {
    state.SkipWithError("no SDL video driver");
    return;
  }
  RunMenuFrames(state, std::move(window));
}
BENCHMARK(BM_MenuFrameWindow)->Unit(benchmark::kMillisecond);

void BM_MenuFrameUpToTheBackend(benchmark::State& state) { RunMenuFrames(state, std::make_unique<DiscardingBackend>()); }
BENCHMARK(BM_MenuFrameUpToTheBackend)->Unit(benchmark::kMillisecond);

}  // namespace
