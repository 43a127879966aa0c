#pragma once
// MenuButton: a menu entry that the pointer selects by hovering. Its pointer-catching part is
// on only while the pointer is the control in use, so keys and pads never hit it by accident.
#include "platform/engine/core.h"
#include "platform/ui/button.h"
#include "platform/ui/event_handlers.h"
#include "toolkit/interface/input/input_manager.h"

namespace zorp {

class MenuButton : public engine::Component,
                   public engine::ui::IPointerEnterHandler,
                   public engine::ui::IPointerExitHandler {
 public:
  engine::Ref<engine::ui::Button> _button;  // not used
  engine::Ref<engine::GameObject> _raycastTarget;

  void OnPointerEnter(engine::ui::PointerEventData& data) override;
  void OnPointerExit(engine::ui::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { ShowRaycastTarget(orvan::InputManager::CurrentControlType()); }

 private:
  void ShowRaycastTarget(orvan::ControlType control);
  engine::SubscriptionId subscription_ = 0;
};

}  // namespace zorp
