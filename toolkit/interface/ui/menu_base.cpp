/*
 * Raises the menu events, drives the panel and schedules the canvas switch-off.
 */
#include "toolkit/interface/ui/menu_base.h"

namespace orvan {

void MenuBase::ShowMenu() {
  if (isDestroyed_) return;
  // Tested before the panel changes below, because IsShowingMenu reads the panel's own state.
  if (!IsShowingMenu()) {
    onMenuOpen.Invoke();
    onMenuChanged.Invoke(MenuState::Open);
  }
  if (canvas) canvas->SetEnabled(true);
  if (uiPanel) uiPanel->SetShowPanel(true);
  // Without this, a menu reopened within 2 s would lose its canvas.
  CancelInvoke(kDisableCanvas);
}

void MenuBase::HideMenu() {
  if (isDestroyed_) return;
  if (IsShowingMenu()) {
    onMenuClose.Invoke();
    onMenuChanged.Invoke(MenuState::Closed);
  }
  if (uiPanel) uiPanel->SetShowPanel(false);
  Invoke(kDisableCanvas, kDisableCanvasDelay, [this] { DisableCanvas(); });
}

void MenuBase::DisableCanvas() {
  if (canvas) canvas->SetEnabled(false);
}

void MenuBase::OnDestroy() {
  isDestroyed_ = true;
  CancelInvoke(kDisableCanvas);
}

}  // namespace orvan
