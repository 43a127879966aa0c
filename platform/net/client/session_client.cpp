/*
 * Runs one connection to the session service as a phase machine. JoinLobby and Start send their
 * request at once on an open connection, or park it in pendingRequest_ until OnConnected sends it.
 * Poll drives the rest: it takes transport events, decodes messages for HandleMessage, then checks
 * the time limits and pings. Closed is final; Close reaches it silently, while Fail calls the
 * waiting answers and onClosed.
 */
#include "platform/net/client/session_client.h"

#include "platform/engine/base/log.h"
#include "platform/net/wire/codec.h"

namespace engine::net {
namespace {

constexpr uint32_t kCloseWaitMs = 500;

}  // namespace

SessionClient::SessionClient(std::unique_ptr<Transport> transport, const engine::Clock& clock, std::string host,
                             uint16_t port, ClientTimeouts timeouts)
    : transport_(std::move(transport)), clock_(clock), host_(std::move(host)), port_(port), timeouts_(timeouts) {}

SessionClient::~SessionClient() { Close(); }

// peer_ is set as soon as Connect is called, so a request made during the handshake does not open
// a second connection.
void SessionClient::EnsureConnected() {
  if (peer_ != kNoPeer) return;
  if (!transport_) return Fail(ShutdownReason::Error);
  phase_ = Phase::Connecting;
  connectStarted_ = clock_.Now();
  peer_ = transport_->Connect(host_, port_);
}

void SessionClient::JoinLobby(JoinLobbyMsg request, Answer answer) {
  if (phase_ == Phase::Closed) {
    if (answer) answer(ShutdownReason::Error);
    return;
  }
  lobbyAnswer_ = std::move(answer);
  if (connected_) {
    Send(Channel::Reliable, request);
    phase_ = Phase::Lobby;
    return;
  }
  pendingRequest_ = std::move(request);
  EnsureConnected();
}

void SessionClient::Start(StartSessionMsg request, Answer answer) {
  if (phase_ == Phase::Closed || phase_ == Phase::Starting || phase_ == Phase::Running) {
    if (answer) answer(ShutdownReason::Error);
    return;
  }
  startAnswer_ = std::move(answer);
  // A copy is kept because a redirect has to send the same start again after the request itself
  // has gone out.
  startRequest_ = request;
  redirects_ = 0;
  if (connected_) {
    Send(Channel::Reliable, request);
    phase_ = Phase::Starting;
    return;
  }
  pendingRequest_ = std::move(request);
  EnsureConnected();
}

void SessionClient::Close() {
  if (phase_ == Phase::Closed) return;
  if (connected_ && phase_ == Phase::Running) Send(Channel::Reliable, LeaveSessionMsg{});
  // The leave and the close must reach the service now: the owner may drop the transport right
  // after, and a close that never left looks like a crash there.
  if (peer_ != kNoPeer && transport_) transport_->DisconnectAndWait(peer_, kCloseWaitMs);
  peer_ = kNoPeer;
  connected_ = false;
  phase_ = Phase::Closed;
  lobbyAnswer_ = nullptr;
  startAnswer_ = nullptr;
}

bool SessionClient::Send(Channel channel, const Message& message) {
  if (!connected_ || !transport_) return false;
  const std::vector<uint8_t> bytes = Encode(message);
  if (bytes.empty()) {
    Log::Error("message of type " + std::to_string(int(TypeOf(message))) + " too large to send");
    return false;
  }
  bytesSent_ += bytes.size();
  return transport_->Send(peer_, channel, bytes);
}

// Empties the member before calling, so a request is answered at most once and a callback that
// makes a new request does not have its new answer wiped.
void SessionClient::Answer_(Answer& answer, ShutdownReason reason) {
  Answer a = std::move(answer);
  answer = nullptr;
  if (a) a(reason);
}

// Closed is set before the callbacks run, so a Close or Fail made from inside one returns at once
// and onClosed is not called twice.
void SessionClient::Fail(ShutdownReason reason) {
  if (phase_ == Phase::Closed) return;
  if (peer_ != kNoPeer && transport_) transport_->Disconnect(peer_);
  peer_ = kNoPeer;
  connected_ = false;
  phase_ = Phase::Closed;
  Answer_(lobbyAnswer_, reason);
  Answer_(startAnswer_, reason);
  if (onClosed) onClosed(reason);
}

void SessionClient::OnConnected() {
  connected_ = true;
  lastHeard_ = clock_.Now();
  if (!pendingRequest_) return;
  Message request = std::move(*pendingRequest_);
  pendingRequest_.reset();
  phase_ = std::holds_alternative<StartSessionMsg>(request) ? Phase::Starting : Phase::Lobby;
  Send(Channel::Reliable, request);
}

void SessionClient::FollowRedirect(const RedirectMsg& redirect) {
  // A session placed by name is found on its thread at once; more hops mean a confused service.
  constexpr int kMaxRedirects = 2;
  if (++redirects_ > kMaxRedirects || !startRequest_) return Fail(ShutdownReason::Error);
  if (transport_) transport_->Disconnect(peer_);
  // EnsureConnected does nothing while peer_ is set. startAnswer_ is left alone, so the caller
  // hears only the final outcome of the start.
  peer_ = kNoPeer;
  connected_ = false;
  port_ = redirect.port;
  startRequest_->sessionName = redirect.sessionName;
  pendingRequest_ = *startRequest_;
  EnsureConnected();
}

double SessionClient::SessionTimeNow() const { return sessionOffset_ ? clock_.Now() + *sessionOffset_ : 0.0; }

void SessionClient::Poll(std::deque<Message>& inbox) {
  if (phase_ == Phase::Closed || !transport_) return;
  events_.clear();
  transport_->Poll(events_);
  for (auto& event : events_) {
    if (phase_ == Phase::Closed) break;
    // A redirect changes peer_ in the middle of a batch; events left over from the old connection
    // are dropped here.
    if (event.peer != peer_) continue;
    switch (event.kind) {
      case TransportEvent::Kind::Connected: OnConnected(); break;
      case TransportEvent::Kind::Disconnected:
        Fail(event.cause == DisconnectCause::Unreachable ? ShutdownReason::ServerUnreachable
             : event.cause == DisconnectCause::Timeout   ? ShutdownReason::ConnectionTimeout
                                                         : ShutdownReason::Disconnected);
        break;
      case TransportEvent::Kind::Received: {
        bytesReceived_ += event.data.size();
        lastHeard_ = clock_.Now();
        DecodeResult result = Decode(event.data);
        if (!result.message) {
          Log::Error(std::string("bad message from the session service: ") + DecodeErrorName(result.error));
          Fail(result.error == DecodeError::WrongVersion ? ShutdownReason::IncompatibleVersion : ShutdownReason::Error);
          break;
        }
        HandleMessage(std::move(*result.message), inbox);
        break;
      }
    }
  }
  if (phase_ == Phase::Closed) return;
  const double now = clock_.Now();
  if (!connected_) {
    if (now - connectStarted_ > timeouts_.connect) Fail(ShutdownReason::ServerUnreachable);
    return;
  }
  if (now - lastHeard_ > timeouts_.silence) return Fail(ShutdownReason::ConnectionTimeout);
  // lastPing_ starts far in the past, so the first ping leaves on the first poll after connecting.
  // By default ten intervals fit into the silence limit, so a few lost pings do not end the
  // connection.
  if (now - lastPing_ >= timeouts_.pingInterval) {
    lastPing_ = now;
    Send(Channel::Unreliable, PingMsg{++pingSequence_, now});
  }
}

void SessionClient::HandleMessage(Message message, std::deque<Message>& inbox) {
  const double now = clock_.Now();
  if (auto* pong = std::get_if<PongMsg>(&message)) {
    const double rtt = now - pong->clientTime;
    if (rtt < 0) return;
    // Zero means no sample yet. Later samples are smoothed: 0.100 followed by 0.200 gives 0.120.
    roundTrip_ = roundTrip_ == 0 ? rtt : roundTrip_ * 0.8 + rtt * 0.2;
    if (phase_ == Phase::Running && pong->sessionTime > 0) {
      // Prefer samples that travelled fastest; let the best one age so a route change is followed.
      bestSample_ += 0.01;
      // With a best of 0.050 s, a steady 0.095 s is turned down four times and accepted on the
      // fifth pong, when the bar has risen to 0.100.
      if (rtt <= bestSample_) {
        bestSample_ = rtt;
        // Half the round trip stands for the way back. A ping sent at 10.0 and answered at 10.1
        // with session time 50.0 gives 50.0 + 0.05 - 10.1 = 39.95, so the session clock reads
        // 50.05 now.
        sessionOffset_ = pong->sessionTime + rtt / 2 - now;
      }
    }
    return;
  }
  if (auto* list = std::get_if<SessionListMsg>(&message)) {
    // The first list after a lobby join doubles as its Ok; for later lists the answer is already
    // empty.
    if (phase_ == Phase::Lobby) Answer_(lobbyAnswer_, ShutdownReason::Ok);
    if (onSessionList) onSessionList(*list);
    return;
  }
  if (auto* refused = std::get_if<RefusedMsg>(&message)) {
    // A refused lobby join keeps the connection, so a start can still follow; any other refusal
    // ends the client.
    if (phase_ == Phase::Lobby && lobbyAnswer_) {
      Answer_(lobbyAnswer_, refused->reason);
      return;
    }
    Fail(refused->reason);
    return;
  }
  if (auto* redirect = std::get_if<RedirectMsg>(&message)) {
    if (phase_ != Phase::Starting) return Fail(ShutdownReason::Error);
    return FollowRedirect(*redirect);
  }
  if (auto* joined = std::get_if<SessionJoinedMsg>(&message)) {
    if (phase_ != Phase::Starting) return Fail(ShutdownReason::Error);
    phase_ = Phase::Running;
    sessionOffset_ = joined->sessionTime + roundTrip_ / 2 - now;
    bestSample_ = roundTrip_ > 0 ? roundTrip_ : 1e9;
    // Queued before the answer, so the callback finds it in the inbox. joined points into message
    // and must not be read after this move.
    inbox.push_back(std::move(message));
    Answer_(startAnswer_, ShutdownReason::Ok);
    return;
  }
  // Session messages that arrive while no session is running are dropped.
  if (phase_ == Phase::Running) inbox.push_back(std::move(message));
}

}  // namespace engine::net
