#include <gtest/gtest.h>

#include "game/match/menu/create_room_ui.h"
#include "game/match/menu/lobby_manager.h"
#include "game/match/menu/lobby_ui.h"
#include "game/match/menu/main_menu_ui.h"
#include "game/match/session/network_session_manager.h"
#include "game/match/play/player_network_behaviour.h"
#include "game/match/spine/loading_screen_behaviour.h"
#include "tests/game/scenes/front_end_steps.h"
#include "platform/input/input_world.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"

#include <cctype>

using namespace zorp;
using zorp::testing::GameClient;
using zorp::testing::GameHarness;
using namespace zorp::testing;

namespace {

engine::net::NetworkRunner* RunnerOf(GameClient& c) {
  return c.In([] { return NetworkSessionManager::Runner->Get(); });
}

std::vector<PlayerNetworkBehaviour*> Players(GameClient& c) {
  return c.In([&] {
    std::vector<PlayerNetworkBehaviour*> out;
    for (PlayerNetworkBehaviour* p : c.world().FindObjectsByType<PlayerNetworkBehaviour>(false))
      if (p->IsSpawned()) out.push_back(p);
    return out;
  });
}

// Both clients stand in the same session with the game scene loaded and one player object each,
// every client seeing both.
void ExpectMet(GameHarness& game, GameClient& a, GameClient& b) {
  ASSERT_TRUE(RunUntil(game, [&] {
    return a.HasScene("Game") && b.HasScene("Game") && Players(a).size() == 2 && Players(b).size() == 2;
  }));
  engine::net::NetworkRunner* ra = RunnerOf(a);
  engine::net::NetworkRunner* rb = RunnerOf(b);
  ASSERT_TRUE(ra && rb && ra->IsRunning() && rb->IsRunning());
  EXPECT_EQ(ra->Session().name, rb->Session().name);
  EXPECT_EQ(ra->Session().playerCount, 2);
  for (GameClient* c : {&a, &b}) {
    engine::net::NetworkRunner* r = RunnerOf(*c);
    c->In([&] {
      ASSERT_NE(r->GetPlayerObject(r->LocalPlayer()), nullptr);
      int own = 0;
      for (PlayerNetworkBehaviour* p : Players(*c)) own += p->HasStateAuthority() ? 1 : 0;
      EXPECT_EQ(own, 1);
    });
    EXPECT_FALSE(c->HasScene("MainMenu"));
  }
}

orvan::OrvanUIPanel* FailurePanel(GameClient& c) {
  return c.In([&] { return NetworkSessionManager::Find(c.world())->connectionFailedPanel.Get(); });
}

std::string FailureText(GameClient& c) {
  return c.In([&] { return NetworkSessionManager::Find(c.world())->connectionFailText->text(); });
}

// Every road runs on the simulated transport and over ENet against a real zorp-server.
class Sessions : public ::testing::TestWithParam<GameHarnessOptions::Transport> {
 protected:
  GameHarnessOptions Options(int clients) const {
    GameHarnessOptions options = ScreenOptions(clients);
    options.transport = GetParam();
    return options;
  }
  // Pictures come from the simulated runs only: the same screens, drawn once.
  void Picture(GameHarness& game, GameClient& c, const std::string& name) const {
    if (GetParam() == GameHarnessOptions::Transport::Simulated) Screenshot(game, c, name);
  }
};

}  // namespace

// Quick play on both clients brings them into one session; the menu's buttons are disabled as
// soon as one is pressed, so no second road can start.
TEST_P(Sessions, QuickPlayBringsBothClientsIntoOneSession) {
  GameHarness game(Options(2));
  AcceptedTermsBefore(game);
  GameClient& a = game.client(0);
  GameClient& b = game.client(1);
  MainMenuUI* menuA = OpenMainMenu(game, a);
  MainMenuUI* menuB = OpenMainMenu(game, b);
  Press(a, menuA->_quickPlayButton.Get());
  EXPECT_TRUE(a.In([&] { return !menuA->_lobbyButton->IsInteractable() && !menuA->_createButton->IsInteractable(); }));
  Press(a, menuA->_lobbyButton.Get());  // refused: the road has started
  EXPECT_FALSE(a.HasScene("Lobby"));
  game.StepSeconds(0.5);
  Press(b, menuB->_quickPlayButton.Get());
  ExpectMet(game, a, b);
  EXPECT_FALSE(a.HasScene("Lobby"));
  game.StepSeconds(2.0);
  Picture(game, a, "game.png");
  // Quick play rooms carry their road in the session properties.
  EXPECT_EQ(RunnerOf(a)->Session().Property(NetworkSessionManager::quick_play_Key), std::optional<bool>(true));
  EXPECT_EQ(RunnerOf(a)->Session().Property(NetworkSessionManager::custom_game_Key), std::optional<bool>(false));
}

// A room typed in any letter case, with stray spaces, is one room; a third client asking for it
// finds it full, sees the reason, gets its menu back, and OK returns it to the main menu.
TEST_P(Sessions, CreateAndJoinByNameInAnyCaseAndAThirdClientFindsTheRoomFull) {
  GameHarness game(Options(3));
  AcceptedTermsBefore(game);
  GameClient& a = game.client(0);
  GameClient& b = game.client(1);
  GameClient& c = game.client(2);
  CreateRoomUI* roomA = OpenCreateRoom(game, a);
  a.In([&] { roomA->createRoomNameInputField->SetText("MyRoom"); });
  game.StepSeconds(0.5);
  Picture(game, a, "create_room.png");
  Press(a, roomA->createRoomButton.Get());
  EXPECT_EQ(a.In([&] { return roomA->roomName(); }), "myroom");
  ASSERT_TRUE(RunUntil(game, [&] { return a.HasScene("Game") && !a.HasScene("CreateRoom") && !a.HasScene("UserName"); }));

  CreateRoomUI* roomB = OpenCreateRoom(game, b);
  CreateRoom(b, roomB, "  MYROOM ");
  ExpectMet(game, a, b);
  EXPECT_EQ(RunnerOf(a)->Session().name, "myroom");
  EXPECT_EQ(RunnerOf(b)->Session().Property(NetworkSessionManager::custom_game_Key), std::optional<bool>(true));

  CreateRoomUI* roomC = OpenCreateRoom(game, c);
  CreateRoom(c, roomC, "myRoom");
  ASSERT_TRUE(RunUntil(game, [&] { return c.In([&] { return FailurePanel(c)->ShowPanel(); }); }));
  // The match controller closes a session once both seats are taken, so the third client hears
  // that the room is closed.
  EXPECT_EQ(FailureText(c), "GameClosed");
  EXPECT_EQ(c.In([&] { return NetworkSessionManager::Find(c.world())->connectionFailHint->text(); }),
            "That room already has two players.");
  game.StepSeconds(1.0);
  EXPECT_TRUE(c.In([&] { return roomC->IsShowingMenu(); }));
  EXPECT_FALSE(c.HasScene("Game"));
  engine::net::NetworkRunner* fresh = RunnerOf(c);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->state(), engine::net::NetworkRunner::State::Idle);
  EXPECT_EQ(c.In([] { return LoadingScreenBehaviour::Instance->Get()->loadingMessageDisplay->text(); }), "Entering Gameplay");
  Picture(game, c, "connection_failed.png");

  Press(c, c.In([&] { return NetworkSessionManager::Find(c.world())->connectionFailOkayButton.Get(); }));
  ASSERT_TRUE(RunUntil(game, [&] { return c.HasScene("MainMenu") && !c.HasScene("CreateRoom") && !c.HasScene("UserName"); }));
  EXPECT_FALSE(c.In([&] { return FailurePanel(c)->ShowPanel(); }));
  // The other two play on.
  EXPECT_TRUE(RunnerOf(a)->IsRunning() && RunnerOf(b)->IsRunning());
}

// The lobby lists open public rooms with their counts, never private or full ones, refreshes on
// demand, and a row's button joins its room.
TEST_P(Sessions, TheLobbyListsOpenRoomsRefreshesAndJoinsFromTheList) {
  GameHarness game(Options(3));
  AcceptedTermsBefore(game);
  GameClient& a = game.client(0);
  GameClient& b = game.client(1);
  GameClient& c = game.client(2);

  MainMenuUI* menuB = OpenMainMenu(game, b);
  Press(b, menuB->_lobbyButton.Get());
  LobbyUI* lobby = nullptr;
  ASSERT_TRUE(RunUntil(game, [&] {
    lobby = Find<LobbyUI>(b);
    return lobby && b.In([&] { return lobby->IsShowingMenu() && lobby->refreshListButton->IsInteractable(); });
  }));
  EXPECT_TRUE(b.In([&] { return lobby->currentDisplayedEntries().empty() && lobby->emptyListNote->activeSelf(); }));
  game.StepSeconds(1.0);
  Picture(game, b, "lobby_empty.png");

  CreateRoom(a, OpenCreateRoom(game, a), "Picnic");
  CreateRoom(c, OpenCreateRoom(game, c), "Secret Lair", true);
  ASSERT_TRUE(RunUntil(game, [&] { return a.HasScene("Game") && c.HasScene("Game"); }));

  Press(b, lobby->refreshListButton.Get());
  EXPECT_FALSE(b.In([&] { return lobby->refreshListButton->IsInteractable(); }));
  ASSERT_TRUE(RunUntil(game, [&] {
    return b.In([&] { return lobby->refreshListButton->IsInteractable() && lobby->currentDisplayedEntries().size() == 1; });
  }));
  RoomEntryUI* row = lobby->currentDisplayedEntries().front().Get();
  EXPECT_EQ(b.In([&] { return row->roomNameText->text(); }), "picnic");
  EXPECT_EQ(b.In([&] { return row->playerCountText->text(); }), "1/2");
  EXPECT_FALSE(b.In([&] { return row->roomNameText->richText; }));  // another player's text, shown as typed
  game.StepSeconds(1.0);
  Picture(game, b, "lobby.png");

  b.In([&] { row->btn->OnSubmit(); });
  ExpectMet(game, a, b);
  EXPECT_TRUE(RunUntil(game, [&] { return !b.HasScene("Lobby") && !b.HasScene("UserName"); }));
  EXPECT_EQ(RunnerOf(b)->Session().name, "picnic");
  EXPECT_EQ(RunnerOf(b)->Session().Property(NetworkSessionManager::private_access_Key), std::optional<bool>(false));
  EXPECT_EQ(RunnerOf(c)->Session().Property(NetworkSessionManager::private_access_Key), std::optional<bool>(true));
}

// A room name typed on the keyboard: the letters that also navigate (w, a, s, d) go into the field
// being edited and do not move the selection off it.
TEST(CreateRoomTyping, NavigationLettersTypeIntoTheRoomName) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  CreateRoomUI* room = OpenCreateRoom(game, c);
  ASSERT_NE(room, nullptr);
  engine::ui::InputField* field = room->createRoomNameInputField.Get();
  const engine::Vector2 at = c.In([&] {
    const auto corners = static_cast<engine::ui::RectTransform&>(field->transform()).GetWorldCorners();
    return engine::Vector2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  });
  c.PointerAt(at.x, at.y);
  game.Step();
  c.PressButton();
  game.Step();
  c.ReleaseButton();
  game.Step();
  ASSERT_TRUE(c.In([&] { return field->isFocused(); }));
  for (const char letter : std::string("PartyRoom")) {
    const std::string key(1, static_cast<char>(std::tolower(letter)));
    c.PressKey(key);
    c.In([&] { engine::input::WorldInput().QueueText(std::string(1, letter)); });
    game.Step(2);
    c.ReleaseKey(key);
    game.Step();
  }
  EXPECT_EQ(c.In([&] { return field->text(); }), "PartyRoom");
  EXPECT_TRUE(c.In([&] { return field->isFocused(); }));
}

// Escape on room creation and on the lobby goes back to the menu, although their Back sits in the
// header scene above them, outside the selected control's parents.
TEST(FrontEndBack, EscapeOnRoomCreationAndOnTheLobbyOpensTheMainMenu) {
  struct Case {
    const char* screen;
    engine::Ref<orvan::OrvanUIButton> MainMenuUI::*opener;
  };
  for (const Case& road : {Case{"CreateRoom", &MainMenuUI::_createButton}, Case{"Lobby", &MainMenuUI::_lobbyButton}}) {
    SCOPED_TRACE(road.screen);
    GameHarness game(ScreenOptions(1));
    AcceptedTermsBefore(game);
    GameClient& c = game.client(0);
    MainMenuUI* menu = OpenMainMenu(game, c);
    ASSERT_NE(menu, nullptr);
    Press(c, (menu->*road.opener).Get());
    ASSERT_TRUE(RunUntil(game, [&] { return c.HasScene(road.screen) && c.HasScene("UserName") && !c.HasScene("MainMenu"); }));
    game.StepSeconds(1.0);
    game.HoldKey(c, "escape", 2);
    EXPECT_TRUE(RunUntil(game, [&] { return c.HasScene("MainMenu") && !c.HasScene(road.screen) && !c.HasScene("UserName"); }));
  }
}

// A long list of open rooms: the row pool grows past the copies it starts with, and a shorter list
// after it hands the spare rows back.
TEST(Lobby, ListsMoreRoomsThanThePoolStartsWith) {
  GameHarness game(ScreenOptions(1));
  AcceptedTermsBefore(game);
  GameClient& c = game.client(0);
  MainMenuUI* menu = OpenMainMenu(game, c);
  Press(c, menu->_lobbyButton.Get());
  LobbyUI* lobby = nullptr;
  ASSERT_TRUE(RunUntil(game, [&] {
    lobby = Find<LobbyUI>(c);
    return lobby && c.In([&] { return lobby->IsShowingMenu() && lobby->refreshListButton->IsInteractable(); });
  }));
  auto rooms = [](int count) {
    std::vector<engine::net::SessionInfo> sessions(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      sessions[static_cast<size_t>(i)].isValid = true;
      sessions[static_cast<size_t>(i)].name = "room " + std::to_string(i);
      sessions[static_cast<size_t>(i)].playerCount = 1;
      sessions[static_cast<size_t>(i)].maxPlayers = 2;
    }
    return sessions;
  };
  for (int count : {9, 3, 12}) {
    c.In([&] { lobby->RefreshingListComplete(rooms(count)); });
    game.Step();
    EXPECT_EQ(c.In([&] { return lobby->currentDisplayedEntries().size(); }), static_cast<size_t>(count));
    EXPECT_EQ(c.In([&] { return lobby->currentDisplayedEntries().back()->roomNameText->text(); }),
              "room " + std::to_string(count - 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Transports, Sessions,
                         ::testing::Values(GameHarnessOptions::Transport::Simulated, GameHarnessOptions::Transport::Enet,
                                           GameHarnessOptions::Transport::EnetAndWebSocket),
                         [](const auto& info) {
                           using T = GameHarnessOptions::Transport;
                           return info.param == T::Simulated ? "Simulated" : info.param == T::Enet ? "Enet" : "EnetAndWebSocket";
                         });
