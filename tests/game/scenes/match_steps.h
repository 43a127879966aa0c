#pragma once
// Steps of the match road that the front-end match tests share: two clients meeting in a round,
// the round's food items taken away so the test decides every lick, licks awarded on the master,
// and a round cut short where time is real.
#include <gtest/gtest.h>

#include "game/match/play/game_options_manager.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/puck_controller.h"
#include "game/match/play/tongue_behaviour.h"
#include "game/match/session/network_session_manager.h"
#include "platform/net/client/network_runner.h"
#include "tests/game/scenes/front_end_steps.h"

namespace zorp::testing {

inline engine::net::NetworkRunner* SessionRunner(GameClient& c) {
  return c.In([] { return NetworkSessionManager::Runner->Get(); });
}

// The client's spawned match controller is in `state`.
inline bool InState(GameClient& c, GameState state) {
  return c.In([&] {
    GameplayManager* controller = GameplayManager::Instance->Get();
    return controller && controller->IsSpawned() && controller->State() == state;
  });
}

// Both clients, on their way into one session, reach its options step, press ready and reach
// the round; `master` is then the session's master client.
inline void ReadyIntoTheRound(GameHarness& game, GameClient& a, GameClient& b, GameClient*& master) {
  ASSERT_TRUE(RunUntil(game, [&] { return Find<GameOptionsManager>(a) && Find<GameOptionsManager>(b); }));
  game.StepSeconds(0.5);
  for (GameClient* c : {&a, &b}) c->In([&] { Find<GameOptionsManager>(*c)->ReadyUpClicked(); });
  ASSERT_TRUE(RunUntil(game, [&] { return InState(a, GameState::Game) && InState(b, GameState::Game); }));
  master = SessionRunner(a)->IsMasterClient() ? &a : &b;
}

// Both clients, at their main menus, quick-play into one session (`a` first) and start the round.
inline void QuickPlayIntoARound(GameHarness& game, GameClient& a, GameClient& b, GameClient*& master) {
  MainMenuUI* menuA = OpenMainMenu(game, a);
  MainMenuUI* menuB = OpenMainMenu(game, b);
  ASSERT_TRUE(menuA && menuB);
  Press(a, menuA->_quickPlayButton.Get());
  game.StepSeconds(0.5);
  Press(b, menuB->_quickPlayButton.Get());
  ReadyIntoTheRound(game, a, b, master);
}

// The master despawns the round's food items, so licks come only from the test.
inline void TakeTheFoodAway(GameClient& master) {
  master.In([&] {
    for (PuckController* puck : master.world().FindObjectsByType<PuckController>(false))
      SessionRunner(master)->Despawn(puck->GetComponent<engine::net::NetworkObject>());
  });
}

// On the master: `licks` for the player of `owner`.
inline void AwardLicks(GameClient& master, GameClient& owner, int licks) {
  const engine::net::PlayerRef player = owner.In([&] { return SessionRunner(owner)->LocalPlayer(); });
  master.In([&] {
    for (PlayerNetworkBehaviour* p : master.world().FindObjectsByType<PlayerNetworkBehaviour>(false))
      if (p->Object().InputAuthority() == player)
        for (int i = 0; i < licks; ++i) p->tongue()->AwardLick();
  });
}

}  // namespace zorp::testing
