#pragma once
// Button: raises onClick for a click (release over the pressed button) or a submit.
#include "platform/engine/event.h"
#include "platform/ui/selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Event<> onClick;

  void OnPointerClick(PointerEventData& data) override;
  void OnSubmit() override;

 private:
  void Press();
};

}  // namespace engine::ui
