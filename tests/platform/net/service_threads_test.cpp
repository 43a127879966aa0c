// Several service threads sharing one directory: their sessions are listed together, a start is
// sent to the thread that holds (or will hold) its session, and every session stays on one thread.
// In process over the simulated network (one fake clock, stepped in turn), then through a real
// zorp-server with two threads over ENet on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <thread>

#include "platform/engine/base/log.h"
#include "platform/net/client/session_client.h"
#include "platform/net/service/session_directory.h"
#include "platform/net/service/session_service.h"
#include "platform/net/transport/enet_transport.h"
#include "tests/platform/net/raw_peer.h"
#include "tests/platform/net/server_process.h"

namespace engine::net {
namespace {

// The first name of the form "<prefix><n>" that the directory places on `thread`.
std::string NameOn(const SessionDirectory& directory, size_t thread, const std::string& prefix) {
  for (int n = 0;; ++n)
    if (directory.HomeOf(prefix + std::to_string(n)) == thread) return prefix + std::to_string(n);
}

StartSessionMsg StartOf(std::string name) {
  StartSessionMsg m;
  m.sessionName = std::move(name);
  m.appVersion = "1";
  return m;
}

class ServiceThreads : public ::testing::Test {
 protected:
  FakeClock clock;
  SimNetwork network{clock, 11};
  SessionDirectory directory{{1, 2}};
  std::unique_ptr<SimTransport> endpoint1 = network.CreateEndpoint("service:1");
  std::unique_ptr<SimTransport> endpoint2 = network.CreateEndpoint("service:2");
  SessionService thread0{*endpoint1, clock, {}, 0x5eed, {&directory, 0}};
  SessionService thread1{*endpoint2, clock, {}, 0x5eed, {&directory, 1}};

  void Run(int frames = 3) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(1.0 / 60.0);
      thread0.Step();
      thread1.Step();
    }
  }
};

TEST_F(ServiceThreads, SessionsOnDifferentThreadsAreListedTogetherInCreationOrder) {
  const std::string on0 = NameOn(directory, 0, "room"), on1 = NameOn(directory, 1, "room");
  RawPeer host1(network, 2), host0(network, 1), lobby(network, 1);
  Run();
  host1.Send(StartOf(on1));
  Run();
  host0.Send(StartOf(on0));
  Run();
  ASSERT_EQ(host1.All<SessionJoinedMsg>().size(), 1u);
  ASSERT_EQ(host0.All<SessionJoinedMsg>().size(), 1u);
  EXPECT_EQ(thread0.sessionCount(), 1u);
  EXPECT_EQ(thread1.sessionCount(), 1u);
  lobby.Send(JoinLobbyMsg{"", "1"});
  Run();
  auto lists = lobby.All<SessionListMsg>();
  ASSERT_FALSE(lists.empty());
  ASSERT_EQ(lists.back().sessions.size(), 2u);
  EXPECT_EQ(lists.back().sessions[0].name, on1);  // created first, on the other thread
  EXPECT_EQ(lists.back().sessions[1].name, on0);
  // A change on the other thread reaches this thread's lobby.
  host1.Send(LeaveSessionMsg{});
  Run(20);  // lists are rebuilt a few times a second at most
  lists = lobby.All<SessionListMsg>();
  ASSERT_EQ(lists.back().sessions.size(), 1u);
  EXPECT_EQ(lists.back().sessions[0].name, on0);
}

TEST_F(ServiceThreads, AStartGoesToTheThreadOfItsSession) {
  const std::string on1 = NameOn(directory, 1, "room");
  RawPeer wrongDoor(network, 1), host(network, 2), matchmaker(network, 1), joinOnly(network, 1);
  Run();
  // A named start at the wrong thread is sent on, whether the session exists yet or not.
  wrongDoor.Send(StartOf(on1));
  Run();
  ASSERT_EQ(wrongDoor.All<RedirectMsg>().size(), 1u);
  EXPECT_EQ(wrongDoor.All<RedirectMsg>()[0], (RedirectMsg{2, on1}));
  EXPECT_TRUE(wrongDoor.All<SessionJoinedMsg>().empty());
  EXPECT_EQ(thread0.sessionCount(), 0u);
  host.Send(StartOf(on1));
  Run();
  ASSERT_EQ(host.All<SessionJoinedMsg>().size(), 1u);
  // Matchmaking finds the open session on the other thread.
  matchmaker.Send(StartOf(""));
  Run();
  ASSERT_EQ(matchmaker.All<RedirectMsg>().size(), 1u);
  EXPECT_EQ(matchmaker.All<RedirectMsg>()[0], (RedirectMsg{2, on1}));
  // A join-only start for a session that exists nowhere is refused where it arrives.
  StartSessionMsg missing = StartOf(NameOn(directory, 0, "nowhere"));
  missing.joinOnly = true;
  joinOnly.Send(missing);
  Run();
  ASSERT_EQ(joinOnly.All<RefusedMsg>().size(), 1u);
  EXPECT_EQ(joinOnly.All<RefusedMsg>()[0].reason, ShutdownReason::GameNotFound);
}

TEST_F(ServiceThreads, AMatchmadeSessionIsCreatedOnTheThreadItsNameBelongsTo) {
  // With nothing open, a start gets a new name; its session lives where that name hashes to.
  for (int i = 0; i < 8; ++i) {
    RawPeer peer(network, 1);
    Run();
    peer.Send(StartOf(""));
    Run();
    auto redirects = peer.All<RedirectMsg>();
    auto joined = peer.All<SessionJoinedMsg>();
    ASSERT_EQ(redirects.size() + joined.size(), 1u);
    if (!joined.empty()) {
      EXPECT_EQ(directory.HomeOf(joined[0].session.name), 0u);
    } else {
      EXPECT_EQ(directory.PortOf(directory.HomeOf(redirects[0].sessionName)), redirects[0].port);
    }
    peer.Send(LeaveSessionMsg{});
    Run();
  }
}

// Through a real zorp-server with two service threads.
class ServerThreads : public ::testing::Test {
 protected:
  ~ServerThreads() override {
    if (pid > 0) testing::StopServerProcess(pid);
  }
  void SetUp() override {
    for (int tries = 0; tries < 5 && pid <= 0; ++tries) {
      port = testing::FreeUdpPort();
      pid = testing::StartServerProcess(port, {"--threads", "2"});
    }
    ASSERT_GT(pid, 0);
  }
  struct Player {
    Player(const Clock& clock, uint16_t port) : client(EnetTransport::Client(), clock, "127.0.0.1", port) {}
    SessionClient client;
    std::deque<Message> inbox;
    std::optional<ShutdownReason> answer;
  };
  std::unique_ptr<Player> Start(StartSessionMsg request) {
    auto p = std::make_unique<Player>(clock, port);
    Player* raw = p.get();
    request.sceneIndex = 0;
    p->client.Start(std::move(request), [raw](ShutdownReason r) { raw->answer = r; });
    PumpUntil({raw}, [&] { return raw->answer.has_value(); });
    return p;
  }
  // Pumps the players until `done` or ten seconds pass.
  void PumpUntil(const std::vector<Player*>& players, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      for (Player* p : players) {
        p->client.Poll(p->inbox);
        p->client.Flush();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  template <class T>
  static std::vector<T> Taken(Player& p) {
    std::vector<T> found;
    for (auto& m : p.inbox)
      if (auto* t = std::get_if<T>(&m)) found.push_back(*t);
    return found;
  }
  SteadyClock clock;
  int pid = 0;
  uint16_t port = 0;
};

TEST_F(ServerThreads, PlayersMeetOnTheSessionsThreadAndItsMessagesArriveInOrder) {
  const SessionDirectory directory({port, static_cast<uint16_t>(port + 1)});
  for (size_t thread : {0u, 1u}) {
    const std::string name = NameOn(directory, thread, "meet");
    auto a = Start(StartOf(name));
    auto b = Start(StartOf(name));
    ASSERT_EQ(a->answer, ShutdownReason::Ok) << name;
    ASSERT_EQ(b->answer, ShutdownReason::Ok) << name;
    ASSERT_EQ(Taken<SessionJoinedMsg>(*b).size(), 1u);
    EXPECT_EQ(Taken<SessionJoinedMsg>(*b)[0].localPlayer, 2);  // in a's session, not a namesake
    // a, the master, calls on a scene object: b gets every call, in order.
    const uint32_t calls = 300;
    for (uint32_t i = 0; i < calls; ++i) {
      a->client.Send(Channel::Reliable,
                     RemoteCallMsg{0, kSceneObjectBit | 1, 0, 0, CallTarget::All, kSourceStateAuthority, i, {}});
      if (i % 50 == 0) a->client.Flush();
    }
    PumpUntil({a.get(), b.get()}, [&] { return Taken<RemoteCallMsg>(*b).size() >= calls; });
    const auto got = Taken<RemoteCallMsg>(*b);
    ASSERT_EQ(got.size(), calls);
    for (uint32_t i = 0; i < calls; ++i) ASSERT_EQ(got[i].tick, i);
  }
}

TEST_F(ServerThreads, MatchmakingPairsPlayersWhicheverThreadTheSessionIsOn) {
  for (int round = 0; round < 3; ++round) {
    auto a = Start(StartOf(""));
    auto b = Start(StartOf(""));
    ASSERT_EQ(a->answer, ShutdownReason::Ok);
    ASSERT_EQ(b->answer, ShutdownReason::Ok);
    EXPECT_EQ(Taken<SessionJoinedMsg>(*a)[0].session.name, Taken<SessionJoinedMsg>(*b)[0].session.name);
    EXPECT_EQ(Taken<SessionJoinedMsg>(*b)[0].localPlayer, 2);
    a->client.Close();
    b->client.Close();
  }
}

}  // namespace
}  // namespace engine::net
