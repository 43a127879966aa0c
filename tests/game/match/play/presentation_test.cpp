// What each player sees of both characters, on both peers over a link with latency: a blind's
// smear, a stun's stars, the ready badge and the options step's seats, the pop of a lick and
// the speed trail; the splat over the victim's own half; and the one score count-up.
#include <gtest/gtest.h>

#include "game/match/play/character_look.h"
#include "game/match/play/player_sauce.h"
#include "game/match/play/player_stats.h"
#include "game/match/play/power_up_manager.h"
#include "game/match/play/ready_board.h"
#include "game/match/play/score_count_up.h"
#include "game/match/play/splat_side.h"
#include "game/match/play/tongue_behaviour.h"
#include "game/match/spine/game.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/match/play/match_fixture.h"
#include "toolkit/interface/ui/orvan_ui_base.h"

namespace zorp::testing {
namespace {

constexpr int kSpeed = 0, kStun = 3;  // indexes in data/items/crate_items.json

// The player may come from either client's world, and PlayerOn finds the viewer's own copy of it.
// This lets a test hold one pointer per player and ask both screens about it.
CharacterLook* LookOn(MatchClient& viewer, PlayerNetworkBehaviour* player) {
  return PlayerOn(viewer, player)->GetComponent<CharacterLook>();
}

// A part counts as shown only when it and all its parents are active. A path that is not found
// also gives false, so a check that a part is hidden means something only beside one that sees the
// same path shown.
bool PartShown(MatchClient& viewer, PlayerNetworkBehaviour* player, const char* path) {
  return viewer.In([&] {
    engine::Transform* part = PlayerOn(viewer, player)->transform().Find(path);
    return part && part->gameObject().activeInHierarchy();
  });
}

ReadyBoard* BoardOn(MatchClient& c) {
  ReadyBoard* board = c.In([&]() -> ReadyBoard* {
    auto all = c.world->FindObjectsByType<ReadyBoard>(true);
    return all.empty() ? nullptr : all.front();
  });
  EXPECT_NE(board, nullptr);
  return board;
}

// Without a board this returns a text that matches no expected status, so the comparison fails
// with a readable message instead of dereferencing null.
std::string StatusOn(MatchClient& c, int seat) {
  ReadyBoard* board = BoardOn(c);
  return board ? c.In([&] { return board->seats[static_cast<size_t>(seat)].status->text(); }) : std::string("no board");
}

TEST(Presentation, TheReadyBadgeAndTheSeatsShowWhoIsReadyOnBothPeersUntilTheMatchStarts) {
  MatchFixture match;
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
  ASSERT_TRUE(match.Meet(a, b, false));
  PlayerNetworkBehaviour* first = OwnPlayer(a);
  PlayerNetworkBehaviour* second = OwnPlayer(b);
  // The two seats are 0 and 1, so the other seat is 1 minus this one, whichever client was seated
  // first.
  const int seatA = first->StartingPointIndex.Get(), seatB = 1 - seatA;
  match.RunFor(0.2);
  for (MatchClient* c : {&a, &b}) {
    EXPECT_FALSE(LookOn(*c, first)->ReadyShown());
    EXPECT_EQ(StatusOn(*c, seatA), "Getting ready...");
    EXPECT_FALSE(BoardOn(*c)->WaitingNoticeShown());
  }

  PressReady(a);
  match.RunFor(0.5);
  for (MatchClient* c : {&a, &b}) {
    EXPECT_TRUE(LookOn(*c, first)->ReadyShown()) << "the ready player, as client " << (c == &a ? "a" : "b") << " sees it";
    EXPECT_FALSE(LookOn(*c, second)->ReadyShown());
    EXPECT_EQ(StatusOn(*c, seatA), "Ready!");
    EXPECT_EQ(StatusOn(*c, seatB), "Getting ready...");
  }
  EXPECT_TRUE(BoardOn(a)->WaitingNoticeShown()) << "the ready player waits for the other";
  EXPECT_FALSE(BoardOn(b)->WaitingNoticeShown());
  // The same seat is read on both screens: its name depends on who is looking, not on the seat
  // number.
  EXPECT_EQ(a.In([&] { return BoardOn(a)->seats[static_cast<size_t>(seatA)].name->text(); }), "You");
  EXPECT_EQ(b.In([&] { return BoardOn(b)->seats[static_cast<size_t>(seatA)].name->text(); }), "Opponent");

  PressReady(b);
  // Both peers must have reached the countdown before the badges are checked, since b learns of
  // the state over a link with latency.
  ASSERT_TRUE(match.RunUntil([&] { return StateOn(a) == GameState::Waiting && StateOn(b) == GameState::Waiting; }, 3.0));
  match.RunFor(0.2);
  for (MatchClient* c : {&a, &b})
    for (PlayerNetworkBehaviour* p : {first, second}) EXPECT_FALSE(LookOn(*c, p)->ReadyShown()) << "the countdown runs";
}

class InARound : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayIntoRound(match, a, b);
    for (MatchClient* c : {&a, &b}) c->In([&] { *Game::CurrentStateType = Game::GameStateType::Game; });
    first = OwnPlayer(a);
    second = OwnPlayer(b);
  }
  // The squirter has to be the object from the sending client's own world, as the component is
  // used directly without PlayerOn. The sauce lands on the other player.
  void Squirt(MatchClient& from, PlayerNetworkBehaviour* squirter) {
    from.In([&] { squirter->GetComponent<PlayerSauce>()->RequestSquirt(); });
  }
  // Gifts go through a, the master, whichever player receives them.
  void Give(PlayerNetworkBehaviour* player, int index) {
    a.In([&] { a.world->FindFirstObjectByType<PowerUpManager>()->GivePowerUp(player->Object().InputAuthority(), index); });
  }

  MatchFixture match;
  MatchClient& a = match.AddClient(1);
  MatchClient& b = match.AddClient(2);
  PlayerNetworkBehaviour* first = nullptr;
  PlayerNetworkBehaviour* second = nullptr;
};

TEST_F(InARound, ABlindedPlayerWearsTheSauceOnBothPeersAndItsSplatCoversItsOwnHalf) {
  Squirt(b, second);  // ketchup at a
  match.RunFor(0.5);
  for (MatchClient* c : {&a, &b}) {
    EXPECT_TRUE(PartShown(*c, first, "Body/Face/Ketchup")) << "client " << (c == &a ? "a" : "b");
    EXPECT_FALSE(PartShown(*c, first, "Body/Face/Mustard"));
    EXPECT_FALSE(PartShown(*c, second, "Body/Face/Ketchup")) << "the squirter is clear";
  }
  // The splat on a's own screen lies over a's half: left for seat 0, right for seat 1.
  const int seatA = first->StartingPointIndex.Get();
  const float blobsX = a.In([&] {
    return a.Controller()->ketchupOverlay->GetComponent<SplatSide>()->blobs->anchoredPosition().x;
  });
  // One comparison covers both seatings: with a in seat 1 the blobs must lie at a positive x, and
  // with a in seat 0 they must not.
  EXPECT_EQ(blobsX > 0, seatA == 1) << "seat " << seatA;

  Squirt(a, first);  // ketchup at b, the other seat
  match.RunFor(0.5);
  const float otherX = b.In([&] {
    return b.Controller()->ketchupOverlay->GetComponent<SplatSide>()->blobs->anchoredPosition().x;
  });
  // b sits in the other seat, so the expected side is mirrored: its blobs lie to the right exactly
  // when a has seat 0.
  EXPECT_EQ(otherX > 0, seatA == 0);

  // Waits for both copies of the player, b's and a's own, because the blind may end on one peer
  // before the other. The short run after it gives the smear time to go.
  ASSERT_TRUE(match.RunUntil([&] { return !PlayerOn(b, first)->Blinded() && !first->Blinded(); }, 8.0));
  match.RunFor(0.2);
  for (MatchClient* c : {&a, &b}) EXPECT_FALSE(PartShown(*c, first, "Body/Face/Ketchup")) << "the blind is over";
}

TEST_F(InARound, AStunnedPlayersStarsAndASpeedingPlayersTrailShowOnBothPeers) {
  // The two power-ups go to different players, so neither queues behind the other and both effects
  // run at once. Each check on one player is paired with its opposite on the other, which catches
  // an effect shown on the wrong character.
  Give(second, kStun);
  Give(first, kSpeed);
  match.RunFor(0.5);
  for (MatchClient* c : {&a, &b}) {
    EXPECT_TRUE(PartShown(*c, second, "Body/Face/Stars")) << "client " << (c == &a ? "a" : "b");
    EXPECT_FALSE(PartShown(*c, first, "Body/Face/Stars"));
    EXPECT_TRUE(LookOn(*c, first)->TrailShown());
    EXPECT_FALSE(LookOn(*c, second)->TrailShown());
  }
  // The wait watches b's copy of the networked index, not the master's, so the end of the stun has
  // already crossed the link before the stars are checked.
  ASSERT_TRUE(match.RunUntil([&] { return PlayerOn(b, second)->stunIndex.Get() == -1; }, 8.0));
  match.RunFor(0.3);
  for (MatchClient* c : {&a, &b}) EXPECT_FALSE(PartShown(*c, second, "Body/Face/Stars"));
}

TEST_F(InARound, ALickPopsTheLickerOnBothPeersAndItsScoreRollsOnTheSeatBoard) {
  a.In([&] {  // a is the master: it awards the lick and plays it on every peer
    PlayerOn(a, second)->tongue()->AwardLick();
    PlayerOn(a, second)->tongue()->RpcRequestLick();
  });
  // Polls for the pop instead of running a fixed time and looking once, so the check does not
  // depend on the frame in which the call arrives.
  ASSERT_TRUE(match.RunUntil([&] { return LookOn(b, second)->PopLeft() > 0.0f; }, 1.0));
  EXPECT_TRUE(match.RunUntil([&] { return LookOn(a, second)->PopLeft() > 0.0f; }, 1.0));
  EXPECT_EQ(LookOn(b, first)->PopLeft(), 0.0f);
  // The point is awarded in a's world but read from the seat board in b's, so this also covers the
  // score's way over the network.
  PlayerStats* board = PlayerOn(b, second)->SeatBoard();
  ASSERT_TRUE(match.RunUntil([&] { return board->currentScore() == 1; }, 2.0));
  EXPECT_EQ(board->shownScore(), 1);
}

TEST(ScoreCountUp, ShowsTheRoundedWayThereHalvesToEven) {
  struct Case {
    int from, to;
    float elapsed;
    int shown;
  };
  // The count runs in a straight line over 0.5 s and an exact half rounds to the even number. From
  // 0 to 2, 0.125 s gives 0.5 and shows 0, while 0.375 s gives 1.5 and shows 2. From 5 down to 0,
  // 0.25 s gives 2.5 and shows 2. Eighths and quarters are exact in binary floating point, so
  // these cases really hit the halves. The last row, at 9 s, checks that the count stops at its
  // target.
  const Case cases[] = {{0, 2, 0.0f, 0},  {0, 2, 0.125f, 0}, {0, 2, 0.25f, 1}, {0, 2, 0.375f, 2}, {0, 2, 0.5f, 2},
                        {0, 1, 0.25f, 0}, {1, 2, 0.25f, 2},  {5, 0, 0.25f, 2}, {3, 3, 0.1f, 3},  {0, 4, 9.0f, 4}};
  for (const Case& c : cases)
    EXPECT_EQ(ScoreCountUpValue(c.from, c.to, c.elapsed), c.shown) << c.from << " -> " << c.to << " at " << c.elapsed;
}

}  // namespace
}  // namespace zorp::testing
