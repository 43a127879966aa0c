/*
 * Carries packets over WebSocket connections that one background thread runs, and trades them with
 * the caller's thread. Connect, Send and Disconnect post their work to that thread's io_context,
 * so a connection's own state needs no lock; the mutex guards the inbox and the per-peer records
 * that both threads use. An arriving message passes from Read through Received and Deliver into
 * the inbox, an eventfd wakes the caller, and Poll hands out views of the bytes. A connection that
 * fails or is disconnected ends in Finish, whose call to Forget clears the peer's records. Stop
 * joins the thread before the state it uses is destroyed.
 */
#include "platform/net/transport/websocket_transport.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

// Before Asio: its coroutine support uses std::exchange without including <utility>.
#include <utility>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace engine::net {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr uint8_t kReliableByte = 0;
constexpr uint8_t kUnreliableByte = 1;

using Bytes = std::shared_ptr<std::vector<uint8_t>>;

}  // namespace

struct WebSocketTransport::Impl {
  using Pending = HeldEvent;

  // One connection; lives on the transport's thread only.
  struct Connection : std::enable_shared_from_this<Connection> {
    Connection(Impl& owner, PeerId peerId, tcp::socket socket, std::string from)
        : impl(owner), id(peerId), stream(std::move(socket)), address(std::move(from)) {}

    void Configure() {
      websocket::stream_base::timeout timeout;
      timeout.handshake_timeout = std::chrono::milliseconds(impl.options.handshakeTimeoutMs);
      timeout.idle_timeout = std::chrono::milliseconds(impl.options.idleTimeoutMs);
      timeout.keep_alive_pings = true;
      stream.set_option(timeout);
      // The limit covers the whole WebSocket message, so it includes the channel byte; without it
      // a packet of exactly kMaxMessageBytes would be refused.
      stream.read_message_max(kMaxMessageBytes + kWebSocketChannelBytes);
      stream.binary(true);
      stream.auto_fragment(false);
    }

    void Accept() {
      Configure();
      stream.async_accept([self = shared_from_this()](beast::error_code ec) {
        if (ec) return self->Finish(DisconnectCause::Closed);
        self->Opened();
      });
    }

    void ConnectTo(const tcp::endpoint& endpoint, const std::string& hostHeader) {
      beast::get_lowest_layer(stream).expires_after(std::chrono::milliseconds(impl.options.handshakeTimeoutMs));
      beast::get_lowest_layer(stream).async_connect(
          endpoint, [self = shared_from_this(), hostHeader](beast::error_code ec) {
            if (ec) return self->Finish(DisconnectCause::Unreachable);
            // The stream's own time-outs take over from the connect's.
            beast::get_lowest_layer(self->stream).expires_never();
            self->Configure();
            self->stream.async_handshake(hostHeader, "/", [self](beast::error_code ec2) {
              if (ec2) return self->Finish(DisconnectCause::Unreachable);
              self->Opened();
            });
          });
    }

    void Opened() {
      // CloseLater may have finished this connection while the successful handshake's handler was
      // already waiting to run. Going on would report Connected for a peer that Forget has cleared
      // and put it back in the open set for good.
      if (closing) return StartClose();
      open = true;
      impl.Report(Pending{TransportEvent::Kind::Connected, id, Channel::Reliable, DisconnectCause::Closed, {}}, true);
      Read();
    }

    void Read() {
      // A WebSocket stream allows one read at a time, and both Received and a handler posted by
      // Poll can call this, so the flag turns a second call into a no-op.
      if (reading || finished) return;
      reading = true;
      stream.async_read(buffer, [self = shared_from_this()](beast::error_code ec, size_t) {
        self->reading = false;
        self->Received(ec);
      });
    }

    void Received(beast::error_code ec) {
      if (ec) {
        const bool timedOut = ec == beast::error::timeout;
        return Finish(timedOut ? DisconnectCause::Timeout : DisconnectCause::Closed);
      }
      // A flat_buffer keeps its bytes contiguous, so the whole message can be read through one
      // pointer.
      const auto data = buffer.cdata();
      const auto* bytes = static_cast<const uint8_t*>(data.data());
      const size_t size = data.size();
      // The shortest message taken is two bytes, the channel and one byte of packet. For example
      // 1, 7, 9 is an unreliable packet holding 7 and 9, while a lone 1 is refused.
      if (!stream.got_binary() || size < kWebSocketChannelBytes + 1 ||
          (bytes[0] != kReliableByte && bytes[0] != kUnreliableByte)) {
        return Fail(websocket::close_code::protocol_error);
      }
      Pending event;
      event.peer = id;
      event.channel = bytes[0] == kReliableByte ? Channel::Reliable : Channel::Unreliable;
      event.bytes.assign(bytes + kWebSocketChannelBytes, bytes + size);
      // The bytes are copied into the event before this releases them. The next read appends to
      // the buffer, so a message left here would be taken again as the start of the next one.
      buffer.consume(size);
      const size_t waiting = impl.Deliver(std::move(event));
      // Past the bound the connection rests until Poll has handed its packets over.
      if (waiting < impl.options.maxWaitingBytes) Read();
    }

    // Send has already counted the packet in `queued`, so each path that gives it up here takes
    // that count back, either through Unqueue or through Finish, which erases the peer's whole
    // entry.
    void Enqueue(Bytes packet, bool reliable) {
      if (finished || closing) return impl.Unqueue(id, packet->size());
      // With the default limit of 1048576 and 1048000 bytes queued, a packet of 500 bytes still
      // fits and one of 600 does not.
      if (queuedBytes + packet->size() > impl.options.maxQueuedBytes) {
        impl.Unqueue(id, packet->size());
        if (!reliable) return;  // the receiver is behind: an unreliable packet may go
        // Skipping a reliable packet would leave a gap in a channel that promises none, so the
        // connection ends instead.
        return Finish(DisconnectCause::Timeout);
      }
      queuedBytes += packet->size();
      queue.push_back(std::move(packet));
      Write();
    }

    void Write() {
      // Only one write may be under way on the stream. Packets that arrive meanwhile stay in the
      // queue, and the completion handler calls back here to send the next.
      if (writing || queue.empty() || finished) return;
      writing = true;
      // asio::buffer only points at the bytes, so the packet stays at the front of the queue until
      // the handler runs and pops it.
      stream.async_write(asio::buffer(*queue.front()), [self = shared_from_this()](beast::error_code ec, size_t) {
        self->writing = false;
        if (ec) return self->Finish(DisconnectCause::Closed);
        self->queuedBytes -= self->queue.front()->size();
        self->impl.Unqueue(self->id, self->queue.front()->size());
        self->queue.pop_front();
        // CloseLater leaves the close to this handler when packets were still queued, so the last
        // one written starts the closing handshake.
        if (self->queue.empty() && self->closing) return self->StartClose();
        self->Write();
      });
    }

    // This side closes: what is queued goes out first, then the closing handshake.
    void CloseLater() {
      closing = true;
      // Before the opening handshake is done there is no WebSocket session to close politely, so
      // the socket is simply closed.
      if (!open) return Finish(DisconnectCause::Closed);
      if (!writing && queue.empty()) StartClose();
    }

    void StartClose() {
      if (finished || closeSent) return;
      closeSent = true;
      stream.async_close(websocket::close_code::normal,
                         [self = shared_from_this()](beast::error_code) { self->Finish(DisconnectCause::Closed); });
    }

    // A broken rule: the peer is told why and dropped.
    void Fail(websocket::close_code code) {
      // The caller hears of the end now rather than after the closing handshake, which waits on
      // the peer. The report also takes the peer out of the open set, so Send refuses it from here
      // on.
      impl.Report(Pending{TransportEvent::Kind::Disconnected, id, Channel::Reliable, DisconnectCause::Closed, {}},
                  open);
      // Forget reports a connection only while this is true, so clearing it keeps the later Finish
      // from giving the caller a second Disconnected.
      open = false;  // already reported
      closeSent = true;
      stream.async_close(code,
                         [self = shared_from_this()](beast::error_code) { self->Finish(DisconnectCause::Closed); });
    }

    // Several handlers can end the same connection, because closing the socket makes its
    // outstanding operations complete with errors that lead back here. The flag lets the first
    // cause win and Forget run once.
    void Finish(DisconnectCause cause) {
      if (finished) return;
      finished = true;
      beast::error_code ignored;
      beast::get_lowest_layer(stream).socket().close(ignored);
      impl.Forget(*this, cause);
    }

    Impl& impl;
    PeerId id;
    websocket::stream<beast::tcp_stream> stream;
    std::string address;
    // Set by Connect alone; it lets Forget report an attempt that failed before opening, while an
    // incoming connection that never opened ends silently.
    bool outgoing = false;
    beast::flat_buffer buffer;
    std::deque<Bytes> queue;
    size_t queuedBytes = 0;
    // `reading` and `writing` admit one operation of each kind, `closing` means this side asked to
    // close, `closeSent` stops a second closing handshake, and `finished` marks the socket closed
    // and the peer forgotten.
    bool open = false, reading = false, writing = false, closing = false, closeSent = false, finished = false;
  };

  Impl(WebSocketOptions opts, size_t peers) : options(opts), maxPeers(peers) {
    wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  }
  ~Impl() {
    if (wakeFd >= 0) ::close(wakeFd);
  }

  void Start() {
    thread = std::thread([this] { io.run(); });
  }

  void Stop() {
    // The acceptor and connections belong to the transport's thread, so they are closed in a
    // handler there. Packets still queued are lost, unlike with Disconnect, which sends them
    // first.
    asio::post(io, [this] {
      beast::error_code ignored;
      if (acceptor) acceptor->close(ignored);
      // Closing at once tells every peer now instead of after a timeout.
      for (auto& [id, connection] : connections) beast::get_lowest_layer(connection->stream).socket().close(ignored);
      io.stop();
    });
    if (thread.joinable()) thread.join();
    // The join above has ended the only other thread that touches this map, so the caller's thread
    // may clear it.
    connections.clear();
  }

  void AcceptNext() {
    acceptor->async_accept([this](beast::error_code ec, tcp::socket socket) {
      // Closing the acceptor in Stop cancels the pending accept with this error and ends the
      // chain. After other errors the next accept is still started, so one failed connection does
      // not end listening.
      if (ec == asio::error::operation_aborted) return;
      if (!ec) Admit(std::move(socket));
      AcceptNext();
    });
  }

  void Admit(tcp::socket socket) {
    beast::error_code ec;
    const tcp::endpoint remote = socket.remote_endpoint(ec);
    if (ec) return;
    std::string address = remote.address().to_string();
    // Connections still in their handshake are in the map too, so they count toward this limit and
    // the one per address.
    const bool full = connections.size() >= maxPeers;
    const bool crowded = options.maxPeersPerAddress > 0 && perAddress[address] >= options.maxPeersPerAddress;
    if (full || crowded) {
      // A refused socket is closed before it gets a peer id, so the caller sees no event for it.
      socket.close(ec);
      return;
    }
    // Turns off Nagle's algorithm, so small packets are not held back to be merged with later
    // ones.
    socket.set_option(tcp::no_delay(true), ec);
    const PeerId id = nextPeer++;
    {
      std::lock_guard lock(mutex);
      live.insert(id);
      addresses[id] = address;
    }
    auto connection = std::make_shared<Connection>(*this, id, std::move(socket), address);
    ++perAddress[address];
    connections[id] = connection;
    connection->Accept();
  }

  // Queues an event for Poll (when `report`, and the peer was not closed by this side).
  void Report(Pending event, bool report) {
    std::lock_guard lock(mutex);
    // The set is updated even when the event is withheld. A peer disconnected during its handshake
    // may therefore still be entered as open, which is why Send checks `dropped` as well.
    if (event.kind == TransportEvent::Kind::Connected) open.insert(event.peer);
    if (event.kind == TransportEvent::Kind::Disconnected) open.erase(event.peer);
    if (!report || dropped.count(event.peer)) return;
    inbox.push_back(std::move(event));
    Wake();
  }

  // Queues a received packet; returns the bytes now waiting for that peer.
  size_t Deliver(Pending event) {
    std::lock_guard lock(mutex);
    // Packets from a peer this side is closing are discarded, and the zero lets Received keep
    // reading.
    if (dropped.count(event.peer)) return 0;
    size_t& waiting = waitingBytes[event.peer];
    waiting += event.bytes.size();
    const size_t now = waiting;
    if (now >= options.maxWaitingBytes) resting.insert(event.peer);
    inbox.push_back(std::move(event));
    Wake();
    return now;
  }

  void Forget(Connection& connection, DisconnectCause cause) {
    // Copied because the erase at the end may release the last reference to the connection.
    const PeerId id = connection.id;
    auto it = perAddress.find(connection.address);
    // Entries are removed at zero, so the map holds no addresses whose connections are all gone.
    // Outgoing connections have an empty address that Admit never counted, so they find no entry.
    if (it != perAddress.end() && --it->second == 0) perAddress.erase(it);
    // An outgoing attempt that never opened is reported too, as the Transport contract says.
    const bool report = connection.open || (connection.outgoing && cause == DisconnectCause::Unreachable);
    // This must come before `dropped` is erased, since Report uses that set to keep quiet about a
    // peer the caller disconnected.
    Report(Pending{TransportEvent::Kind::Disconnected, id, Channel::Reliable, cause, {}}, report);
    {
      std::lock_guard lock(mutex);
      live.erase(id);
      addresses.erase(id);
      queued.erase(id);
      dropped.erase(id);
      waitingBytes.erase(id);
      resting.erase(id);
    }
    connections.erase(id);
  }

  void Unqueue(PeerId id, size_t bytes) {
    std::lock_guard lock(mutex);
    auto it = queued.find(id);
    // The subtraction is capped at what is counted, so the unsigned total cannot wrap.
    if (it != queued.end()) it->second -= std::min(it->second, bytes);
  }

  void Wake() {
    // Each write adds one to the eventfd's counter, which stays readable until Poll reads it;
    // several events thus share one wake-up.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFd, &one, sizeof one);
  }

  asio::io_context io;
  // Held by clients only: io.run() returns when nothing is pending, and a client has nothing
  // pending before its first Connect. A listener's outstanding accept serves the same purpose.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
  std::optional<tcp::acceptor> acceptor;
  WebSocketOptions options;
  size_t maxPeers;
  std::thread thread;
  int wakeFd = -1;
  // Atomic because Admit on the transport's thread and Connect on the caller's both draw from it.
  // It starts at 1 because 0 is kNoPeer.
  std::atomic<PeerId> nextPeer{1};
  // The transport's thread only.
  std::unordered_map<PeerId, std::shared_ptr<Connection>> connections;
  std::unordered_map<std::string, size_t> perAddress;
  // Shared with the caller's thread, under `mutex`.
  mutable std::mutex mutex;
  std::vector<Pending> inbox;
  std::unordered_set<PeerId> live;     // not finished yet
  std::unordered_set<PeerId> open;     // connected: Send takes packets for them
  std::unordered_set<PeerId> dropped;  // closed by this side: nothing more is reported
  std::unordered_map<PeerId, size_t> waitingBytes;
  std::unordered_map<PeerId, size_t> queued;            // handed to Send, not yet taken by the socket
  std::unordered_map<PeerId, std::string> addresses;  // of incoming connections
  std::unordered_set<PeerId> resting;  // reading paused until Poll hands their packets over
  // The caller's thread only.
  std::vector<Pending> delivered;
};

WebSocketTransport::WebSocketTransport(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

WebSocketTransport::~WebSocketTransport() { impl_->Stop(); }

std::unique_ptr<WebSocketTransport> WebSocketTransport::Listen(const std::string& host, uint16_t port, size_t maxPeers,
                                                               WebSocketOptions options) {
  // The failure returns below all come before Start, so no thread is running when the Impl is
  // destroyed on those paths.
  auto impl = std::make_unique<Impl>(options, maxPeers);
  if (impl->wakeFd < 0) return nullptr;
  beast::error_code ec;
  // Parses a numeric address only; a host name is an error here and is not looked up.
  const auto address = asio::ip::make_address(host, ec);
  if (ec) return nullptr;
  tcp::acceptor acceptor(impl->io);
  const tcp::endpoint endpoint(address, port);
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(asio::socket_base::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) return nullptr;
  impl->acceptor.emplace(std::move(acceptor));
  // The first accept is pending before the thread starts, otherwise io.run() would find no work
  // and return.
  impl->AcceptNext();
  impl->Start();
  return std::unique_ptr<WebSocketTransport>(new WebSocketTransport(std::move(impl)));
}

std::unique_ptr<WebSocketTransport> WebSocketTransport::Client(WebSocketOptions options) {
  // The 64 is not a limit on outgoing connections: maxPeers is read only by Admit, which needs an
  // acceptor.
  auto impl = std::make_unique<Impl>(options, 64);
  if (impl->wakeFd < 0) return nullptr;
  impl->work.emplace(impl->io.get_executor());
  impl->Start();
  return std::unique_ptr<WebSocketTransport>(new WebSocketTransport(std::move(impl)));
}

uint16_t WebSocketTransport::port() const {
  beast::error_code ec;
  if (!impl_->acceptor) return 0;
  const auto endpoint = impl_->acceptor->local_endpoint(ec);
  return ec ? 0 : endpoint.port();
}

PeerId WebSocketTransport::Connect(const std::string& host, uint16_t port) {
  Impl& impl = *impl_;
  const PeerId id = impl.nextPeer++;
  {
    std::lock_guard lock(impl.mutex);
    // Recorded before the work is posted, so a Disconnect right after Connect finds the peer live.
    // Its handler is posted later and so runs after the one that creates the connection.
    impl.live.insert(id);
  }
  asio::post(impl.io, [&impl, id, host, port] {
    beast::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    auto connection = std::make_shared<Impl::Connection>(impl, id, tcp::socket(impl.io), std::string());
    connection->outgoing = true;
    impl.connections[id] = connection;
    // The connection is registered and marked outgoing even for a bad address, so Finish reports
    // Unreachable through a later Poll like any other failed attempt.
    if (ec) return connection->Finish(DisconnectCause::Unreachable);
    connection->ConnectTo(tcp::endpoint(address, port), host + ":" + std::to_string(port));
  });
  return id;
}

bool WebSocketTransport::Send(PeerId peer, Channel channel, std::span<const uint8_t> data) {
  Impl& impl = *impl_;
  {
    std::lock_guard lock(impl.mutex);
    if (!impl.open.count(peer) || impl.dropped.count(peer)) return false;
    // Counted under the same lock as the open check. Forget closes the peer to Send before it
    // erases this entry, so no count can appear for a peer already cleaned up. A packet of 10
    // bytes counts as 11, matching the size Unqueue later subtracts.
    impl.queued[peer] += data.size() + kWebSocketChannelBytes;
  }
  auto packet = std::make_shared<std::vector<uint8_t>>();
  packet->reserve(data.size() + kWebSocketChannelBytes);
  packet->push_back(channel == Channel::Reliable ? kReliableByte : kUnreliableByte);
  packet->insert(packet->end(), data.begin(), data.end());
  const bool reliable = channel == Channel::Reliable;
  asio::post(impl.io, [&impl, peer, packet = std::move(packet), reliable]() mutable {
    auto it = impl.connections.find(peer);
    if (it != impl.connections.end()) it->second->Enqueue(std::move(packet), reliable);
  });
  // True means only that the packet was handed over; Enqueue may still drop an unreliable one when
  // the peer is too far behind.
  return true;
}

size_t WebSocketTransport::QueuedBytes(PeerId peer) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->queued.find(peer);
  return it == impl_->queued.end() ? 0 : it->second;
}

std::string WebSocketTransport::RemoteAddress(PeerId peer) const {
  std::lock_guard lock(impl_->mutex);
  auto it = impl_->addresses.find(peer);
  return it == impl_->addresses.end() ? std::string() : it->second;
}

void WebSocketTransport::Disconnect(PeerId peer) {
  Impl& impl = *impl_;
  {
    std::lock_guard lock(impl.mutex);
    // Events already in the inbox are removed too, so the next Poll returns nothing for this peer.
    std::erase_if(impl.inbox, [peer](const Impl::Pending& e) { return e.peer == peer; });
    impl.open.erase(peer);
    // Forget is what erases from `dropped`; a peer that has already finished would stay in that
    // set forever.
    if (!impl.live.count(peer)) return;
    impl.dropped.insert(peer);
  }
  asio::post(impl.io, [&impl, peer] {
    auto it = impl.connections.find(peer);
    if (it != impl.connections.end()) it->second->CloseLater();
  });
}

void WebSocketTransport::Poll(std::vector<TransportEvent>& events) {
  Impl& impl = *impl_;
  uint64_t drained = 0;
  // The counter is reset before the inbox is taken. An event that arrives in between causes at
  // most one empty Poll, while the reverse order could clear the wake-up of an event still
  // waiting. The descriptor does not block, so a Poll with nothing waiting just goes on.
  [[maybe_unused]] const ssize_t n = ::read(impl.wakeFd, &drained, sizeof drained);
  impl.delivered.clear();
  std::vector<PeerId> rested;
  {
    std::lock_guard lock(impl.mutex);
    // The events handed out below point into `delivered`, which is not touched again until the
    // next Poll clears it.
    impl.delivered.swap(impl.inbox);
    for (const auto& e : impl.delivered)
      if (e.kind == TransportEvent::Kind::Received) {
        auto it = impl.waitingBytes.find(e.peer);
        // Looked up rather than indexed, because Forget may have erased the entry while the peer's
        // last packets were still in the inbox.
        if (it != impl.waitingBytes.end()) it->second -= std::min(it->second, e.bytes.size());
      }
    for (PeerId id : impl.resting) rested.push_back(id);
    impl.resting.clear();
  }
  for (const auto& e : impl.delivered) events.push_back(e.View());
  if (!rested.empty()) {
    // Reading resumes on the transport's thread, and each peer is looked up again there because it
    // may have ended by then.
    asio::post(impl.io, [&impl, rested = std::move(rested)] {
      for (PeerId id : rested) {
        auto it = impl.connections.find(id);
        if (it != impl.connections.end()) it->second->Read();
      }
    });
  }
}

void WebSocketTransport::WaitForTraffic(uint32_t milliseconds) {
  // This does not reset the counter, so waiting again without a Poll returns at once while events
  // are queued.
  pollfd wait{impl_->wakeFd, POLLIN, 0};
  ::poll(&wait, 1, static_cast<int>(milliseconds));
}

int WebSocketTransport::WaitHandle() const { return impl_->wakeFd; }

}  // namespace engine::net
