#pragma once
// ButtonCycler: a row of options stepped through with a left and a right arrow, wrapping both
// ways; a label shows the current one and onValueChanged reports (index, option). With
// useLocales the options are the localisation's available locales, by their display names (the
// table below, or a locale's English name), and picking one selects that locale.
//
// An authored index past the options is clamped before it is shown.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace zorp {

class ButtonCycler : public engine::Component {
 public:
  engine::Ref<engine::ui::Button> leftButton;
  engine::Ref<engine::ui::Button> rightButton;
  engine::Ref<engine::ui::Text> label;
  bool useLocales = false;
  std::vector<std::string> options;
  engine::Event<int, const std::string&> onValueChanged;
  int currentIndex = 0;
  std::vector<std::pair<std::string, std::string>> localeDisplayNames{
      {"en", "English"}, {"es-ES", "Español"},          {"pt-BR", "Portuguese (Brazil)"}, {"fr", "Français"},
      {"de", "German"},  {"zh-Hans", "中文 (Simplified)"}, {"ja", "Japanese"},            {"ko", "Korean"}};

  void CycleLeft();
  void CycleRight();
  void SetOptions(std::vector<std::string> newOptions, int defaultIndex);
  int GetCurrentIndex() const { return currentIndex; }
  std::string GetCurrentOption() const;
  void UpdateDisplay();
  void ApplySelection();

 protected:
  void Start() override;

 private:
  engine::Routine LocaleRoutine();
  std::string DisplayName(const std::string& code) const;
};

}  // namespace zorp
