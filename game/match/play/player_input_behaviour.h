#pragma once
// PlayerInputBehaviour: the one local input hub of a match. The player-input component on its
// object calls OnMove, OnLook, OnInteract and OnCrate; the values are kept per world (one local
// player per client) for the local player object to read every tick, and the two buttons raise
// events for the sauce squirt and the crate drop.
#include "platform/engine/core.h"
#include "platform/input/player_input.h"

namespace zorp {

class PlayerInputBehaviour : public engine::Component, public engine::input::IPlayerInputReceiver {
 public:
  using Interact = engine::Event<float>;

  static engine::WorldLocal<engine::Vector2> moveValue;
  static engine::WorldLocal<bool> isMoving;
  static engine::WorldLocal<engine::Vector2> mouseDelta;
  static engine::WorldLocal<Interact> onInteract;
  static engine::WorldLocal<Interact> onCrate;
  static engine::WorldLocal<engine::Ref<PlayerInputBehaviour>> recorded;

  void OnMove(engine::Vector2 value);
  void OnLook(engine::Vector2 value);
  // A press by the pointer while it is over a control is the control's, not the match's.
  void OnInteract(float value, bool byPointer = true);
  void OnCrate(float value, bool byPointer = true);
  void OnAction(std::string_view action, const engine::input::CallbackContext& value) override;

  // Clears what the last match left, so a new match starts from rest.
  static void ResetValues();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static bool PointerOverUI();

  engine::input::PlayerInputHandlers handlers_;
};

}  // namespace zorp
