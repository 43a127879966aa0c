// ui_demo: the UI demo scene in a window, driven by mouse, keyboard and pad.
//
//   ui_demo [--headless | --window] [--frames N] [--screenshot out.png]
//
// Arrows or the pad's d-pad move the selection, Return or the pad's A submits, Escape or B
// cancels; Escape with nothing to cancel quits. Without a display it runs headless.
#include <SDL.h>

#include <string>

#include "apps/demos/ui/ui_demo_scene.h"
#include "apps/demos/common/demo_app.h"
#include "apps/demos/common/demo_ui_events.h"

#ifndef ZORP_DEMO_DATA_DIR
#define ZORP_DEMO_DATA_DIR "data"
#endif

namespace {

using engine::ui::EditKey;
using engine::ui::MoveDirection;

// Feeds one SDL event to the UI. Returns false when the demo should quit.
bool Deliver(const SDL_Event& event, zorp::demos::UiDemo& demo, int screenHeight) {
  engine::ui::EventSystem& ui = *demo.events;
  const bool editing = demo.field->isFocused();
  if (zorp::demos::DeliverPointerAndPads(event, ui, screenHeight)) return true;
  switch (event.type) {
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      ui.Scroll({static_cast<float>(x), static_cast<float>(screenHeight - y)},
                {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
      break;
    }
    case SDL_TEXTINPUT: ui.TextInput(event.text.text); break;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_LEFT: editing ? ui.KeyDown(EditKey::Left) : ui.Move(MoveDirection::Left); break;
        case SDLK_RIGHT: editing ? ui.KeyDown(EditKey::Right) : ui.Move(MoveDirection::Right); break;
        case SDLK_UP: ui.Move(MoveDirection::Up); break;
        case SDLK_DOWN: ui.Move(MoveDirection::Down); break;
        case SDLK_BACKSPACE: ui.KeyDown(EditKey::Backspace); break;
        case SDLK_DELETE: ui.KeyDown(EditKey::Delete); break;
        case SDLK_RETURN: editing ? ui.KeyDown(EditKey::Return) : ui.Submit(); break;
        case SDLK_ESCAPE:
          if (editing) ui.KeyDown(EditKey::Escape);
          else if (demo.dropdown->isExpanded()) demo.dropdown->Hide();
          else return false;
          break;
        default: break;
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (auto direction = zorp::demos::PadDirection(event.cbutton.button)) {
        ui.Move(*direction);
        break;
      }
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A: ui.Submit(); break;
        case SDL_CONTROLLER_BUTTON_B:
          if (demo.dropdown->isExpanded()) demo.dropdown->Hide();
          else ui.Cancel();
          break;
        default: break;
      }
      break;
    default: break;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  zorp::demos::DemoOptions options;
  if (!zorp::demos::ParseDemoOptions(argc, argv, "ui_demo", false, options)) return 2;

  auto app = zorp::demos::StartDemo("Zorp UI demo", options, std::string(ZORP_DEMO_DATA_DIR) + "/sprites");
  if (!app) return 1;
  const bool headless = app->headless;
  if (!headless) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  zorp::demos::UiDemo demo = zorp::demos::BuildUiDemo();
  demo.field->textInputSwitch = [headless](bool on) {
    if (headless) return;
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
  };
  if (!headless) SDL_StopTextInput();

  const engine::render::RenderWorld& render = *app->render;
  zorp::demos::RunDemoFrames(
      *app, options, [&demo, &render](const SDL_Event& event) { return Deliver(event, demo, render.screen.height); });
  return 0;
}
