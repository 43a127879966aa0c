#pragma once
// A world with a screen of a chosen size and an orthographic main camera at z = -10 looking
// along +Z, so world points at z = 0 are easy to work out: the view is 10 units tall.
#include "platform/engine/test_driver.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/render/screen.h"
#include "toolkit/foundation/screen/main_camera.h"

namespace orvan::testing {

class ScreenFixture {
 public:
  explicit ScreenFixture(int width = 960, int height = 540) { SetScreen(width, height); }

  void SetScreen(int width, int height) {
    engine::render::Screen::Of(driver.world())
        .Apply(width, height, 96.0f, engine::Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)),
               false);
  }
  engine::render::ScreenState& Screen() { return engine::render::Screen::Of(driver.world()); }

  MainCamera* AddMainCamera() {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->transform().SetPosition({0.0f, 0.0f, -10.0f});
    object->AddComponent<engine::render::Camera>();
    return object->AddComponent<MainCamera>();
  }

  engine::TestDriver driver;
};

}  // namespace orvan::testing
