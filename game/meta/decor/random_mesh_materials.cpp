/*
 * Detects a key press by comparing the held state with that of the previous frame, so holding the
 * key changes the material once.
 */
#include "game/meta/decor/random_mesh_materials.h"

#include "platform/engine/data/random.h"
#include "platform/input/input_system.h"
#include "platform/input/input_world.h"

namespace zorp {

namespace {
// Whether the space key of any keyboard is held.
bool SpaceHeld() {
  for (const auto& device : engine::input::WorldInput().devices())
    if (device && device->IsKeyboard())
      if (const auto* key = device->FindControl("space"); key && key->IsPressed()) return true;
  return false;
}
}  // namespace

void RandomMeshMaterials::Start() {
  meshRenderer = engine::Ref<engine::render::MeshRenderer>(GetComponent<engine::render::MeshRenderer>());
  // A key already held at the start does not count as a press.
  spaceWasDown_ = SpaceHeld();
}

void RandomMeshMaterials::Update() {
  const bool down = SpaceHeld();
  const bool pressed = down && !spaceWasDown_;
  // Stored before the early return, so a press made while nothing can change is used up rather
  // than acted on later.
  spaceWasDown_ = down;
  if (!pressed || materials.empty() || !meshRenderer) return;
  // The upper bound is exclusive: three materials give index 0, 1 or 2.
  const int index = engine::Random::Shared().Range(0, static_cast<int>(materials.size()));
  meshRenderer->SetSharedMaterials({materials[static_cast<size_t>(index)]});
}

}  // namespace zorp
