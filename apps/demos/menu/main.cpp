// menu_demo: the toolkit's menus in a window, driven by mouse, keyboard and pad.
//
//   menu_demo [--headless | --window] [--frames N] [--screenshot out.png] [--tour]
//
// --tour plays a fixed sequence as a pad would (Play twice, down to Options, then down to Back),
// so a headless run with --screenshot shows the options menu and the power-up list at frame
// 120 and the main menu again, its list emptied, at frame 400.
// Arrows or the d-pad move the selection, Return or A presses, Escape or B goes back from the
// options (Escape on the main menu quits). Without a display it runs headless.
#include <SDL.h>

#include <string>

#include "apps/demos/menu/menu_demo_scene.h"
#include "apps/demos/common/demo_app.h"
#include "apps/demos/common/demo_ui_events.h"

#ifndef ZORP_DEMO_DATA_DIR
#define ZORP_DEMO_DATA_DIR "data"
#endif

namespace {

using engine::ui::MoveDirection;

// The scripted pad presses of --tour, by frame.
void Tour(long frame, engine::ui::EventSystem& ui) {
  switch (frame) {
    case 20: ui.Submit(); break;  // Play: a power-up for 3 s
    case 30: ui.Submit(); break;  // Play again: a second one below it
    case 40: ui.Move(MoveDirection::Down); break;
    case 50: ui.Submit(); break;  // Options
    case 130: ui.Move(MoveDirection::Down); break;
    case 140: ui.Move(MoveDirection::Down); break;
    case 150: ui.Submit(); break;  // Back
    default: break;
  }
}

// Escape and B: back from the options, or quit from the main menu.
bool Back(zorp::demos::MenuDemo& demo) {
  if (!demo.optionsMenu->IsShowingMenu()) return false;
  demo.CloseOptions();
  return true;
}

// Feeds one SDL event to the UI. Returns false when the demo should quit.
bool Deliver(const SDL_Event& event, zorp::demos::MenuDemo& demo, int screenHeight) {
  engine::ui::EventSystem& ui = *demo.events;
  if (zorp::demos::DeliverPointerAndPads(event, ui, screenHeight)) return true;
  switch (event.type) {
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_LEFT: ui.Move(MoveDirection::Left); break;
        case SDLK_RIGHT: ui.Move(MoveDirection::Right); break;
        case SDLK_UP: ui.Move(MoveDirection::Up); break;
        case SDLK_DOWN: ui.Move(MoveDirection::Down); break;
        case SDLK_RETURN: ui.Submit(); break;
        case SDLK_ESCAPE: return Back(demo);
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
        case SDL_CONTROLLER_BUTTON_B: Back(demo); break;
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
  if (!zorp::demos::ParseDemoOptions(argc, argv, "menu_demo", true, options)) return 2;

  auto app = zorp::demos::StartDemo("Zorp menu demo", options, std::string(ZORP_DEMO_DATA_DIR) + "/sprites");
  if (!app) return 1;
  const bool headless = app->headless;
  if (!headless) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  zorp::demos::MenuDemo demo = zorp::demos::BuildMenuDemo();

  const engine::render::RenderWorld& render = *app->render;
  zorp::demos::RunDemoFrames(
      *app, options, [&demo, &render](const SDL_Event& event) { return Deliver(event, demo, render.screen.height); },
      [&demo, &options](long frame) {
        if (options.tour) Tour(frame, *demo.events);
      });
  return 0;
}
