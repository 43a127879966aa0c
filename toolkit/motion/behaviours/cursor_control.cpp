/*
 * Switches the cursor's graphics and effects, and raises one of two per-world events, whenever the
 * input device changes. Judge() decides which way, so a separate component can supply the verdict.
 */
#include "toolkit/motion/behaviours/cursor_control.h"

namespace orvan {

void CursorControl::Awake() {
  engine::GameObject* parent = gameObject().parent();
  engine::Object::Destroy(parent ? parent : &gameObject());
}

void CursorControl::SetCursorActive(bool value) {
  debug_CursorIsActive = value;
  CursorActive = value;
  if (_graphics) _graphics->SetActive(value);
  if (!value) {
    if (useTrail && trail) trail->emitting = false;
    if (useParticles && particles) particles->Stop();
  } else if (useParticles && particles) {
    particles->Play();
  }
}

void CursorControl::SetShowCursor(bool value) {
  showCursor = value;
  // The animator sees true only if the input type also matches; showCursor keeps the plain
  // request.
  if (animator) animator->SetBool(Anim_IsActive, value && Judge().hasCorrectInputType());
}

void CursorControl::InputDeviceHasChanged(DeviceType, ControlType, engine::input::DevicePtr) {
  if (Judge().hasCorrectInputType()) {
    SetCursorActive(true);
    OnMouseInput->Invoke();
  } else {
    SetCursorActive(false);
    OnControllerInput->Invoke();
  }
}

}  // namespace orvan
