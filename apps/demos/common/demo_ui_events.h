#pragma once
// The SDL events that the UI-driving demos hand to the event system the same way: the pointer,
// newly connected pads, and the pad's direction buttons.
#include <SDL.h>

#include <optional>

#include "platform/ui/event_system.h"

namespace zorp::demos {

// Mouse motion and left-button presses (window y flipped to the UI's y-up screen), and opening a
// pad that was plugged in. True when the event was one of these.
bool DeliverPointerAndPads(const SDL_Event& event, engine::ui::EventSystem& ui, int screenHeight);

// The navigation direction of a pad's direction button, if it is one.
std::optional<engine::ui::MoveDirection> PadDirection(Uint8 button);

}  // namespace zorp::demos
