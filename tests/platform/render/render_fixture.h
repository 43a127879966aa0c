#pragma once
// A world with headless rendering: a 200 x 100 screen and a main camera at the origin that shows
// 10 pixels per world unit, so world (x, y) lands on pixel (100 + 10x, 50 - 10y).
#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/game_object.h"
#include "platform/engine/test_driver.h"
#include "platform/render/camera.h"
#include "platform/render/headless_backend.h"
#include "platform/render/rendering.h"
#include "platform/render/sprite_renderer.h"

namespace engine {
inline void PrintTo(const Color32& c, std::ostream* os) {
  *os << "rgba(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace engine

namespace engine::render::testing {

inline SpritePtr SolidSprite(Color32 color, int width = 10, int height = 10, float pixelsPerUnit = 10.0f) {
  auto sprite = std::make_shared<Sprite>();
  sprite->key = "solid";
  sprite->texture = Texture::Create(Image(width, height, color), "solid");
  sprite->rect = {0, 0, width, height};
  sprite->pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

class RenderFixture : public ::testing::Test {
 protected:
  static constexpr Color32 kBackground{10, 20, 30, 255};

  TestDriver driver;
  HeadlessBackend* backend = nullptr;
  RenderWorld* render = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    auto headless = std::make_unique<HeadlessBackend>(200, 100);
    backend = headless.get();
    render = &Rendering::Install(driver.world(), std::move(headless), Settings());
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    cameraObject->transform().SetPosition({0, 0, -10});
    camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = Color(kBackground);
  }

  virtual RenderSettings Settings() { return {}; }

  SpriteRenderer* AddSprite(const std::string& name, Color32 color, Vector3 position, int order = 0,
                            Transform* parent = nullptr, int size = 10) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetPosition(position);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->sprite = SolidSprite(color, size, size);
    renderer->sortingOrder = order;
    return renderer;
  }

  // Draws a frame and reads a pixel (x from the left, y from the top).
  Color32 PixelAfterFrame(int x, int y) {
    driver.Step();
    return backend->frame().GetPixel(x, y);
  }
  Color32 Pixel(int x, int y) const { return backend->frame().GetPixel(x, y); }
};

}  // namespace engine::render::testing
