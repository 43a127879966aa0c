#pragma once
// Layout is rebuilt once a frame, before drawing, only for the root canvases that something
// marked since their last rebuild: a rectangle's geometry, an object activated or switched off,
// a child added, removed or reordered, a text, or the settings of a layout component.
//
// Layout components keep their settings in plain fields, so each one that is enabled is asked
// once a frame whether they changed (a few comparisons, no walk over the tree).
#include <cstdint>

#include "platform/engine/component.h"

namespace engine {
class World;
}

namespace engine::ui {

class RectTransform;

// Marks the tree that holds `rect` for a rebuild before the next drawing.
void MarkLayoutForRebuild(const RectTransform& rect);

// Implemented by components whose plain fields feed layout.
class ILayoutSettings {
 public:
  virtual ~ILayoutSettings() = default;
  // True when the fields that feed layout differ from the last call (the first call counts).
  virtual bool LayoutSettingsChanged() = 0;
};

// Called from OnEnable and OnDisable of such a component: it is then watched or no longer, and
// its tree is marked either way.
void WatchLayoutSettings(Component& component, ILayoutSettings& settings);
void UnwatchLayoutSettings(Component& component);

// Marks the trees whose watched settings changed, then rebuilds every marked root canvas:
// re-applies its rectangles and runs the layout passes. Run by the canvas frame hook.
void RebuildMarkedLayouts(World& world);

// Remembers the last value of some fields and tells whether they changed since.
template <class Tuple>
class FieldWatch {
 public:
  bool Changed(const Tuple& now) {
    if (seen_ && last_ == now) return false;
    last_ = now;
    seen_ = true;
    return true;
  }

 private:
  Tuple last_{};
  bool seen_ = false;
};

}  // namespace engine::ui
