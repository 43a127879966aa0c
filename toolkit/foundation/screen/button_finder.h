#pragma once
// ButtonFinder: registers authored buttons under tags in a map shared by every finder of the
// world, so code can find a button by tag. The first finder to register a tag wins.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/engine/world_local.h"
#include "platform/ui/button.h"

namespace orvan {

class ButtonFinder : public engine::Component {
 public:
  struct ButtonTag {
    engine::Ref<engine::ui::Button> button;
    std::string tag;
  };

  std::vector<ButtonTag> _buttons;

  // The live button registered under `tag`, if any.
  static bool TryFindButton(const std::string& tag, engine::ui::Button*& btn);

 protected:
  void Awake() override;
  // Removes only the entries that still hold this finder's own buttons.
  void OnDestroy() override;

 private:
  static engine::WorldLocal<std::map<std::string, engine::Ref<engine::ui::Button>>> buttons_;
};

}  // namespace orvan
