#pragma once
// CursorUICast: every frame a 3D ray from the main camera through the pointer finds the world
// object under it; objects that carry IInteractiveUI hear the pointer enter (on every frame it
// stays, as the ray hits them again) and leave. A destroyed selection or interactive counts as
// missing.
#include <vector>

#include "platform/engine/core.h"

namespace zorp {

// World objects that react to the pointer.
class IInteractiveUI {
 public:
  virtual ~IInteractiveUI() = default;
  virtual bool IsMouseOver() const = 0;
  virtual void SetIsMouseOver(bool value) = 0;
  virtual void MouseEnter() = 0;
  virtual void MouseOver() = 0;
  virtual void MouseExit() = 0;
};

class CursorUICast : public engine::Component {
 public:
  engine::Ref<engine::GameObject> _currentSelection;
  // Interactives are components of the selection: kept by reference to their object.
  std::vector<engine::Ref<engine::Component>> _currentInteractives;

 protected:
  void Update() override;

 private:
  static std::vector<engine::Component*> InteractivesOf(engine::GameObject& object);
};

}  // namespace zorp
