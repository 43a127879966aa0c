// Two worlds in one process (two game clients in one test) keep separate rendering state.
#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "platform/render/sprite_renderer.h"

namespace engine::render {
namespace {

TEST(TwoWorlds, EachHasItsOwnScreenCamerasAndFrame) {
  auto clock = std::make_shared<FakeClock>();
  World first(clock), second(clock);
  HeadlessBackend* firstBackend = nullptr;
  HeadlessBackend* secondBackend = nullptr;
  Camera* firstCamera = nullptr;
  auto build = [&](World& world, HeadlessBackend*& backend, Color background, int width) -> Camera* {
    // GameObject::Create takes no world, so the active scope decides where the camera goes.
    World::Scope scope(world);
    auto headless = std::make_unique<HeadlessBackend>(width, 10);
    // The plain pointer is taken before ownership moves into Install. It stays usable because both
    // worlds outlive the checks at the end.
    backend = headless.get();
    Rendering::Install(world, std::move(headless), {});
    GameObject* object = GameObject::Create("camera");
    object->SetTag(Camera::kMainCameraTag);
    Camera* camera = object->AddComponent<Camera>();
    camera->backgroundColor = background;
    return camera;
  };
  firstCamera = build(first, firstBackend, Color::Red(), 20);
  Camera* secondCamera = build(second, secondBackend, Color::Blue(), 40);
  clock->Advance(0.1);
  {
    World::Scope scope(first);
    first.Step();
    // Both cameras carry the main camera tag, so the answer must depend on the current world.
    EXPECT_EQ(Camera::main(), firstCamera);
    EXPECT_EQ(Screen::width(), 20);
  }
  {
    World::Scope scope(second);
    second.Step();
    EXPECT_EQ(Camera::main(), secondCamera);
    EXPECT_EQ(Screen::width(), 40);
  }
  // Both frames are read after both worlds have stepped. If they shared one frame, the second
  // world's blue would have replaced the first one's red.
  EXPECT_EQ(firstBackend->frame().GetPixel(5, 5), Color32(255, 0, 0, 255));
  EXPECT_EQ(secondBackend->frame().GetPixel(5, 5), Color32(0, 0, 255, 255));
}

}  // namespace
}  // namespace engine::render
