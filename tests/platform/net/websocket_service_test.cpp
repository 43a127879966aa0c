// A real zorp-server that also listens for WebSocket connections: peers of both kinds meet in one
// session, and the service's own limits (flooding, oversized messages) hold for WebSocket peers
// as they do for ENet's. Waits are bounded; nothing here measures speed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "platform/engine/clock.h"
#include "platform/net/client/embedded_service.h"
#include "platform/net/client/session_client.h"
#include "platform/net/transport/enet_transport.h"
#include "platform/net/transport/websocket_transport.h"
#include "platform/net/wire/codec.h"
#include "tests/platform/net/raw_websocket.h"
#include "tests/platform/net/server_process.h"

namespace engine::net::testing {
namespace {


void Nap() { std::this_thread::sleep_for(std::chrono::milliseconds(2)); }

class WebSocketService : public ::testing::Test {
 protected:
  ~WebSocketService() override {
    if (pid > 0) StopServerProcess(pid);
  }
  void StartServer(std::vector<std::string> args = {}) {
    for (int tries = 0; tries < 5 && pid <= 0; ++tries) {
      port = FreeUdpPort();
      websocketPort = FreeTcpPort();
      std::vector<std::string> all = {"--websocket-port", std::to_string(websocketPort)};
      all.insert(all.end(), args.begin(), args.end());
      pid = StartServerProcess(port, all);
    }
    ASSERT_GT(pid, 0);
  }
  std::unique_ptr<SessionClient> Client(bool overWebSocket) {
    if (overWebSocket)
      return std::make_unique<SessionClient>(WebSocketTransport::Client(), clock, "127.0.0.1", websocketPort);
    return std::make_unique<SessionClient>(EnetTransport::Client(), clock, "127.0.0.1", port);
  }
  // Pumps every client until `done` or about `seconds` pass.
  void PumpAll(const std::vector<SessionClient*>& clients, std::vector<std::deque<Message>>& inboxes,
               const std::function<bool()>& done, double seconds = 10) {
    inboxes.resize(clients.size());
    for (int i = 0; i < int(seconds * 500) && !done(); ++i) {
      for (size_t c = 0; c < clients.size(); ++c) clients[c]->Poll(inboxes[c]);
      Nap();
    }
  }
  bool Logged(const std::string& fragment) {
    for (const auto& line : ServerLog(pid))
      if (line.find(fragment) != std::string::npos) return true;
    return false;
  }
  SteadyClock clock;
  int pid = 0;
  uint16_t port = 0, websocketPort = 0;
};

template <class T>
int Count(const std::deque<Message>& inbox) {
  int n = 0;
  for (const Message& m : inbox) n += std::holds_alternative<T>(m) ? 1 : 0;
  return n;
}

TEST_F(WebSocketService, PeersOfBothKindsMeetInOneSession) {
  StartServer();
  EXPECT_TRUE(Logged("WebSocket on port " + std::to_string(websocketPort)));
  auto desktop = Client(false);
  auto page = Client(true);
  std::optional<ShutdownReason> desktopAnswer, pageAnswer;
  StartSessionMsg start;
  start.appVersion = "t";
  start.sessionName = "mixed";
  desktop->Start(start, [&](ShutdownReason r) { desktopAnswer = r; });
  std::vector<std::deque<Message>> inboxes;
  PumpAll({desktop.get()}, inboxes, [&] { return desktopAnswer.has_value(); });
  page->Start(start, [&](ShutdownReason r) { pageAnswer = r; });
  PumpAll({desktop.get(), page.get()}, inboxes,
          [&] { return pageAnswer.has_value() && Count<PlayerJoinedMsg>(inboxes[0]) > 0; });
  ASSERT_EQ(desktopAnswer, ShutdownReason::Ok);
  ASSERT_EQ(pageAnswer, ShutdownReason::Ok);
  EXPECT_EQ(Count<PlayerJoinedMsg>(inboxes[0]), 1);  // the desktop hears of the page
  // The authority rules hold over WebSocket as over ENet: the page is no master, so its flags
  // are refused; the desktop's reach the page through the service.
  ASSERT_TRUE(page->Send(Channel::Reliable, SetSessionFlagsMsg{false, false}));
  PumpAll(
      {desktop.get(), page.get()}, inboxes, [] { return false; }, 0.3);
  EXPECT_EQ(Count<SessionFlagsMsg>(inboxes[0]), 0);
  ASSERT_TRUE(desktop->Send(Channel::Reliable, SetSessionFlagsMsg{false, true}));
  PumpAll({desktop.get(), page.get()}, inboxes, [&] { return Count<SessionFlagsMsg>(inboxes[1]) > 0; });
  EXPECT_EQ(Count<SessionFlagsMsg>(inboxes[1]), 1);
  // The page leaves; the desktop stays in the session and hears of it.
  page->Close();
  PumpAll({desktop.get()}, inboxes, [&] { return Count<PlayerLeftMsg>(inboxes[0]) > 0; });
  EXPECT_EQ(Count<PlayerLeftMsg>(inboxes[0]), 1);
  EXPECT_EQ(desktop->phase(), SessionClient::Phase::Running);
}

TEST_F(WebSocketService, FloodingAndOversizedWebSocketPeersAreDroppedAndTheServiceGoesOn) {
  StartServer({"--max-message-bytes", "1024", "--max-messages-per-second", "50"});
  {
    RawWebSocket flooder(websocketPort);
    ASSERT_TRUE(flooder.Upgrade());
    const std::vector<uint8_t> ping = Encode(PingMsg{1, 0.0});
    const std::string body(ping.begin(), ping.end());
    for (int i = 0; i < 400; ++i) flooder.SendPacket(0, body);
    EXPECT_TRUE(flooder.ClosedWithin(5));
  }
  {
    RawWebSocket large(websocketPort);
    ASSERT_TRUE(large.Upgrade());
    JoinLobbyMsg join{"", std::string(2000, 'v')};  // a valid message over this service's bound
    const std::vector<uint8_t> bytes = Encode(join);
    large.SendPacket(0, std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(large.ClosedWithin(5));
  }
  {
    RawWebSocket garbage(websocketPort);
    ASSERT_TRUE(garbage.Upgrade());
    garbage.SendPacket(0, std::string("\xff\xfe\xfd\xfc", 4));  // no message at all
    EXPECT_TRUE(garbage.ClosedWithin(5));
  }
  EXPECT_TRUE(Logged("dropped peer"));
  auto page = Client(true);
  std::optional<ShutdownReason> answer;
  page->JoinLobby(JoinLobbyMsg{"", "t"}, [&](ShutdownReason r) { answer = r; });
  std::vector<std::deque<Message>> inboxes;
  PumpAll({page.get()}, inboxes, [&] { return answer.has_value(); });
  EXPECT_EQ(answer, ShutdownReason::Ok);
}

// The service a copy of the game hosts takes pages too, so a page meets a desktop copy with no
// zorp-server at all.
TEST(HostedWebSocketService, APageAndTheHostingDesktopMeetInOneSession) {
  const uint16_t enetPort = FreeUdpPort();
  const uint16_t websocketPort = FreeTcpPort();
  auto hosted = EmbeddedService::StartIfAbsent("127.0.0.1", enetPort, {}, websocketPort);
  ASSERT_TRUE(hosted);
  SteadyClock clock;
  SessionClient desktop(EnetTransport::Client(), clock, "127.0.0.1", enetPort);
  SessionClient page(WebSocketTransport::Client(), clock, "127.0.0.1", websocketPort);
  StartSessionMsg start;
  start.appVersion = "t";
  start.sessionName = "hosted";
  std::optional<ShutdownReason> desktopAnswer, pageAnswer;
  desktop.Start(start, [&](ShutdownReason r) { desktopAnswer = r; });
  std::deque<Message> desktopInbox, pageInbox;
  for (int i = 0; i < 5000 && !desktopAnswer; ++i) {
    desktop.Poll(desktopInbox);
    Nap();
  }
  page.Start(start, [&](ShutdownReason r) { pageAnswer = r; });
  for (int i = 0; i < 5000 && !(pageAnswer && Count<PlayerJoinedMsg>(desktopInbox) > 0); ++i) {
    desktop.Poll(desktopInbox);
    page.Poll(pageInbox);
    Nap();
  }
  EXPECT_EQ(desktopAnswer, ShutdownReason::Ok);
  EXPECT_EQ(pageAnswer, ShutdownReason::Ok);
  EXPECT_EQ(Count<PlayerJoinedMsg>(desktopInbox), 1);
}

}  // namespace
}  // namespace engine::net::testing
