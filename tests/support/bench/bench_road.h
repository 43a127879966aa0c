#pragma once
// The road both match benchmarks take to a round: from the main menus, quick play (`a` first),
// both ready at the options step, the round started. A benchmark is no test, so a step that
// fails prints what did not happen and the road answers false.
#include <cstdio>

#include "game/match/menu/main_menu_ui.h"
#include "tests/game/scenes/match_steps.h"

namespace zorp::testing {

inline bool QuickPlayToTheRound(GameHarness& game, GameClient& a, GameClient& b) {
  MainMenuUI* menuA = Find<MainMenuUI>(a);
  MainMenuUI* menuB = Find<MainMenuUI>(b);
  if (!menuA || !menuB) {
    std::fprintf(stderr, "the main menus are not open\n");
    return false;
  }
  Press(a, menuA->_quickPlayButton.Get());
  game.StepSeconds(0.5);
  Press(b, menuB->_quickPlayButton.Get());
  if (!RunUntil(game, [&] { return Find<GameOptionsManager>(a) && Find<GameOptionsManager>(b); })) {
    std::fprintf(stderr, "the clients did not meet at the options step\n");
    return false;
  }
  game.StepSeconds(1.0);
  for (GameClient* c : {&a, &b}) c->In([&] { Find<GameOptionsManager>(*c)->ReadyUpClicked(); });
  if (!RunUntil(game, [&] { return InState(a, GameState::Game) && InState(b, GameState::Game); })) {
    std::fprintf(stderr, "the round did not start\n");
    return false;
  }
  return true;
}

}  // namespace zorp::testing
