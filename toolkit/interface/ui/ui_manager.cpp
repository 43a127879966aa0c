#include "toolkit/interface/ui/ui_manager.h"

#include <stdexcept>

#include "platform/engine/base/log.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace orvan {
namespace {

template <class Entry>
void Index(const std::vector<Entry>& entries, std::map<std::string, size_t>& index, const char* kind) {
  index.clear();
  for (size_t i = 0; i < entries.size(); ++i)
    if (!index.emplace(entries[i].id, i).second)
      throw std::logic_error(std::string("duplicate UI ") + kind + " id: " + entries[i].id);
}

template <class T, class Entry, class Field>
T* ById(const std::vector<Entry>& entries, const std::map<std::string, size_t>& index, const std::string& id,
        Field field, const char* kind) {
  auto it = index.find(id);
  if (it == index.end()) {
    engine::Log::Error(std::string("No UI ") + kind + " registered as \"" + id + "\".");
    return nullptr;
  }
  return (entries[it->second].*field).Get();
}

template <class T, class Entry, class Field>
T* ByIndex(const std::vector<Entry>& entries, int i, Field field, const char* kind) {
  if (i < 0 || static_cast<size_t>(i) >= entries.size()) {
    engine::Log::Error(std::string("No UI ") + kind + " at index " + std::to_string(i) + ".");
    return nullptr;
  }
  return (entries[static_cast<size_t>(i)].*field).Get();
}

}  // namespace

void UIManager::Awake() {
  Index(menus, menuIndex_, "menu");
  Index(panels, panelIndex_, "panel");
  Index(interactives, interactiveIndex_, "interactive");
}

MenuBase* UIManager::GetMenu(const std::string& id) const {
  return ById<MenuBase>(menus, menuIndex_, id, &UIMenu::menu, "menu");
}
MenuBase* UIManager::GetMenu(int index) const { return ByIndex<MenuBase>(menus, index, &UIMenu::menu, "menu"); }
OrvanUIPanel* UIManager::Panel(const std::string& id) const {
  return ById<OrvanUIPanel>(panels, panelIndex_, id, &UIPanel::panel, "panel");
}
OrvanUIPanel* UIManager::Panel(int index) const {
  return ByIndex<OrvanUIPanel>(panels, index, &UIPanel::panel, "panel");
}
OrvanUIInteractive* UIManager::Interactive(const std::string& id) const {
  return ById<OrvanUIInteractive>(interactives, interactiveIndex_, id, &UIInteractive::interactive, "interactive");
}
OrvanUIInteractive* UIManager::Interactive(int index) const {
  return ByIndex<OrvanUIInteractive>(interactives, index, &UIInteractive::interactive, "interactive");
}

void UIManager::Show(MenuBase* menu, bool show) {
  if (!menu) return;
  if (show)
    menu->ShowMenu();
  else
    menu->HideMenu();
}
void UIManager::Show(OrvanUIPanel* panel, bool show) {
  if (panel) panel->SetShowPanel(show);
}
void UIManager::Show(OrvanUIInteractive* interactive, bool show) {
  if (interactive) interactive->SetShowUI(show);
}

// ---- GlobalUIManager ----

void GlobalUIManager::Awake() {
  UIManager::Awake();
  statics_->instance = this;
  statics_->initiated = true;
}

void GlobalUIManager::OnDestroy() {
  if (statics_->instance.Get() == this) statics_->instance.Reset();
}

GlobalUIManager* GlobalUIManager::Instance() {
  Statics& s = statics_.Get();
  if (!s.initiated) {
    s.initiated = true;
    s.instance = engine::World::Current().FindFirstObjectByType<GlobalUIManager>();
  }
  return s.instance.Get();
}

// ---- GlobalUI ----

MenuBase* GlobalUI::GetMenu(const std::string& id) {
  GlobalUIManager* m = GlobalUIManager::Instance();
  return m ? m->GetMenu(id) : nullptr;
}
MenuBase* GlobalUI::GetMenu(int index) {
  GlobalUIManager* m = GlobalUIManager::Instance();
  return m ? m->GetMenu(index) : nullptr;
}

#define ORVAN_GLOBAL_UI_FORWARD(Name)                             \
  void GlobalUI::Name(const std::string& id) {                    \
    if (GlobalUIManager* m = GlobalUIManager::Instance()) m->Name(id); \
  }                                                               \
  void GlobalUI::Name(int index) {                                \
    if (GlobalUIManager* m = GlobalUIManager::Instance()) m->Name(index); \
  }
ORVAN_GLOBAL_UI_FORWARD(ShowMenu)
ORVAN_GLOBAL_UI_FORWARD(HideMenu)
ORVAN_GLOBAL_UI_FORWARD(ShowPanel)
ORVAN_GLOBAL_UI_FORWARD(HidePanel)
ORVAN_GLOBAL_UI_FORWARD(ShowInteractive)
ORVAN_GLOBAL_UI_FORWARD(HideInteractive)
#undef ORVAN_GLOBAL_UI_FORWARD

}  // namespace orvan
