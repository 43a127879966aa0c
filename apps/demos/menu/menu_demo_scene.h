#pragma once
// The menu demo scene on a 960 x 540 reference canvas: a main menu (Play, Options, Shake) with a
// gliding selection marker, an options menu that slides in (a saved-style toggle, a slider and
// Back), and a power-up list on the right that Play fills with timed entries.
#include <vector>

#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"
#include "toolkit/interface/ui/scroll_lists/scroll_list_menu.h"
#include "toolkit/interface/ui/selection_indicator.h"

namespace zorp::demos {

struct MenuDemo {
  engine::ui::EventSystem* events = nullptr;
  orvan::MenuBase* mainMenu = nullptr;
  orvan::MenuBase* optionsMenu = nullptr;
  orvan::ScrollListMenu* powerUps = nullptr;
  std::vector<orvan::OrvanUIButton*> mainButtons;  // Play, Options, Shake
  orvan::OrvanUIButton* back = nullptr;
  orvan::SelectionIndicator* indicator = nullptr;
  engine::ui::Text* status = nullptr;

  void OpenOptions();
  void CloseOptions();
};

MenuDemo BuildMenuDemo();

}  // namespace zorp::demos
