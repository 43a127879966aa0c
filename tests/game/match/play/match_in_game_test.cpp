// The match inside the real game: two game clients go from the main menu by quick play into the
// match, press their ready buttons, play into a round, and the screens show the options step,
// the countdown and the round.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/match/menu/main_menu_ui.h"
#include "game/match/play/game_options_manager.h"
#include "game/match/play/deflector_base.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/crate.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/spine/game.h"
#include "game/match/spine/game_manager.h"
#include "game/match/play/play_space.h"
#include "game/match/play/player_stats.h"
#include "game/match/play/tongue_behaviour.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/scenes/front_end_steps.h"
#include "tests/support/game_harness.h"

namespace zorp::testing {
namespace {

GameState State(GameClient& client) {
  return client.In([&] {
    auto* controller = client.world().FindFirstObjectByType<GameplayManager>();
    return controller && controller->IsSpawned() ? controller->State() : GameState::WaitingForPlayers;
  });
}

PlayerNetworkBehaviour* SeatedIn(GameClient& viewer, int seat) {
  return viewer.In([&]() -> PlayerNetworkBehaviour* {
    for (auto* p : viewer.world().FindObjectsByType<PlayerNetworkBehaviour>())
      if (p->IsSpawned() && p->StartingPointIndex.Get() == seat) return p;
    return nullptr;
  });
}

// Both clients show the options step's menu.
bool OptionsShowing(GameHarness& game) {
  for (int i = 0; i < 2; ++i) {
    auto* menu = Find<GameOptionsUI>(game.client(i));
    if (!menu || !game.client(i).In([&] { return menu->IsShowingMenu(); })) return false;
  }
  return true;
}

void QuickPlay(GameHarness& game, GameClient& c) {
  MainMenuUI* menu = nullptr;
  ASSERT_TRUE(RunUntil(game, [&] {
    menu = Find<MainMenuUI>(c);
    return menu && c.In([&] { return menu->IsShowingMenu() && menu->_quickPlayButton->IsInteractable(); });
  }));
  Press(c, menu->_quickPlayButton.Get());
}

// Both clients quick-play, the second half a second after the first.
void QuickPlayBoth(GameHarness& game) {
  QuickPlay(game, game.client(0));
  game.StepSeconds(0.5);
  QuickPlay(game, game.client(1));
}

TEST(MatchInGame, QuickPlayLeadsToTheMatchAndARoundRuns) {
  GameHarness game(ScreenOptions());
  AcceptedTermsBefore(game);
  for (int i = 0; i < 2; ++i) game.client(i).PointerAt(640, 360);  // the pointer rests mid-screen
  ASSERT_TRUE(game.StepUntilReady());
  QuickPlayBoth(game);

  // Both take their seats in join order and see the options step with its ready button.
  ASSERT_TRUE(RunUntil(game, [&] {
    return OptionsShowing(game) && SeatedIn(game.client(0), 1) != nullptr && SeatedIn(game.client(1), 1) != nullptr;
  }));
  EXPECT_TRUE(game.client(0).In([&] { return SeatedIn(game.client(0), 0)->HasInputAuthority(); }));
  EXPECT_TRUE(game.client(1).In([&] { return SeatedIn(game.client(1), 1)->HasInputAuthority(); }));
  game.StepSeconds(0.5);
  Screenshot(game, game.client(1), "match_options.png");
  for (int i = 0; i < 2; ++i) Press(game.client(i), Find<GameOptionsUI>(game.client(i))->readyUpButton.Get());

  ASSERT_TRUE(RunUntil(game, [&] { return State(game.client(1)) == GameState::Waiting; }));
  game.StepSeconds(1.5);
  Screenshot(game, game.client(0), "match_countdown.png");
  ASSERT_TRUE(RunUntil(game, [&] { return State(game.client(1)) == GameState::Game; }));
  game.StepSeconds(3.0);

  // The right-hand player holds "w": its character climbs, and the other screen shows the same.
  const float before = game.client(1).In([&] { return SeatedIn(game.client(1), 1)->transform().position().y; });
  game.HoldKey(game.client(1), "w", 30);
  game.StepSeconds(0.5);
  auto heightOn = [&](GameClient& viewer) {
    return viewer.In([&] { return SeatedIn(viewer, 1)->transform().position().y; });
  };
  EXPECT_GT(heightOn(game.client(1)), before + 1.0f);
  EXPECT_NEAR(heightOn(game.client(0)), heightOn(game.client(1)), 0.05f);
  Screenshot(game, game.client(0), "match.png");

  // The left-hand player's pointer goes above the arena: the character eases up to the top limit
  // and never passes it.
  game.client(0).PointerAt(640, 715);  // screen pixels, y up
  float highest = -100.0f;
  for (int frame = 0; frame < 120; ++frame) {
    game.Step();
    highest = std::max(highest, game.client(0).In([&] { return SeatedIn(game.client(0), 0)->transform().position().y; }));
  }
  EXPECT_FLOAT_EQ(highest, 3.5f);

  // A first quick game shows the onboarding tutorial; after 7 s of play it is done for good (the
  // game data says so at once) and the movement tutorial follows.
  EXPECT_TRUE(game.client(1).In([] { return PlaySpace::ShowingOnboardingTutorial(); }));
  ASSERT_TRUE(RunUntil(game, [&] { return game.client(1).In([] { return PlaySpace::ShowingTutorial(); }); }, 10.0));
  EXPECT_GE(game.client(1).In([] { return PlaySpace::instance->Get()->onboardingShownSeconds(); }), 7.0f);
  EXPECT_FALSE(game.client(1).In([] { return PlaySpace::ShowingOnboardingTutorial(); }));
  const auto record = game.client(1).ReadRecord("Zorp", "gameData", orvan::DataConfig{true});
  ASSERT_TRUE(record.has_value());
  EXPECT_NE(record->find("\"shownOnboardingTutorial\":true"), std::string::npos) << *record;
  EXPECT_NE(record->find("\"shownTutorial\":false"), std::string::npos) << *record;
}

// A ready press reaches the match whatever the latency and whenever it lands: at the first frame
// the ready button takes presses (this peer may not see its own seat yet) or half a second later.
// Each player presses once.
TEST(MatchInGame, OneReadyPressEachStartsTheRoundUnderLatency) {
  struct Case {
    double latency;
    double pressDelay;
  };
  for (const Case& c : std::vector<Case>{{0.0, 0.0}, {0.0, 0.5}, {0.04, 0.0}, {0.04, 0.5}, {0.1, 0.0}, {0.1, 0.5}}) {
    SCOPED_TRACE("latency " + std::to_string(c.latency) + " s, press after " + std::to_string(c.pressDelay) + " s");
    GameHarnessOptions options = ScreenOptions();
    options.conditions = {c.latency, 0.0, 0.0};
    GameHarness game(options);
    AcceptedTermsBefore(game);
    ASSERT_TRUE(game.StepUntilReady());
    QuickPlay(game, game.client(0));
    game.StepSeconds(0.5);
    QuickPlay(game, game.client(1));
    bool pressed[2] = {false, false};
    std::optional<long> shownAt[2];
    ASSERT_TRUE(RunUntil(game, [&] {
      for (int i = 0; i < 2; ++i) {
        GameClient& client = game.client(i);
        auto* menu = Find<GameOptionsUI>(client);
        const bool takesPresses = menu && client.In([&] {
          return menu->IsShowingMenu() && menu->readyUpButton->IsInteractable();
        });
        if (takesPresses && !shownAt[i]) shownAt[i] = game.frames();
        if (shownAt[i] && !pressed[i] &&
            game.frames() - *shownAt[i] >= static_cast<long>(c.pressDelay * GameHarness::kFramesPerSecond)) {
          Press(client, menu->readyUpButton.Get());
          pressed[i] = true;
        }
      }
      return pressed[0] && pressed[1];
    }));
    EXPECT_TRUE(RunUntil(game, [&] { return State(game.client(0)) == GameState::Game && State(game.client(1)) == GameState::Game; },
                         10.0));
  }
}

void Tap(GameHarness& game, GameClient& c, const std::string& key) {
  c.PressKey(key);
  game.Step(2);
  c.ReleaseKey(key);
  game.Step();
}

// The centre of a control on a screen canvas, in screen pixels.
engine::Vector2 CentreOf(GameClient& c, engine::Component& control) {
  return c.In([&] {
    const auto corners = static_cast<engine::ui::RectTransform&>(control.transform()).GetWorldCorners();
    return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  });
}

// The mouse clicks the ready buttons as soon as they take presses, while the loading overlay
// still fades out over them; then it rests there, where the overlay was, and never moves again:
// the crate and squirt keys still act.
TEST(MatchInGame, TheFadingOverlayTakesNoClickAndARestingPointerDropsNoKey) {
  GameHarness game(ScreenOptions());
  AcceptedTermsBefore(game);
  ASSERT_TRUE(game.StepUntilReady());
  QuickPlayBoth(game);
  bool clicked[2] = {false, false};
  ASSERT_TRUE(RunUntil(game, [&] {
    for (int i = 0; i < 2; ++i) {
      GameClient& client = game.client(i);
      auto* menu = Find<GameOptionsUI>(client);
      if (clicked[i] || !menu || !client.In([&] { return menu->IsShowingMenu() && menu->readyUpButton->IsInteractable(); }))
        continue;
      const engine::Vector2 at = CentreOf(client, *menu->readyUpButton);
      client.PointerAt(at.x, at.y);
      game.Step();
      client.PressButton();
      game.Step(2);
      client.ReleaseButton();
      clicked[i] = true;
    }
    return clicked[0] && clicked[1];
  }));
  ASSERT_TRUE(RunUntil(game, [&] { return State(game.client(0)) == GameState::Game && State(game.client(1)) == GameState::Game; },
                       10.0))
      << "both clicks readied their players";
  game.StepSeconds(1.0);

  GameClient& victim = game.client(0);
  const int stock = victim.In([] { return GameManager::Instance->Get()->NumberOfCrates(); });
  Tap(game, victim, "e");
  EXPECT_EQ(victim.In([] { return GameManager::Instance->Get()->NumberOfCrates(); }), stock - 1);
  game.StepSeconds(6.0);  // the squirt keys wait out the round's first seconds
  Tap(game, game.client(1), "space");
  game.StepSeconds(1.0);
  EXPECT_TRUE(victim.In([&] { return SeatedIn(victim, 0)->Blinded(); }));
}

// Presses ready on both options menus until each player is ready. A press that lands while the
// menu still pops in is refused, as a player's would be; press again (over ENet on a slow machine
// that can take a moment).
void ReadyBoth(GameHarness& game) {
  auto ready = [&](int i) {
    return game.client(i).In([&] {
      for (auto* p : game.client(i).world().FindObjectsByType<PlayerNetworkBehaviour>())
        if (p->IsSpawned() && p->HasInputAuthority()) return p->Ready.Get();
      return false;
    });
  };
  for (int attempt = 0; attempt < 40 && !(ready(0) && ready(1)) && State(game.client(0)) == GameState::GameCreation; ++attempt) {
    for (int i = 0; i < 2; ++i)
      if (!ready(i)) Press(game.client(i), Find<GameOptionsUI>(game.client(i))->readyUpButton.Get());
    game.StepSeconds(0.5);
  }
}

// Both clients go by quick play to the options step and press ready.
void ReadyUpByQuickPlay(GameHarness& game) {
  QuickPlayBoth(game);
  ASSERT_TRUE(RunUntil(game, [&] { return OptionsShowing(game); }));
  ReadyBoth(game);
}

// The options step is a front-end state of its own, so its listeners hear it: both clients are in
// CreateGameOptions while it shows, and in Game once the round runs.
TEST(MatchInGame, TheOptionsStepIsItsOwnFrontEndState) {
  GameHarness game(ScreenOptions());
  AcceptedTermsBefore(game);
  ASSERT_TRUE(game.StepUntilReady());
  QuickPlayBoth(game);
  ASSERT_TRUE(RunUntil(game, [&] { return OptionsShowing(game); }));
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(game.client(i).In([] { return *Game::CurrentStateType; }), Game::GameStateType::CreateGameOptions) << i;
  ReadyBoth(game);
  ASSERT_TRUE(RunUntil(game, [&] { return State(game.client(0)) == GameState::Game && State(game.client(1)) == GameState::Game; }));
  ASSERT_TRUE(RunUntil(game, [&] {
    return game.client(0).In([] { return *Game::CurrentStateType; }) == Game::GameStateType::Game &&
           game.client(1).In([] { return *Game::CurrentStateType; }) == Game::GameStateType::Game;
  }, 5.0));
}

// The same road over ENet against a real zorp-server process, in real time: two players meet in a
// named room, the master picks one short round in the options step, and the match plays out to
// its results with the seat boards agreeing on both screens. (The simulated runs play the whole
// default round; real time asks for a short one.)
TEST(MatchInGame, AShortCustomMatchOverEnet) {
  GameHarnessOptions options = ScreenOptions();
  options.transport = GameHarnessOptions::Transport::Enet;
  GameHarness game(options);
  AcceptedTermsBefore(game);
  ASSERT_TRUE(game.StepUntilReady());
  CreateRoom(game.client(0), OpenCreateRoom(game, game.client(0)), "short round");
  ASSERT_TRUE(RunUntil(game, [&] { return game.client(0).HasScene("Game"); }));
  CreateRoom(game.client(1), OpenCreateRoom(game, game.client(1)), "short round");
  ASSERT_TRUE(RunUntil(game, [&] { return OptionsShowing(game); }));
  // The slider is opened below its 30 s floor for a 3-second round.
  game.client(0).In([&] {
    GameOptionsUI* menu = Find<GameOptionsUI>(game.client(0));
    menu->roundCountSlider->SetValue(1);
    menu->roundDurationSlider->SetRange(1, 180);
    menu->roundDurationSlider->SetValue(3);
  });
  ReadyBoth(game);
  ASSERT_TRUE(RunUntil(game, [&] { return State(game.client(0)) == GameState::Game; }));
  ASSERT_TRUE(RunUntil(game, [&] { return State(game.client(1)) == GameState::ShowingResults; }, 30.0));
  game.StepSeconds(1.0);
  for (int seat = 0; seat < 2; ++seat) {
    const int score = game.client(0).In([&] { return SeatedIn(game.client(0), seat)->tongue()->Score.Get(); });
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(game.client(i).In([&] {
        return game.client(i).world().FindFirstObjectByType<GameplayManager>()->startingPoints[seat]->currentScore();
      }), score) << "seat " << seat << " on client " << i;
  }
}

TEST(MatchInGame, TheKeysDropACrateAndSquirtAndTheScreenShowsTheSplatTheCrateAndADeflector) {
  GameHarness game(ScreenOptions());
  AcceptedTermsBefore(game);
  for (int i = 0; i < 2; ++i) game.client(i).PointerAt(640, 360);
  ASSERT_TRUE(game.StepUntilReady());
  ReadyUpByQuickPlay(game);
  ASSERT_TRUE(RunUntil(game, [&] { return State(game.client(0)) == GameState::Game && State(game.client(1)) == GameState::Game; }));
  // The pointers leave the ready buttons for the arena.
  for (int i = 0; i < 2; ++i) game.client(i).PointerAt(640, 300);
  game.StepSeconds(1.0);

  GameClient& victim = game.client(0);
  const int stock = victim.In([] { return GameManager::Instance->Get()->NumberOfCrates(); });
  Tap(game, victim, "e");
  EXPECT_EQ(victim.In([] { return GameManager::Instance->Get()->NumberOfCrates(); }), stock - 1);
  game.StepSeconds(4.0);
  victim.In([&] { Find<GameplayManager>(victim)->deflectorSchedule.deflectors[1]->Activate(); });
  game.StepSeconds(5.5);
  Tap(game, game.client(1), "space");
  game.StepSeconds(1.0);

  EXPECT_TRUE(victim.In([&] { return SeatedIn(victim, 0)->Blinded(); }));
  EXPECT_EQ(victim.In([&] { return victim.world().FindObjectsByType<Crate>().size(); }), 1u);
  EXPECT_TRUE(victim.In([&] { return Find<GameplayManager>(victim)->deflectorSchedule.deflectors[1]->ShowDeflector(); }));
  // For the picture, the crate and the deflector stand clear of the splat.
  victim.In([&] {
    Find<GameplayManager>(victim)->deflectorSchedule.deflectors[1]->OnSpawned({2.6f, 1.4f, 0});
    victim.world().FindObjectsByType<Crate>()[0]->transform().SetPosition({1.2f, -1.9f, 0});
  });
  game.Step(2);
  Screenshot(game, victim, "match_extras.png");
}

}  // namespace
}  // namespace zorp::testing
