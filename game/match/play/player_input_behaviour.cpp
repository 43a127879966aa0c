/*
 * Turns the player-input component's named actions into per-world values and events. Awake
 * registers one handler per action and OnAction dispatches to them; Move and Look overwrite stored
 * values, while Interact and Crate raise events unless the press belongs to the UI. The hub noted
 * in recorded is the one that owns this shared state and clears it when it goes.
 */
#include "game/match/play/player_input_behaviour.h"

#include "platform/ui/event_system.h"

namespace zorp {

engine::WorldLocal<engine::Vector2> PlayerInputBehaviour::moveValue;
engine::WorldLocal<bool> PlayerInputBehaviour::isMoving;
engine::WorldLocal<engine::Vector2> PlayerInputBehaviour::mouseDelta;
engine::WorldLocal<PlayerInputBehaviour::Interact> PlayerInputBehaviour::onInteract;
engine::WorldLocal<PlayerInputBehaviour::Interact> PlayerInputBehaviour::onCrate;
engine::WorldLocal<engine::Ref<PlayerInputBehaviour>> PlayerInputBehaviour::recorded;

void PlayerInputBehaviour::Awake() {
  // A second hub removes itself before it registers handlers or resets the values the first one is
  // keeping.
  if (recorded->Get() && recorded->Get() != this) {
    Destroy(&gameObject());
    return;
  }
  *recorded = engine::Ref<PlayerInputBehaviour>(this);
  ResetValues();
  handlers_.On("Move", [this](const engine::input::CallbackContext& v) { OnMove(v.ReadVector2()); });
  handlers_.On("Look", [this](const engine::input::CallbackContext& v) { OnLook(v.ReadVector2()); });
  // A key or pad button always acts; only a pointer press over a control is the control's.
  auto byPointer = [](const engine::input::CallbackContext& v) { return !v.device || v.device->IsPointer(); };
  // Input that names no device is treated as the pointer's.
  handlers_.On("Interact", [this, byPointer](const engine::input::CallbackContext& v) { OnInteract(v.ReadFloat(), byPointer(v)); });
  handlers_.On("Crate", [this, byPointer](const engine::input::CallbackContext& v) { OnCrate(v.ReadFloat(), byPointer(v)); });
}

void PlayerInputBehaviour::OnAction(std::string_view action, const engine::input::CallbackContext& value) {
  handlers_.Dispatch(action, value);
}

void PlayerInputBehaviour::OnDestroy() {
  // A surplus hub destroyed by Awake passes through here too and must leave the first hub's record
  // and values alone.
  if (recorded->Get() != this) return;
  *recorded = engine::Ref<PlayerInputBehaviour>();
  ResetValues();
}

void PlayerInputBehaviour::ResetValues() {
  *moveValue = {};
  *isMoving = false;
  *mouseDelta = {};
}

// Compares the squared length, which needs no square root: 1e-10 stands for a length of 0.00001.
void PlayerInputBehaviour::OnMove(engine::Vector2 value) {
  *moveValue = value;
  *isMoving = value.x * value.x + value.y * value.y >= 1e-10f;
}

// Replaces the last delta and does not add to it; the player's PointerMovement sets it back to
// zero once used.
void PlayerInputBehaviour::OnLook(engine::Vector2 value) { *mouseDelta = value; }

bool PlayerInputBehaviour::PointerOverUI() {
  // Without an event system no press counts as being over a control, so all of them reach the
  // match.
  engine::ui::EventSystem* events = engine::ui::EventSystem::current();
  return events && events->IsPointerOverGameObject();
}

void PlayerInputBehaviour::OnInteract(float value, bool byPointer) {
  if (!(byPointer && PointerOverUI()) && onInteract->HasSubscribers()) onInteract->Invoke(value);
}

void PlayerInputBehaviour::OnCrate(float value, bool byPointer) {
  if (!(byPointer && PointerOverUI()) && onCrate->HasSubscribers()) onCrate->Invoke(value);
}

}  // namespace zorp
