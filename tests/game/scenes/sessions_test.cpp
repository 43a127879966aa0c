#include <gtest/gtest.h>

#include "game/match/menu/create_room_ui.h"
#include "game/match/menu/lobby_manager.h"
#include "game/match/menu/lobby_ui.h"
#include "game/match/menu/main_menu_ui.h"
#include "game/match/session/network_session_manager.h"
#include "game/match/session/session_player.h"
#include "game/match/spine/loading_screen_behaviour.h"
#include "tests/game/scenes/game_clients.h"
#include "tests/game/scenes/screenshots.h"

using namespace zorp;
using zorp::testing::GameClient;
using zorp::testing::GameClients;

namespace {

MainMenuUI* OpenMainMenu(GameClients& clients, GameClient& c) {
  MainMenuUI* menu = nullptr;
  EXPECT_TRUE(clients.RunUntil([&] {
    menu = c.Find<MainMenuUI>();
    return menu && c.In([&] { return menu->IsShowingMenu() && menu->_quickPlayButton->IsInteractable(); });
  }));
  return menu;
}

engine::net::NetworkRunner* RunnerOf(GameClient& c) {
  return c.In([] { return NetworkSessionManager::Runner->Get(); });
}

std::vector<SessionPlayer*> Players(GameClient& c) {
  return c.In([&] {
    std::vector<SessionPlayer*> out;
    for (SessionPlayer* p : c.world->FindObjectsByType<SessionPlayer>(false))
      if (p->IsSpawned()) out.push_back(p);
    return out;
  });
}

// Both clients stand in the same session with the game scene loaded and one player object each,
// every client seeing both.
void ExpectMet(GameClients& clients, GameClient& a, GameClient& b) {
  ASSERT_TRUE(clients.RunUntil([&] {
    return a.Loaded("Game") && b.Loaded("Game") && Players(a).size() == 2 && Players(b).size() == 2;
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
      for (SessionPlayer* p : Players(*c)) own += p->HasStateAuthority() ? 1 : 0;
      EXPECT_EQ(own, 1);
    });
    EXPECT_FALSE(c->Loaded("MainMenu"));
  }
}

CreateRoomUI* OpenCreateRoom(GameClients& clients, GameClient& c) {
  MainMenuUI* menu = OpenMainMenu(clients, c);
  c.Press(menu->_createButton.Get());
  CreateRoomUI* room = nullptr;
  EXPECT_TRUE(clients.RunUntil([&] {
    room = c.Find<CreateRoomUI>();
    return room && c.Loaded("UserName") && c.In([&] { return room->IsShowingMenu(); });
  }));
  clients.RunFor(0.5);
  return room;
}

void CreateRoom(GameClient& c, CreateRoomUI* room, const std::string& typed, bool privateRoom = false) {
  c.In([&] {
    room->createRoomNameInputField->SetText(typed);
    if (privateRoom) room->accessToggle->Toggle();
  });
  c.Press(room->createRoomButton.Get());
}

orvan::OrvanUIPanel* FailurePanel(GameClient& c) {
  return c.In([&] { return NetworkSessionManager::Find(*c.world)->connectionFailedPanel.Get(); });
}

std::string FailureText(GameClient& c) {
  return c.In([&] { return NetworkSessionManager::Find(*c.world)->connectionFailText->text(); });
}

}  // namespace

// Quick play on both clients brings them into one session; the menu's buttons are disabled as
// soon as one is pressed, so no second road can start.
TEST(Sessions, QuickPlayBringsBothClientsIntoOneSession) {
  GameClients clients;
  GameClient& a = clients.Add();
  GameClient& b = clients.Add();
  MainMenuUI* menuA = OpenMainMenu(clients, a);
  MainMenuUI* menuB = OpenMainMenu(clients, b);
  a.Press(menuA->_quickPlayButton.Get());
  EXPECT_TRUE(a.In([&] { return !menuA->_lobbyButton->IsInteractable() && !menuA->_createButton->IsInteractable(); }));
  a.Press(menuA->_lobbyButton.Get());  // refused: the road has started
  EXPECT_FALSE(a.Loaded("Lobby"));
  clients.RunFor(0.5);
  b.Press(menuB->_quickPlayButton.Get());
  ExpectMet(clients, a, b);
  EXPECT_FALSE(a.Loaded("Lobby"));
  clients.RunFor(2.0);
  screens::Save(a, "game_shell.png");
  // Quick play rooms carry their road in the session properties.
  EXPECT_EQ(RunnerOf(a)->Session().Property(NetworkSessionManager::quick_play_Key), std::optional<bool>(true));
  EXPECT_EQ(RunnerOf(a)->Session().Property(NetworkSessionManager::custom_game_Key), std::optional<bool>(false));
}

// A room typed in any letter case, with stray spaces, is one room; a third client asking for it
// finds it full, sees the reason, gets its menu back, and OK returns it to the main menu.
TEST(Sessions, CreateAndJoinByNameInAnyCaseAndAThirdClientFindsTheRoomFull) {
  GameClients clients;
  GameClient& a = clients.Add();
  GameClient& b = clients.Add();
  GameClient& c = clients.Add();
  CreateRoomUI* roomA = OpenCreateRoom(clients, a);
  CreateRoom(a, roomA, "MyRoom");
  EXPECT_EQ(a.In([&] { return roomA->roomName(); }), "myroom");
  ASSERT_TRUE(clients.RunUntil([&] { return a.Loaded("Game") && !a.Loaded("CreateRoom") && !a.Loaded("UserName"); }));

  CreateRoomUI* roomB = OpenCreateRoom(clients, b);
  CreateRoom(b, roomB, "  MYROOM ");
  ExpectMet(clients, a, b);
  EXPECT_EQ(RunnerOf(a)->Session().name, "myroom");
  EXPECT_EQ(RunnerOf(b)->Session().Property(NetworkSessionManager::custom_game_Key), std::optional<bool>(true));

  CreateRoomUI* roomC = OpenCreateRoom(clients, c);
  CreateRoom(c, roomC, "myRoom");
  ASSERT_TRUE(clients.RunUntil([&] { return c.In([&] { return FailurePanel(c)->ShowPanel(); }); }));
  EXPECT_EQ(FailureText(c), "GameIsFull");
  clients.RunFor(1.0);
  EXPECT_TRUE(c.In([&] { return roomC->IsShowingMenu(); }));
  EXPECT_FALSE(c.Loaded("Game"));
  engine::net::NetworkRunner* fresh = RunnerOf(c);
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->state(), engine::net::NetworkRunner::State::Idle);
  EXPECT_EQ(c.In([] { return LoadingScreenBehaviour::Instance->Get()->loadingMessageDisplay->text(); }), "Entering Gameplay");
  screens::Save(c, "connection_failed.png");

  c.Press(c.In([&] { return NetworkSessionManager::Find(*c.world)->connectionFailOkayButton.Get(); }));
  ASSERT_TRUE(clients.RunUntil([&] { return c.Loaded("MainMenu") && !c.Loaded("CreateRoom") && !c.Loaded("UserName"); }));
  EXPECT_FALSE(c.In([&] { return FailurePanel(c)->ShowPanel(); }));
  // The other two play on.
  EXPECT_TRUE(RunnerOf(a)->IsRunning() && RunnerOf(b)->IsRunning());
}

// The lobby lists open public rooms with their counts, never private or full ones, refreshes on
// demand, and a row's button joins its room.
TEST(Sessions, TheLobbyListsOpenRoomsRefreshesAndJoinsFromTheList) {
  GameClients clients;
  GameClient& a = clients.Add();
  GameClient& b = clients.Add();
  GameClient& c = clients.Add();

  MainMenuUI* menuB = OpenMainMenu(clients, b);
  b.Press(menuB->_lobbyButton.Get());
  LobbyUI* lobby = nullptr;
  ASSERT_TRUE(clients.RunUntil([&] {
    lobby = b.Find<LobbyUI>();
    return lobby && b.In([&] { return lobby->IsShowingMenu() && lobby->refreshListButton->IsInteractable(); });
  }));
  EXPECT_TRUE(b.In([&] { return lobby->currentDisplayedEntries().empty() && lobby->emptyListNote->activeSelf(); }));
  clients.RunFor(1.0);
  screens::Save(b, "lobby_empty.png");

  CreateRoom(a, OpenCreateRoom(clients, a), "Picnic");
  CreateRoom(c, OpenCreateRoom(clients, c), "Secret Lair", true);
  ASSERT_TRUE(clients.RunUntil([&] { return a.Loaded("Game") && c.Loaded("Game"); }));

  b.Press(lobby->refreshListButton.Get());
  EXPECT_FALSE(b.In([&] { return lobby->refreshListButton->IsInteractable(); }));
  ASSERT_TRUE(clients.RunUntil([&] {
    return b.In([&] { return lobby->refreshListButton->IsInteractable() && lobby->currentDisplayedEntries().size() == 1; });
  }));
  RoomEntryUI* row = lobby->currentDisplayedEntries().front().Get();
  EXPECT_EQ(b.In([&] { return row->roomNameText->text(); }), "picnic");
  EXPECT_EQ(b.In([&] { return row->playerCountText->text(); }), "1/2");
  clients.RunFor(1.0);
  screens::Save(b, "lobby.png");

  b.In([&] { row->btn->OnSubmit(); });
  ExpectMet(clients, a, b);
  EXPECT_TRUE(clients.RunUntil([&] { return !b.Loaded("Lobby") && !b.Loaded("UserName"); }));
  EXPECT_EQ(RunnerOf(b)->Session().name, "picnic");
  EXPECT_EQ(RunnerOf(b)->Session().Property(NetworkSessionManager::private_access_Key), std::optional<bool>(false));
  EXPECT_EQ(RunnerOf(c)->Session().Property(NetworkSessionManager::private_access_Key), std::optional<bool>(true));
}
