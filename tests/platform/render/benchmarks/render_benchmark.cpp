// Cost of one frame with 500 sprites in the headless backend, so regressions show.
#include <benchmark/benchmark.h>

#include "platform/engine/game_object.h"
#include "platform/engine/test_driver.h"
#include "platform/render/camera.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "platform/render/sprite_renderer.h"

namespace {

using namespace engine;
using namespace engine::render;

// 500 overlapping 32 x 32 pixel sprites on a 960 x 540 screen, in mixed sorting orders.
void BM_Frame500Sprites(benchmark::State& state) {
  TestDriver driver;
  Rendering::Install(driver.world(), std::make_unique<HeadlessBackend>(960, 540), {});
  GameObject* cameraObject = GameObject::Create("camera");
  cameraObject->SetTag(Camera::kMainCameraTag);
  cameraObject->transform().SetPosition({0, 0, -10});
  cameraObject->AddComponent<Camera>();
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Texture::Create(Image(32, 32, Color32(200, 120, 40, 255)), "bench");
  sprite->rect = {0, 0, 32, 32};
  sprite->pixelsPerUnit = 54.0f;  // about 32 screen pixels at size 5
  for (int i = 0; i < 500; ++i) {
    GameObject* object = GameObject::Create("sprite");
    object->transform().SetPosition({-8.0f + (i % 25) * 0.66f, -4.5f + (i / 25) * 0.45f, 0});
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = (i * 7) % 13;
    renderer->color = Color(1, 1, 1, (i % 3) ? 1.0f : 0.5f);
  }
  for (auto _ : state) driver.Step();
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Frame500Sprites)->Unit(benchmark::kMillisecond);

}  // namespace
