#pragma once
// BackOnCancel: Escape (the UI's cancel) on a screen presses its way back. The event system hands
// cancel to the selected control and up its parents; this component on the screen's root takes it.
#include "platform/engine/core.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/selectable.h"

namespace zorp {

class BackOnCancel : public engine::Component, public engine::ui::ICancelHandler {
 public:
  engine::Ref<engine::ui::Selectable> back;  // a button (or any submit handler) that goes back
  // Also takes the cancel no control of the screens beneath claims (a header over them).
  bool takeUnclaimed = false;

  void OnCancel() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zorp
