#pragma once
// The client end of the session protocol, free of any game object: it connects to the service,
// answers lobby joins and session starts, keeps the session clock in step with the service by
// pings, and notices a lost connection. The runner builds networked objects on top of it.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/clock.h"
#include "platform/net/transport/transport.h"
#include "platform/net/wire/messages.h"

namespace engine::net {

struct ClientTimeouts {
  double connect = 5.0;   // no answer from the service address: ServerUnreachable
  double silence = 5.0;   // nothing heard from the service: ConnectionTimeout
  double pingInterval = 0.5;
};

class SessionClient {
 public:
  enum class Phase { Idle, Connecting, Lobby, Starting, Running, Closed };
  using Answer = std::function<void(ShutdownReason)>;

  SessionClient(std::unique_ptr<Transport> transport, const engine::Clock& clock, std::string host, uint16_t port,
                ClientTimeouts timeouts = {});
  ~SessionClient();

  // Both connect first when needed. The answer comes from a later Poll: Ok, or why it failed. A
  // start answers Ok once the session is joined; its SessionJoined message is then in the inbox.
  void JoinLobby(JoinLobbyMsg request, Answer answer);
  void Start(StartSessionMsg request, Answer answer);
  // Leaves the session (if any) and closes the connection. No answer or close notice follows.
  void Close();

  // Pumps the transport. Session messages (joined, relayed objects, players) are appended to
  // `inbox` in arrival order; lobby lists go to `onSessionList`; a lost connection ends the
  // client and is reported through `onClosed` once.
  void Poll(std::deque<Message>& inbox);
  // Queues a message for the service; false when there is no open connection.
  bool Send(Channel channel, const Message& message);
  // Puts queued messages on the wire now.
  void Flush() {
    if (transport_) transport_->Flush();
  }

  std::function<void(const SessionListMsg&)> onSessionList;
  std::function<void(ShutdownReason)> onClosed;

  Phase phase() const { return phase_; }
  // Seconds since the session began, as the service counts them (estimate).
  double SessionTimeNow() const;
  double roundTrip() const { return roundTrip_; }
  uint64_t bytesSent() const { return bytesSent_; }
  uint64_t bytesReceived() const { return bytesReceived_; }

 private:
  void EnsureConnected();
  void OnConnected();
  void Fail(ShutdownReason reason);
  void Answer_(Answer& answer, ShutdownReason reason);
  void HandleMessage(Message message, std::deque<Message>& inbox);
  // Moves to the service thread a redirect names and sends the start again there.
  void FollowRedirect(const RedirectMsg& redirect);

  std::unique_ptr<Transport> transport_;
  const engine::Clock& clock_;
  std::string host_;
  uint16_t port_;
  ClientTimeouts timeouts_;
  Phase phase_ = Phase::Idle;
  PeerId peer_ = kNoPeer;
  bool connected_ = false;
  double connectStarted_ = 0;
  double lastHeard_ = 0;
  double lastPing_ = -1e9;
  uint32_t pingSequence_ = 0;
  double roundTrip_ = 0;
  double bestSample_ = 1e9;     // smallest round trip seen: its clock sample is the most exact
  std::optional<double> sessionOffset_;  // session time minus local clock
  std::optional<Message> pendingRequest_;  // sent once the connection is up
  std::optional<StartSessionMsg> startRequest_;  // the start under way, for a redirect
  int redirects_ = 0;
  Answer lobbyAnswer_, startAnswer_;
  std::vector<TransportEvent> events_;
  uint64_t bytesSent_ = 0, bytesReceived_ = 0;
};

}  // namespace engine::net
