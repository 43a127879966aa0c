/*
 * Plays a custom state on the reactions and can schedule its reset.
 */
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace orvan {

void CustomAnimation::PlayCustomAnimation() {
  CallOnReactions(UIInteractions::Custom);
  if (autoResetToDefault) Invoke("ResetCustomAnimation", resetToDefaultDelay, [this] { ResetCustomAnimation(); });
}

void CustomAnimation::ResetCustomAnimation() {
  RemoveLastInteraction();
  // RemoveLastInteraction plays Default only when interactable; this call also reaches a disabled
  // control.
  CallOnReactions(UIInteractions::Default);
}

}  // namespace orvan
