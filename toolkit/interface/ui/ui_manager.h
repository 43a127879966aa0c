#pragma once
// Registries of menus, panels and controls, looked up by id or by index. UIManager is one per
// scene; GlobalUIManager is the per-world one reachable from anywhere (GlobalUI forwards to it),
// and GlobalUIControl forwards editor-bound calls with its stored ids.
//
// Ids are unique within each list (a duplicate is a programming error and throws when the
// registry wakes). An unknown id or an index outside a list logs an error and does nothing.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/world_local.h"
#include "toolkit/interface/ui/menu_base.h"
#include "toolkit/interface/ui/orvan_ui_base.h"
#include "toolkit/interface/ui/orvan_ui_interactive.h"

namespace orvan {

struct UIMenu {
  std::string id;
  engine::Ref<MenuBase> menu;
};
struct UIPanel {
  std::string id;
  engine::Ref<OrvanUIPanel> panel;
};
struct UIInteractive {
  std::string id;
  engine::Ref<OrvanUIInteractive> interactive;
};

class UIManager : public engine::Component {
 public:
  std::vector<UIMenu> menus;
  std::vector<UIPanel> panels;
  std::vector<UIInteractive> interactives;

  MenuBase* GetMenu(const std::string& id) const;
  MenuBase* GetMenu(int index) const;
  void ShowMenu(const std::string& id) { Show(GetMenu(id), true); }
  void ShowMenu(int index) { Show(GetMenu(index), true); }
  void HideMenu(const std::string& id) { Show(GetMenu(id), false); }
  void HideMenu(int index) { Show(GetMenu(index), false); }
  void ShowPanel(const std::string& id) { Show(Panel(id), true); }
  void ShowPanel(int index) { Show(Panel(index), true); }
  void HidePanel(const std::string& id) { Show(Panel(id), false); }
  void HidePanel(int index) { Show(Panel(index), false); }
  void ShowInteractive(const std::string& id) { Show(Interactive(id), true); }
  void ShowInteractive(int index) { Show(Interactive(index), true); }
  void HideInteractive(const std::string& id) { Show(Interactive(id), false); }
  void HideInteractive(int index) { Show(Interactive(index), false); }

 protected:
  // Builds the id maps.
  void Awake() override;

 private:
  OrvanUIPanel* Panel(const std::string& id) const;
  OrvanUIPanel* Panel(int index) const;
  OrvanUIInteractive* Interactive(const std::string& id) const;
  OrvanUIInteractive* Interactive(int index) const;
  static void Show(MenuBase* menu, bool show);
  static void Show(OrvanUIPanel* panel, bool show);
  static void Show(OrvanUIInteractive* interactive, bool show);

  std::map<std::string, size_t> menuIndex_;
  std::map<std::string, size_t> panelIndex_;
  std::map<std::string, size_t> interactiveIndex_;
};

class GlobalUIManager : public UIManager {
 public:
  // The recorded manager; the first call searches the open scenes once. Null when none.
  static GlobalUIManager* Instance();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Statics {
    engine::Ref<GlobalUIManager> instance;
    bool initiated = false;
  };
  static inline engine::WorldLocal<Statics> statics_;
};

// The global registry's operations from anywhere; without a manager they do nothing.
struct GlobalUI {
  static MenuBase* GetMenu(const std::string& id);
  static MenuBase* GetMenu(int index);
  static void ShowMenu(const std::string& id);
  static void ShowMenu(int index);
  static void HideMenu(const std::string& id);
  static void HideMenu(int index);
  static void ShowPanel(const std::string& id);
  static void ShowPanel(int index);
  static void HidePanel(const std::string& id);
  static void HidePanel(int index);
  static void ShowInteractive(const std::string& id);
  static void ShowInteractive(int index);
  static void HideInteractive(const std::string& id);
  static void HideInteractive(int index);
};

// For editor-bound events: forwards its stored ids (or the given one) to the global registry.
class GlobalUIControl : public engine::Component {
 public:
  std::string menuID;
  std::string panelID;
  std::string interactiveID;

  void ShowMenu() { GlobalUI::ShowMenu(menuID); }
  void ShowMenu(const std::string& index) { GlobalUI::ShowMenu(index); }
  void HideMenu() { GlobalUI::HideMenu(menuID); }
  void HideMenu(const std::string& index) { GlobalUI::HideMenu(index); }
  void ShowPanel() { GlobalUI::ShowPanel(panelID); }
  void ShowPanel(const std::string& index) { GlobalUI::ShowPanel(index); }
  void HidePanel() { GlobalUI::HidePanel(panelID); }
  void HidePanel(const std::string& index) { GlobalUI::HidePanel(index); }
  void ShowInteractive() { GlobalUI::ShowInteractive(interactiveID); }
  void ShowInteractive(const std::string& index) { GlobalUI::ShowInteractive(index); }
  void HideInteractive() { GlobalUI::HideInteractive(interactiveID); }
  void HideInteractive(const std::string& index) { GlobalUI::HideInteractive(index); }
};

}  // namespace orvan
