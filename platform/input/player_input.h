#pragma once
// PlayerInput: hands one action map's actions to the components of its object.
//
// While enabled it enables the map `defaultActionMap` of its action asset and, whenever one of
// the map's actions performs, calls OnAction(action name, value) on every active and enabled
// component of its object that implements IPlayerInputReceiver. A receiver dispatches on the
// name, so "Move" reaches its OnMove; PlayerInputHandlers keeps that table for it. Value actions
// perform once more with zero when they return to rest, so a receiver always hears the release
// of a stick or a movement key; buttons report their press.
//
// The asset comes from `actions` or, when that is empty, from the JSON file `actionsFile`
// (loaded at the first enable, for this world's input system). A missing file or map is one
// error in the log and nothing is routed.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/input/action_asset.h"

namespace engine::input {

class IPlayerInputReceiver {
 public:
  virtual ~IPlayerInputReceiver() = default;
  virtual void OnAction(std::string_view action, const CallbackContext& value) = 0;
};

// One handler per action name, for receivers: handlers.On("Move", [this](auto& v) { OnMove(v); }).
class PlayerInputHandlers {
 public:
  using Handler = std::function<void(const CallbackContext&)>;
  void On(std::string action, Handler handler) { handlers_[std::move(action)] = std::move(handler); }
  // False when no handler has that name.
  bool Dispatch(std::string_view action, const CallbackContext& value) const;

 private:
  std::map<std::string, Handler, std::less<>> handlers_;
};

class PlayerInput : public Component {
 public:
  std::shared_ptr<ActionAsset> actions;
  std::string actionsFile;
  std::string defaultActionMap;

  // The enabled map; null while disabled or when it was not found.
  ActionMap* currentActionMap() const { return map_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Route(const InputAction& action, const CallbackContext& value);

  ActionMap* map_ = nullptr;
  std::vector<std::pair<InputAction*, SubscriptionId>> subscriptions_;
};

}  // namespace engine::input
