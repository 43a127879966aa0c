#pragma once
// A world with one 1000 x 1000 screen-space canvas at scale 1, so UI world units are pixels.
#include "platform/engine/core.h"
#include "platform/engine/test_driver.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace engine::ui::testing {

class UiFixture {
 public:
  UiFixture() {
    UiScreen::SetSize({1000.0f, 1000.0f});
    canvasObject = GameObject::Create<RectTransform>("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
  }

  // A rectangle of the given size centred in its parent (the canvas when none is given).
  RectTransform* AddRect(const std::string& name, Vector2 size, RectTransform* parent = nullptr) {
    GameObject* g = GameObject::Create<RectTransform>(name, parent ? parent : &canvas->rectTransform());
    auto& rt = static_cast<RectTransform&>(g->transform());
    rt.SetSizeDelta(size);
    return &rt;
  }

  TestDriver driver;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::ui::testing
