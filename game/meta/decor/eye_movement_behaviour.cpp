/*
 * Update refreshes the target kept for its kind, adjusts a copy of it, and places each pupil
 * relative to its eye centre. Pointer targets are worked out again by each component, because they
 * depend on its own depth or canvas. LateUpdate lowers the found flag, so the next frame starts
 * with no target marked as found.
 */
#include "game/meta/decor/eye_movement_behaviour.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "toolkit/foundation/screen/game_tools.h"
#include "toolkit/foundation/screen/main_camera.h"
#include "toolkit/interface/input/input_manager.h"

namespace zorp {

engine::WorldLocal<std::array<engine::Vector3, 2>> EyeMovementBehaviour::targetPos;
engine::WorldLocal<std::array<bool, 2>> EyeMovementBehaviour::foundTarget;

bool EyeMovementBehaviour::OnScreenCanvas() const {
  const auto* canvas = gameObject().GetComponentInParent<engine::ui::Canvas>();
  return canvas && canvas->renderMode() == engine::ui::RenderMode::ScreenSpaceOverlay;
}

void EyeMovementBehaviour::Update() {
  const auto kind = static_cast<size_t>(targetType);
  // Eyes drawn on a screen canvas live in screen pixels, where the pointer already is; their
  // reach is in the canvas's own units.
  const bool onScreen = OnScreenCanvas();
  if (!(*foundTarget)[kind]) {
    if (targetType == TargetType::MouseXY && onScreen) {
      const engine::Vector2 pointer = orvan::InputManager::CurrentPointerPosition();
      (*targetPos)[kind] = {pointer.x, pointer.y, transform().position().z};
    } else if (targetType == TargetType::MouseXY) {
      if (orvan::MainCamera* main = orvan::MainCamera::Instance(); main && main->cameraTransform()) {
        // The eye's distance from the camera sets the depth at which the pointer is projected.
        // Without a main camera this step is skipped and the previous target stays in use.
        const float distance = engine::Vector3::Distance(transform().position(), main->cameraTransform()->position());
        const engine::Vector2 pointer = orvan::InputManager::CurrentPointerPosition();
        (*targetPos)[kind] = orvan::GameTools::GetWorldPositiononPlaneViaCamera_ScreenPosition({pointer.x, pointer.y, 0}, distance);
      }
    } else {
      (*foundTarget)[kind] = true;
    }
  }
  // A copy, so that this component's clamp and offset do not reach the shared value.
  engine::Vector3 target = (*targetPos)[kind];
  // The clamp comes before the offset, so the final x can pass the limit: 14 is cut to 10, and an
  // offset of 2 makes it 12. minX must not exceed maxX, as std::clamp requires.
  target.x = std::clamp(target.x, minX, maxX);
  target = target + offset;
  // Pupils and centres are paired by index, and surplus entries in the longer list are ignored.
  const size_t count = std::min(pupils.size(), eyesCenters.size());
  for (size_t i = 0; i < count; ++i) {
    if (!pupils[i] || !eyesCenters[i]) continue;
    const engine::Vector3 centre = eyesCenters[i]->position();
    const engine::Vector3 toTarget = target - centre;
    const float distance = toTarget.Magnitude();
    // A target practically on the centre gives no direction, and dividing by its distance would
    // blow up.
    const engine::Vector3 direction = distance <= 1e-5f ? engine::Vector3{} : toTarget / distance;
    const float reach = maxPupilDistance * (onScreen ? eyesCenters[i]->lossyScale().x : 1.0f);
    // Depth takes its share of the direction but is not applied: from a centre at the origin,
    // target (3, 0, 4) gives x 0.6, so a reach of 0.3 moves the pupil 0.18.
    pupils[i]->SetPosition({centre.x + direction.x * reach, centre.y + direction.y * reach, centre.z});
  }
}

void EyeMovementBehaviour::LateUpdate() { (*foundTarget)[static_cast<size_t>(targetType)] = false; }

}  // namespace zorp
