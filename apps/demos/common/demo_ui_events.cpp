/*
 * Translates SDL pointer, pad and d-pad input for the UI event system. The results let a caller
 * chain its own handling: it goes on to keys and other buttons only after false or an empty
 * direction.
 */
#include "apps/demos/common/demo_ui_events.h"

namespace zorp::demos {

bool DeliverPointerAndPads(const SDL_Event& event, engine::ui::EventSystem& ui, int screenHeight) {
  // In a 540-pixel-high window, y 100 from the top becomes 440 from the bottom.
  auto point = [&](int x, int y) { return engine::Vector2(static_cast<float>(x), static_cast<float>(screenHeight - y)); };
  switch (event.type) {
    case SDL_MOUSEMOTION: ui.PointerMove(-1, point(event.motion.x, event.motion.y)); return true;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) ui.PointerDown(-1, point(event.button.x, event.button.y));
      // Other mouse buttons count as handled too, though nothing is sent.
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) ui.PointerUp(-1, point(event.button.x, event.button.y));
      return true;
    // SDL reports a pad's buttons only once it is opened.
    case SDL_CONTROLLERDEVICEADDED: SDL_GameControllerOpen(event.cdevice.which); return true;
    default: return false;
  }
}

std::optional<engine::ui::MoveDirection> PadDirection(Uint8 button) {
  using engine::ui::MoveDirection;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return MoveDirection::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return MoveDirection::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return MoveDirection::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return MoveDirection::Down;
    default: return std::nullopt;
  }
}

}  // namespace zorp::demos
