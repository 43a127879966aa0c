/*
 * Sets the canvas's camera once, in Start; if the canvas or the main camera is missing, the
 * existing camera setting stays.
 */
#include "game/meta/widgets/assign_main_camera_to_canvas.h"

#include "platform/ui/canvas.h"
#include "toolkit/foundation/screen/main_camera.h"

namespace zorp {

void AssignMainCameraToCanvas::Start() {
  auto* canvas = GetComponent<engine::ui::Canvas>();
  orvan::MainCamera* main = orvan::MainCamera::Instance();
  if (canvas && main) canvas->worldCamera = engine::Ref<engine::render::Camera>(main->camera());
}

}  // namespace zorp
