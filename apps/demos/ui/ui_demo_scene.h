#pragma once
// The UI demo scene, built into the current world on a 960 x 540 reference canvas: a title, a
// column of three buttons, a toggle, a slider, a dropdown, a text field, and a scroll list of
// twelve entries in a vertical layout group. "Play" is selected first, for pad navigation.
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace zorp::demos {

struct UiDemo {
  engine::ui::Canvas* canvas = nullptr;
  engine::ui::EventSystem* events = nullptr;
  std::vector<engine::ui::Button*> buttons;  // Play, Options, Quit
  engine::ui::Text* status = nullptr;        // tells what was last used
  engine::ui::Toggle* toggle = nullptr;
  engine::ui::Slider* slider = nullptr;
  engine::ui::Dropdown* dropdown = nullptr;
  engine::ui::InputField* field = nullptr;
  engine::ui::ScrollRect* list = nullptr;
};

inline const engine::Color kDemoBackground{0.10f, 0.11f, 0.16f, 1.0f};
inline const engine::Color kDemoButton{0.25f, 0.45f, 0.85f, 1.0f};
inline const engine::Color kDemoAccent{0.95f, 0.75f, 0.20f, 1.0f};

UiDemo BuildUiDemo();

}  // namespace zorp::demos
