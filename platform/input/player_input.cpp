/*
 * Connects an action map to the receivers on the same object: enabling subscribes Route to each
 * action, and disabling undoes it.
 */
#include "platform/input/player_input.h"

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/input/input_world.h"

namespace engine::input {

bool PlayerInputHandlers::Dispatch(std::string_view action, const CallbackContext& value) const {
  // The map's transparent comparison looks the string_view up without building a string.
  auto it = handlers_.find(action);
  if (it == handlers_.end() || !it->second) return false;
  it->second(value);
  return true;
}

void PlayerInput::OnEnable() {
  // A loaded asset is kept, so later enables don't read the file again.
  if (!actions && !actionsFile.empty()) {
    ActionAsset::LoadResult loaded = ActionAsset::FromFile(actionsFile, WorldInputPtr());
    if (!loaded.asset) {
      Log::Error("PlayerInput: cannot load " + actionsFile + ": " + loaded.error);
      actionsFile.clear();  // one error, not one per enable
      return;
    }
    actions = std::move(loaded.asset);
  }
  if (!actions) return;
  map_ = actions->FindActionMap(defaultActionMap);
  if (!map_) {
    Log::Error("PlayerInput: no action map '" + defaultActionMap + "' in " + actions->name());
    return;
  }
  for (const auto& action : map_->actions()) {
    InputAction* raw = action.get();
    // Subscribed before the map is enabled, so no perform is missed. The raw pointers belong to
    // the map, so the asset must stay alive until OnDisable.
    const SubscriptionId id = raw->performed.Subscribe(this, [this, raw](const CallbackContext& c) { Route(*raw, c); });
    subscriptions_.emplace_back(raw, id);
  }
  map_->Enable();
}

void PlayerInput::OnDisable() {
  // Disabled while still subscribed, so anything performed during the shutdown is still routed.
  if (map_) map_->Disable();
  for (auto& [action, id] : subscriptions_) action->performed.Unsubscribe(id);
  subscriptions_.clear();
  map_ = nullptr;
}

void PlayerInput::Route(const InputAction& action, const CallbackContext& value) {
  for (IPlayerInputReceiver* receiver : gameObject().GetComponents<IPlayerInputReceiver>()) {
    auto* component = dynamic_cast<Component*>(receiver);
    // A receiver that is not a Component has no enabled state and is called regardless.
    if (component && !component->isActiveAndEnabled()) continue;
    receiver->OnAction(action.name(), value);
  }
}

}  // namespace engine::input
