// Outfits in a match between two real game clients: each player object carries its owner's hat
// and medal bytes, every peer shows them with its own catalogue (nothing worn, or a byte this
// peer does not know, hides the slot), and the tie screen shows both players' hats.
#include <gtest/gtest.h>

#include "game/match/menu/main_menu_ui.h"
#include "game/match/play/game_options_manager.h"
#include "game/match/play/gameplay_manager.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/play/puck_controller.h"
#include "game/match/play/tongue_behaviour.h"
#include "game/match/results/results_manager.h"
#include "game/match/session/network_session_manager.h"
#include "game/match/spine/game_manager.h"
#include "game/meta/customisation/character_customisation_networked.h"
#include "game/meta/customisation/shop.h"
#include "platform/net/client/network_runner.h"
#include "tests/game/scenes/match_steps.h"
#include "tests/game/scenes/outfit_steps.h"

namespace zorp::testing {
namespace {

using Transport = GameHarnessOptions::Transport;
using customisation::CharacterCustomisationNetworked;
using customisation::CharacteristicGO;

// What a slot shows: the unique id of its item, or "hidden".
std::string Shows(GameClient& c, const engine::Ref<CharacteristicGO>& slot) {
  return c.In([&]() -> std::string {
    if (!slot || !slot->spriteRenderer().shown() || !slot->assignedItem()) return "hidden";
    return slot->assignedItem()->UniqueID();
  });
}

// This client's view of one player's outfit: its own (`mine`) or the opponent's.
CharacterCustomisationNetworked* Outfit(GameClient& c, bool mine) {
  return c.In([&]() -> CharacterCustomisationNetworked* {
    for (auto* outfit : c.world().FindObjectsByType<CharacterCustomisationNetworked>(false))
      if (outfit->IsSpawned() && outfit->HasInputAuthority() == mine) return outfit;
    return nullptr;
  });
}

class MatchOutfits : public ::testing::TestWithParam<Transport> {
 protected:
  MatchOutfits() : game(Options()), a(game.client(0)), b(game.client(1)) { AcceptedTermsBefore(game); }

  GameHarnessOptions Options() const {
    GameHarnessOptions options = ScreenOptions(2);
    options.transport = GetParam();
    return options;
  }

  // Both clients quick-play into one session and start the round, the food item taken away.
  void PlayIntoARound() {
    ASSERT_NO_FATAL_FAILURE(QuickPlayIntoARound(game, a, b, master));
    TakeTheFoodAway(*master);
    ASSERT_TRUE(
        RunUntil(game, [&] { return Outfit(a, true) && Outfit(a, false) && Outfit(b, true) && Outfit(b, false); }));
  }

  // Equal licks for both, then the round ends (cut short on the master over ENet, where time is real).
  void PlayOutATie() {
    for (GameClient* owner : {&a, &b}) AwardLicks(*master, *owner, 2);
    if (GetParam() == Transport::Enet)
      master->In([&] {
        GameplayManager* controller = GameplayManager::Instance->Get();
        controller->gameplayTimer = engine::net::TickTimer::CreateFromSeconds(*SessionRunner(*master), 1.0f);
      });
    ASSERT_TRUE(RunUntil(
        game, [&] { return a.HasScene("Tie") && b.HasScene("Tie"); }, 130.0));
    ASSERT_TRUE(RunUntil(
        game,
        [&] {
          for (GameClient* c : {&a, &b}) {
            ResultsManager* results = Find<ResultsManager>(*c);
            if (!results || !c->In([&] {
                  return results->playerHat->assignedItem() || !results->playerHat->spriteRenderer().shown();
                }))
              return false;
          }
          return true;
        },
        5.0));
  }

  std::pair<std::string, std::string> TieHats(GameClient& c) {
    ResultsManager* results = Find<ResultsManager>(c);
    if (!results) return {};
    return {Shows(c, results->playerHat), Shows(c, results->otherPlayerHat)};
  }

  GameHarness game;
  GameClient& a;
  GameClient& b;
  GameClient* master = nullptr;
};

// Each sees the other's hat and medal in the match and both hats on the tie screen.
TEST_P(MatchOutfits, EachPlayerSeesTheOthersHatAndMedalInTheMatchAndOnTheTieScreen) {
  SavedOutfit(a, R"({"items":["1_crown","2_gold"],"itemCatColor":[0,0,0]})");
  SavedOutfit(b, R"({"items":["2_silver","1_cap"],"itemCatColor":[0,0,0]})");
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound());
  struct View {
    GameClient* client;
    bool mine;
    std::string hat, medal;
  } views[] = {{&a, true, "1_crown", "2_gold"},
               {&a, false, "1_cap", "2_silver"},
               {&b, true, "1_cap", "2_silver"},
               {&b, false, "1_crown", "2_gold"}};
  for (const View& v : views) {
    SCOPED_TRACE(std::string(v.client == &a ? "a" : "b") + (v.mine ? " itself" : " its opponent"));
    CharacterCustomisationNetworked* outfit = Outfit(*v.client, v.mine);
    EXPECT_EQ(Shows(*v.client, outfit->hat), v.hat);
    EXPECT_EQ(Shows(*v.client, outfit->medal), v.medal);
  }
  EXPECT_EQ(a.In([&] { return Outfit(a, false)->HatInfo.Get().CustomisationID; }), 2) << "the cap's byte";
  if (GetParam() == Transport::Simulated) {
    game.StepSeconds(0.5);
    Screenshot(game, a, "match_outfits.png");
  }

  ASSERT_NO_FATAL_FAILURE(PlayOutATie());
  EXPECT_EQ(TieHats(a), std::make_pair(std::string("1_crown"), std::string("1_cap")));
  EXPECT_EQ(TieHats(b), std::make_pair(std::string("1_cap"), std::string("1_crown")));
  if (GetParam() == Transport::Simulated) {
    game.StepSeconds(1.0);
    Screenshot(game, a, "results_tie.png");
  }
}

// Nothing worn travels as 0 and hides the slot; a byte the receiver's catalogue does not know
// (here its hat group is cut short) hides the slot too, also on the tie screen.
TEST_P(MatchOutfits, NothingWornAndUnknownBytesHideTheSlot) {
  SavedOutfit(b, R"({"items":["1_crown","2_gold"],"itemCatColor":[0,0,0]})");
  ASSERT_TRUE(game.StepUntilReady());
  a.In([] {
    customisation::GroupPtr hats;
    ASSERT_TRUE(customisation::ShopSO::TryGetItemGroup(customisation::CustomisationType::Hat, hats));
    hats->items.resize(2);  // only the no-hat entry and the cap
    hats->Init();
  });
  ASSERT_NO_FATAL_FAILURE(PlayIntoARound());
  EXPECT_EQ(b.In([&] { return Outfit(b, false)->HatInfo.Get().CustomisationID; }), 0) << "a wears no hat";
  EXPECT_EQ(b.In([&] { return Outfit(b, false)->MedalInfo.Get().CustomisationID; }), 0);
  EXPECT_EQ(Shows(b, Outfit(b, false)->hat), "hidden");
  EXPECT_EQ(Shows(b, Outfit(b, false)->medal), "hidden");
  EXPECT_EQ(a.In([&] { return Outfit(a, false)->HatInfo.Get().CustomisationID; }), 3) << "the crown's byte";
  EXPECT_EQ(Shows(a, Outfit(a, false)->hat), "hidden") << "a byte a's catalogue does not know";
  EXPECT_EQ(Shows(a, Outfit(a, false)->medal), "2_gold");
  EXPECT_EQ(Shows(a, Outfit(a, true)->hat), "hidden");

  ASSERT_NO_FATAL_FAILURE(PlayOutATie());
  EXPECT_EQ(TieHats(a), std::make_pair(std::string("hidden"), std::string("hidden")));
  EXPECT_EQ(TieHats(b), std::make_pair(std::string("1_crown"), std::string("hidden")));
}

INSTANTIATE_TEST_SUITE_P(Transports, MatchOutfits, ::testing::Values(Transport::Simulated, Transport::Enet),
                         [](const ::testing::TestParamInfo<Transport>& info) {
                           return info.param == Transport::Simulated ? "Simulated" : "Enet";
                         });

}  // namespace
}  // namespace zorp::testing
