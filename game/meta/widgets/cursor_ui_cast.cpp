/*
 * Casts a ray from the main camera through the pointer each frame and tells the interactive
 * components of the object it hits that the mouse is over them. The object and its components are
 * remembered between frames, so that they can be told when the pointer leaves.
 */
#include "game/meta/widgets/cursor_ui_cast.h"

#include "platform/physics2d/collider3d.h"
#include "platform/physics2d/physics3d.h"
#include "platform/render/camera.h"
#include "toolkit/foundation/screen/main_camera.h"
#include "toolkit/interface/input/input_manager.h"

namespace zorp {

std::vector<engine::Component*> CursorUICast::InteractivesOf(engine::GameObject& object) {
  std::vector<engine::Component*> out;
  // Looks through every component and tests each at run time, so one object may carry several
  // interactive ones.
  for (engine::Component* c : object.GetComponents<engine::Component>())
    if (dynamic_cast<IInteractiveUI*>(c)) out.push_back(c);
  return out;
}

void CursorUICast::Update() {
  orvan::MainCamera* main = orvan::MainCamera::Instance();
  if (!main || !main->camera()) return;
  const engine::Vector2 pointer = orvan::InputManager::CurrentPointerPosition();
  const engine::render::Ray ray = main->camera()->ScreenPointToRay({pointer.x, pointer.y, 0});
  engine::GameObject* selection = nullptr;
  if (auto hit = engine::physics::Physics3D::Current().Raycast(ray.origin, ray.direction); hit && hit->collider) {
    engine::GameObject& object = hit->collider->gameObject();
    // A hit on an object with no interactive component counts as no selection, so leaving a
    // control for a plain collider also sends the exit.
    if (!InteractivesOf(object).empty()) selection = &object;
  }
  // The exit must go out before the stored selection and list are overwritten below, as they are
  // the only record of whom to tell.
  if (selection != _currentSelection.Get() && _currentSelection) {
    for (const auto& c : _currentInteractives)
      if (auto* interactive = dynamic_cast<IInteractiveUI*>(c.Get())) {
        interactive->SetIsMouseOver(false);
        interactive->MouseExit();
      }
  }
  _currentSelection = engine::Ref<engine::GameObject>(selection);
  _currentInteractives.clear();
  if (!selection) return;
  for (engine::Component* c : InteractivesOf(*selection)) {
    _currentInteractives.emplace_back(c);
    // This cast cannot give null, since InteractivesOf kept only components that passed the same
    // one.
    auto* interactive = dynamic_cast<IInteractiveUI*>(c);
    interactive->SetIsMouseOver(true);
    interactive->MouseEnter();
  }
}

}  // namespace zorp
