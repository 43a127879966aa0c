#pragma once
// What the front-end tests do with a client of the two-client game harness: find a screen's
// component, press its controls as the keyboard or a pad would (a hidden or disabled control
// refuses), and keep a screenshot of it in the build's screens/ folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/match/menu/create_room_ui.h"
#include "game/match/menu/main_menu_ui.h"
#include "platform/render/rendering.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "tests/support/game_harness.h"
#include "toolkit/interface/ui/orvan_ui_controls.h"

namespace zorp::testing {

// Every client has passed the gate before: its preferences hold the answers.
inline void AcceptedTermsBefore(GameHarness& game) {
  for (int i = 0; i < game.clientCount(); ++i) {
    game.client(i).preferences().SetInt("accepted_terms", 1);
    game.client(i).preferences().SetInt("is_child", 0);
  }
}

inline GameHarnessOptions ScreenOptions(int clients = 2) {
  GameHarnessOptions options;
  options.clients = clients;
  options.screenWidth = 1280;
  options.screenHeight = 720;
  return options;
}

inline bool RunUntil(GameHarness& game, const std::function<bool()>& done, double maxSeconds = 20.0) {
  // Over ENet the clients run in real time; on a loaded machine (sanitizers, tests in parallel)
  // real time runs behind the frames, so a bound there is three times as long.
  const double scale = game.options().transport == GameHarnessOptions::Transport::Enet ? 3.0 : 1.0;
  return game.StepUntil(done, static_cast<int>(maxSeconds * scale * GameHarness::kFramesPerSecond));
}

template <class T>
T* Find(GameClient& c) {
  return c.In([&] {
    auto all = c.world().FindObjectsByType<T>(false);
    return all.empty() ? static_cast<T*>(nullptr) : all.front();
  });
}

inline void Press(GameClient& c, orvan::OrvanUIButton* button) {
  c.In([&] {
    if (button && button->Btn()) button->Btn()->OnSubmit();
  });
}

inline void Press(GameClient& c, engine::ui::Toggle* toggle) {
  c.In([&] {
    if (toggle) toggle->OnSubmit();
  });
}

// Steps until the main menu is open and takes presses.
inline MainMenuUI* OpenMainMenu(GameHarness& game, GameClient& c) {
  MainMenuUI* menu = nullptr;
  EXPECT_TRUE(RunUntil(game, [&] {
    menu = Find<MainMenuUI>(c);
    return menu && c.In([&] { return menu->IsShowingMenu() && menu->_quickPlayButton->IsInteractable(); });
  }));
  return menu;
}

// Drawn at the next frame, into <build>/tests/game/scenes/screens/<name>.
// Opens room creation from the main menu (with the user-name header it needs).
inline CreateRoomUI* OpenCreateRoom(GameHarness& game, GameClient& c) {
  MainMenuUI* menu = OpenMainMenu(game, c);
  Press(c, menu->_createButton.Get());
  CreateRoomUI* room = nullptr;
  EXPECT_TRUE(RunUntil(game, [&] {
    room = Find<CreateRoomUI>(c);
    return room && c.HasScene("UserName") && c.In([&] { return room->IsShowingMenu(); });
  }));
  game.StepSeconds(0.5);
  return room;
}

// Types a room name and presses Create (which joins the room when it exists).
inline void CreateRoom(GameClient& c, CreateRoomUI* room, const std::string& typed, bool privateRoom = false) {
  c.In([&] {
    room->createRoomNameInputField->SetText(typed);
    if (privateRoom) room->accessToggle->Toggle();
  });
  Press(c, room->createRoomButton.Get());
}

inline void Screenshot(GameHarness& game, GameClient& c, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::current_path() / "screens";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / name;
  std::filesystem::remove(file);
  c.In([&] { engine::render::Rendering::RequestScreenshot(c.world(), file.string()); });
  game.Step();
  EXPECT_TRUE(std::filesystem::exists(file)) << name;
}

}  // namespace zorp::testing
