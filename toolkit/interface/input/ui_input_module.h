#pragma once
// UIInputModule: feeds the UI event system from the platform's input. The UI map of the
// settings actions gives the mouse pointer (Point, Click, RightClick, MiddleClick, ScrollWheel)
// and navigation (Navigate, Submit, Cancel); fingers come from finger tracking; typed text and
// editing keys go to the selected text field. Disallow keys do not reach it: the UI handles its
// own input.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/input/action_asset.h"
#include "platform/ui/event_data.h"

namespace orvan {

class UIInputModule : public engine::Component {
 public:
  // The settings actions ("SettingsInputControls"), authored before the module wakes.
  std::shared_ptr<engine::input::ActionAsset> actionsAsset;

  // A navigation vector counts from this length on; one move is sent per new direction.
  static constexpr float kNavigateThreshold = 0.5f;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  using Context = engine::input::CallbackContext;
  void Listen(engine::input::InputAction* action, std::function<void(const Context&)> handler);
  void OnButton(const Context& context, engine::ui::PointerButton button);
  void OnNavigate(const Context& context);

  // Editing keys, made here from the keyboard: they belong to text fields, not to any map.
  std::vector<std::unique_ptr<engine::input::InputAction>> editKeys_;
  std::vector<std::function<void()>> detachers_;
  std::vector<engine::input::InputAction*> enabled_;
  engine::ui::MoveDirection lastMove_ = engine::ui::MoveDirection::None;
};

}  // namespace orvan
