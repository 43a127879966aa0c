// Sauce squirts between two clients: which sauce a press squirts, the blind it puts on the
// opponent on both peers, the splat panel on the victim's own screen, and the calls a peer must
// not be able to make in another's name.
#include <gtest/gtest.h>

#include "game/match/play/player_sauce.h"
#include "game/match/play/tongue_behaviour.h"
#include "game/match/spine/game.h"
#include "toolkit/interface/ui/orvan_ui_base.h"
#include "tests/game/match/play/match_fixture.h"

namespace zorp::testing {
namespace {

class Sauce : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayIntoRound(match, a, b);
    for (MatchClient* c : {&a, &b}) c->In([&] { *Game::CurrentStateType = Game::GameStateType::Game; });
    squirter = OwnPlayer(a);
    victim = OwnPlayer(b);
  }
  void Press() {
    a.In([&] { squirter->GetComponent<PlayerSauce>()->RequestSquirt(); });
  }
  // The victim's blind as one peer sees it: 0 none, else the sauce.
  int BlindOn(MatchClient& viewer) {
    PlayerNetworkBehaviour* seen = PlayerOn(viewer, victim);
    return seen->BlindedByMustard() ? PlayerSauce::kMustard : seen->BlindedByKetchup() ? PlayerSauce::kKetchup : 0;
  }
  bool OverlayShownOn(MatchClient& viewer, int sauce) {
    return viewer.In([&] {
      GameplayManager* c = viewer.Controller();
      return (sauce == PlayerSauce::kKetchup ? c->ketchupOverlay : c->mustardOverlay)->ShowPanel();
    });
  }

  MatchFixture match;
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
  PlayerNetworkBehaviour* squirter = nullptr;
  PlayerNetworkBehaviour* victim = nullptr;
};

TEST_F(Sauce, PressesSquirtKetchupThenMustardThenNothingAndDropPressesWithinTheCooldown) {
  struct Timing {
    double at;        // seconds after the first press
    int squirted;     // the sauce whose count went up, 0 for none
  };
  const Timing presses[] = {{0.0, PlayerSauce::kKetchup}, {0.2, 0}, {0.45, 0}, {0.7, PlayerSauce::kMustard},
                           {1.0, 0}, {1.4, 0}};
  const double start = match.clock().Now();
  auto* sauce = a.In([&] { return squirter->GetComponent<PlayerSauce>(); });
  for (const Timing& press : presses) {
    match.RunUntil([&] { return match.clock().Now() - start >= press.at; }, 2.0);
    const int ketchup = sauce->ketchupSquirtCount.Get(), mustard = sauce->mustardSquirtCount.Get();
    Press();
    const int squirted = sauce->ketchupSquirtCount.Get() > ketchup   ? PlayerSauce::kKetchup
                         : sauce->mustardSquirtCount.Get() > mustard ? PlayerSauce::kMustard
                                                                     : 0;
    EXPECT_EQ(squirted, press.squirted) << "press at " << press.at << " s";
  }
  match.RunFor(0.3);
  // The other peer draws the squirter's bottles from the counts it received.
  PlayerSauce* seenByB = b.In([&] { return PlayerOn(b, squirter)->GetComponent<PlayerSauce>(); });
  EXPECT_EQ(seenByB->ketchupSquirtCount.Get(), 1);
  EXPECT_EQ(seenByB->mustardSquirtCount.Get(), 1);
  EXPECT_EQ(seenByB->NextSauce(), 0);
}

TEST_F(Sauce, ASquirtBlindsTheOpponentOnBothPeersForTheSplatTimeAndItsLicksDoNotScore) {
  const float duration = a.In([&] { return GameplayManager::SplatOverlayDuration(); });
  Press();
  match.RunFor(0.3);
  EXPECT_EQ(BlindOn(a), PlayerSauce::kKetchup);
  EXPECT_EQ(BlindOn(b), PlayerSauce::kKetchup);
  EXPECT_FALSE(squirter->Blinded());
  EXPECT_TRUE(OverlayShownOn(b, PlayerSauce::kKetchup)) << "the victim sees the splat";
  EXPECT_FALSE(OverlayShownOn(a, PlayerSauce::kKetchup)) << "the squirter does not";

  const int scoreBefore = victim->tongue()->Score.Get();
  match.RunFor(duration - 0.6);
  EXPECT_EQ(BlindOn(a), PlayerSauce::kKetchup);
  EXPECT_EQ(BlindOn(b), PlayerSauce::kKetchup);
  EXPECT_EQ(victim->tongue()->Score.Get(), scoreBefore) << "a blinded tongue lets food items pass";
  match.RunFor(0.7);
  EXPECT_EQ(BlindOn(a), 0);
  EXPECT_EQ(BlindOn(b), 0);
  EXPECT_FALSE(OverlayShownOn(b, PlayerSauce::kKetchup));
}

TEST_F(Sauce, CallsInAnotherPlayersNameOrWithinTheCooldownAreRefused) {
  // A peer asks the controller to squirt in its opponent's name: nobody is blinded.
  a.In([&] { a.Controller()->RPC_StartSquirt(victim->Id(), PlayerSauce::kKetchup); });
  // A peer splats its own player directly: not from the opponent, ignored.
  b.In([&] { victim->RPC_RecieveSplat(PlayerSauce::kMustard); });
  match.RunFor(0.3);
  EXPECT_FALSE(squirter->Blinded());
  EXPECT_EQ(BlindOn(a), 0);
  EXPECT_EQ(BlindOn(b), 0);

  // A call for sauce the squirter never used: its bottles are full, so nothing is squirted.
  a.In([&] { a.Controller()->RPC_StartSquirt(squirter->Id(), PlayerSauce::kKetchup); });
  match.RunFor(0.6);
  EXPECT_EQ(BlindOn(b), 0) << "no bottle was used for it";

  // The squirter's peer uses both bottles and skips its own cooldown: the second call arrives
  // too soon and is dropped.
  a.In([&] {
    auto* bottles = squirter->GetComponent<PlayerSauce>();
    bottles->ketchupSquirtCount = 1;
    bottles->mustardSquirtCount = 1;
    a.Controller()->RPC_StartSquirt(squirter->Id(), PlayerSauce::kKetchup);
    a.Controller()->RPC_StartSquirt(squirter->Id(), PlayerSauce::kMustard);
  });
  match.RunFor(0.3);
  EXPECT_EQ(BlindOn(b), PlayerSauce::kKetchup);
  EXPECT_FALSE(PlayerOn(b, victim)->BlindedByMustard());
  // Out-of-range sauces do nothing.
  a.In([&] { a.Controller()->RPC_StartSquirt(squirter->Id(), 7); });
  match.RunFor(0.6);
  EXPECT_FALSE(PlayerOn(b, victim)->BlindedByMustard());

  // The ketchup bottle is empty and its squirt was relayed: another ketchup call, after the
  // cooldown and the blind, finds no sauce left.
  ASSERT_TRUE(match.RunUntil([&] { return BlindOn(b) == 0; }, 8.0));
  a.In([&] { a.Controller()->RPC_StartSquirt(squirter->Id(), PlayerSauce::kKetchup); });
  match.RunFor(0.6);
  EXPECT_EQ(BlindOn(b), 0) << "no sauce left";
}

TEST_F(Sauce, APressWhileTheInGameMenuIsOpenDoesNothing) {
  a.In([&] { *Game::CurrentStateType = Game::GameStateType::InGameMenu; });
  Press();
  match.RunFor(0.3);
  EXPECT_EQ(BlindOn(b), 0);
  EXPECT_EQ(a.In([&] { return squirter->GetComponent<PlayerSauce>()->NextSauce(); }), PlayerSauce::kKetchup);
}

}  // namespace
}  // namespace zorp::testing
