#pragma once
// MenuBase: an open or closed screen made of one panel and the canvas that draws it. Opening and
// closing raise the menu's event lists and its state event; the canvas is switched off 2 s after
// the menu closes, so a closed menu costs nothing to draw, unless the menu reopens first.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/object.h"
#include "platform/ui/canvas.h"
#include "toolkit/interface/ui/orvan_ui_base.h"

namespace orvan {

enum class MenuState : int { Closed = 0, Open = 1 };
using OnMenuState = engine::Event<MenuState>;

class MenuBase : public engine::Component {
 public:
  // Seconds between closing and switching the canvas off.
  static constexpr float kDisableCanvasDelay = 2.0f;
  // The name of the delayed switch-off.
  static constexpr const char* kDisableCanvas = "DisableCanvas";

  // ---- authored ----
  engine::Ref<OrvanUIPanel> uiPanel;
  engine::Ref<engine::ui::Canvas> canvas;
  engine::Event<> onMenuOpen;
  engine::Event<> onMenuClose;
  OnMenuState onMenuChanged;

  // Raise the events only on a change; always (re)apply the panel and the canvas.
  virtual void ShowMenu();
  virtual void HideMenu();
  virtual bool IsShowingMenu() const { return uiPanel && uiPanel->ShowPanel(); }

  void DisableCanvas();
  bool isDestroyed() const { return isDestroyed_; }

 protected:
  // Destruction hook: later Show/Hide calls are ignored and a pending switch-off is dropped.
  // Subclasses that extend it call the base.
  void OnDestroy() override;

 private:
  bool isDestroyed_ = false;
};

}  // namespace orvan
