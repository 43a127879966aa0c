#pragma once
// CanvasGroup: alpha, interactable and raycast blocking for a whole subtree. Groups multiply
// down the hierarchy (alpha multiplies, the flags must all hold) until a group that ignores
// its parents.
#include "platform/engine/component.h"

namespace engine::ui {

class CanvasGroup : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// The combined effect of every enabled group on the object and above it.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

GroupState EffectiveGroupState(const GameObject& object);

}  // namespace engine::ui
