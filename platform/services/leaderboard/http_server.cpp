/*
 * Serves HTTP over Asio and Beast: an accepted socket is counted against the caps, then becomes a
 * connection object that loops through waiting, receiving, calling the handler and sending.
 * Pending callbacks hold that object by shared pointer, so it lives while work is outstanding, and
 * its destructor gives its place in the counts back. Accepting, each connection and each periodic
 * task run on strands of their own and share a mutex-guarded registry and an atomic stop flag.
 * Stopping sets the flag first, then posts the closing work to those strands.
 */
#include "platform/services/leaderboard/http_server.h"

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/engine/base/log.h"

namespace engine::leaderboard {
namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using ErrorCode = beast::error_code;

constexpr size_t kHeaderBytes = 8192;
constexpr size_t kIdleReadBytes = 512;
// After a refusal, what the client still sends is read and dropped for a moment, so it sees the
// answer instead of a reset.
constexpr auto kDrainTime = std::chrono::milliseconds(500);
// 4 MiB, four times the largest body cap the configuration accepts (1 MiB).
constexpr size_t kDrainBytes = 1 << 22;
constexpr auto kStopPoll = std::chrono::milliseconds(10);

// The timers want whole clock ticks, and a floating-point duration does not convert to them
// implicitly; 1.5 becomes 1500 ms.
std::chrono::steady_clock::duration Seconds(double s) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decoding ("+" is a space in a query); none when an escape is malformed.
std::optional<std::string> Decode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '%') {
      // Two characters must follow the '%': "%4" has size 2, so 0 + 2 >= 2 refuses it, while "%2F"
      // passes and gives 2 * 16 + 15 = 47, a '/'.
      if (i + 2 >= text.size()) return std::nullopt;
      const int hi = HexDigit(text[i + 1]);
      const int lo = HexDigit(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
  }
  return out;
}

// The path and query of a request target; false when either is malformed.
bool ParseTarget(std::string_view target, ServiceRequest& request) {
  // The target is split while still encoded and the pieces decoded afterwards, so an escaped "%3F"
  // stays in the path and an escaped "%26" stays inside its key or value. "/s?limit=5&limit=9&x"
  // gives path "/s", limit "5" and x with an empty value.
  const size_t question = target.find('?');
  const auto path = Decode(target.substr(0, question), false);
  if (!path || path->empty() || path->front() != '/') return false;
  request.path = *path;
  if (question == std::string_view::npos) return true;
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    const auto key = Decode(pair.substr(0, eq), true);
    const auto value = Decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), true);
    if (!key || !value) return false;
    request.query.emplace(*key, *value);  // the first of repeated keys holds
  }
  return true;
}

}  // namespace

class Session;

// Everything the server's threads share. Callbacks capture it by plain pointer or reference, so it
// must outlive the context's run.
struct HttpServer::State {
  State(const HttpLimits& l, size_t body, Handler h)
      : limits(l), maxBodyBytes(body), handler(std::move(h)), acceptor(net::make_strand(io)), stopTimer(io) {}

  void Accept();
  void StopNow();
  void WatchStop(std::chrono::steady_clock::time_point deadline);
  // Counts a new connection from `peer`; false when a cap refuses it.
  bool Admit(const std::string& peer);
  void Register(const std::shared_ptr<Session>& session);
  void Unregister(Session* session, const std::string& peer);

  // A task on a timer, re-armed after each run until the server stops; the timer lives on a
  // strand of its own, so the stop's cancel never races a re-arm.
  struct Periodic {
    Periodic(State& s, double every, std::function<void()> t)
        : state(s), timer(net::make_strand(s.io)), seconds(every), task(std::move(t)) {}
    // Re-arming comes after the task, so the interval counts from the end of one run to the start
    // of the next, and a slow task never overlaps itself. A stop during the task is caught by the
    // cancel, which waits on the strand until the new wait is set.
    void Arm() {
      timer.expires_after(Seconds(seconds));
      timer.async_wait([this](ErrorCode ec) {
        if (ec || state.stopping) return;
        task();
        Arm();
      });
    }
    State& state;
    net::steady_timer timer;
    double seconds;
    std::function<void()> task;
  };

  // The limits and the handler are const, so every thread reads them without the lock.
  const HttpLimits limits;
  const size_t maxBodyBytes;
  const Handler handler;
  std::atomic<bool> stopping{false};
  // Declared before the context: sessions it still holds unregister as it is destroyed.
  std::mutex mutex;
  // Weak, so the registry never keeps a connection alive; an entry goes when the connection's
  // destructor unregisters it.
  std::unordered_map<Session*, std::weak_ptr<Session>> sessions;
  std::unordered_map<std::string, size_t> perAddress;
  size_t connections = 0;

  net::io_context io;
  tcp::acceptor acceptor;
  net::steady_timer stopTimer;
  // Filled before Run() and walked by StopNow() without a lock. The elements are held by pointer
  // because their callbacks capture their address, which a growing vector would otherwise change.
  std::vector<std::unique_ptr<Periodic>> timers;
};

// One connection: it waits for a request, reads it within the deadline, answers, and waits again.
// Every step runs on the connection's strand.
class Session : public std::enable_shared_from_this<Session> {
 public:
  Session(HttpServer::State& state, tcp::socket socket, std::string peer)
      : state_(state), stream_(std::move(socket)), peer_(std::move(peer)) {}
  // Runs when the last callback holding the connection is gone, which can be later than Close().
  ~Session() { state_.Unregister(this, peer_); }

  // Kept out of the constructor because shared_from_this() works only once a shared pointer owns
  // the object. A failure to set the option is ignored, since it costs only latency.
  void Start() {
    ErrorCode ignored;
    stream_.socket().set_option(tcp::no_delay(true), ignored);
    WaitForRequest();
  }

  // On the strand, when the server stops: a request being answered finishes; anything else ends.
  void Shutdown() {
    // The handler runs inside Answer() on this strand, so this call cannot come in the middle of
    // it: by the time it runs, Send() has set the phase to Answering. Once the answer is written,
    // WaitForRequest() or Drain() sees the stop flag and closes.
    if (phase_ != Phase::Answering) Close();
  }

  net::any_io_executor executor() { return stream_.get_executor(); }

 private:
  enum class Phase { Waiting, Receiving, Answering, Draining, Closed };

  void WaitForRequest() {
    if (state_.stopping) return Close();
    phase_ = Phase::Waiting;
    if (buffer_.size() > 0) return ReadHeader();  // the next request came with the last one
    buffer_.shrink_to_fit();                      // an idle connection keeps no buffer
    stream_.expires_after(Seconds(state_.limits.idleSeconds));
    // Reading raw bytes first separates the two deadlines: the idle time ends with the first byte,
    // and the request time starts there. The committed bytes are parsed by ReadHeader() before
    // more are read from the socket.
    stream_.async_read_some(buffer_.prepare(kIdleReadBytes), [self = shared_from_this()](ErrorCode ec, size_t n) {
      if (ec) return self->Close();
      self->buffer_.commit(n);
      self->ReadHeader();
    });
  }

  void ReadHeader() {
    phase_ = Phase::Receiving;
    // One deadline from the request's first byte to its last, however the bytes trickle in.
    stream_.expires_after(Seconds(state_.limits.requestSeconds));
    // A Beast parser handles one message only, so each request on a kept connection gets a new
    // one.
    parser_.emplace();
    parser_->header_limit(kHeaderBytes);
    parser_->body_limit(state_.maxBodyBytes);
    http::async_read_header(stream_, buffer_, *parser_,
                            [self = shared_from_this()](ErrorCode ec, size_t) { self->OnHeader(ec); });
  }

  void OnHeader(ErrorCode ec) {
    if (ec) return OnReadError(ec);
    const auto declared = parser_->content_length();
    // Checked before the 100-continue below, so a waiting client is refused before it sends the
    // body. A chunked body declares no length; the parser's body limit catches that one during
    // ReadBody() and also ends in a 413.
    if (declared && *declared > state_.maxBodyBytes) return RefuseTooLarge();
    if (parser_->is_done()) return Answer();
    if (beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
      // The client waits for this before it sends the body.
      static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
      // The text is static because the write reads it after this function has returned.
      return net::async_write(stream_, net::buffer(kContinue.data(), kContinue.size()),
                              [self = shared_from_this()](ErrorCode ec, size_t) {
                                if (ec) return self->Close();
                                self->ReadBody();
                              });
    }
    ReadBody();
  }

  void ReadBody() {
    http::async_read(stream_, buffer_, *parser_, [self = shared_from_this()](ErrorCode ec, size_t) {
      if (ec) return self->OnReadError(ec);
      self->Answer();
    });
  }

  void OnReadError(ErrorCode ec) {
    if (ec == http::error::body_limit) return RefuseTooLarge();
    if (ec == http::error::header_limit)
      return Refuse(ErrorResponse(431, "payload_too_large", "the request headers are too large"));
    // Timed out, gone, or reset: nobody to answer.
    const ErrorCode httpError = http::error::bad_method;
    // Only errors of Beast's HTTP category come from parsing; time-outs and socket errors belong
    // to others and just close. A client that closes between or within messages also reports in
    // the HTTP category, so those two codes are named separately.
    if (ec.category() != httpError.category() || ec == http::error::end_of_stream ||
        ec == http::error::partial_message || state_.stopping)
      return Close();
    Refuse(ErrorResponse(400, "bad_request", "malformed request"));
  }

  void RefuseTooLarge() {
    Refuse(ErrorResponse(413, "payload_too_large",
                         "the body may be at most " + std::to_string(state_.maxBodyBytes) + " bytes"));
  }

  // The connection is not kept, because the unread rest of a refused request would be taken for
  // the start of the next one. With no version passed, the answer goes out as HTTP/1.1.
  void Refuse(const ServiceResponse& answer) { Send(answer, false, false, {}); }

  // Copies what it needs from the parsed message, gets the answer from the handler on this thread,
  // and hands it to Send(). Other connections continue on the remaining threads meanwhile.
  void Answer() {
    auto& req = parser_->get();
    ServiceRequest request;
    request.method = std::string(req.method_string());
    request.authorization = std::string(req[http::field::authorization]);
    request.peer = peer_;
    const bool head = req.method() == http::verb::head;
    const bool keepAlive = req.keep_alive();
    const std::string origin(req[http::field::origin]);
    const auto& allowed = state_.limits.allowedOrigins;
    // An exact text match: a different port, letter case or trailing slash makes another origin.
    // Without a match the request is still handled, but the answer carries none of the
    // cross-origin headers.
    const bool crossOriginAllowed =
        !origin.empty() && std::find(allowed.begin(), allowed.end(), origin) != allowed.end();
    ServiceResponse answer;
    if (!ParseTarget(std::string_view(req.target().data(), req.target().size()), request)) {
      answer = ErrorResponse(400, "bad_request", "malformed address");
    } else if (crossOriginAllowed && req.method() == http::verb::options) {
      // A browser's preflight from an allowed origin is answered here and never reaches the
      // handler; the browser may remember it for 600 seconds.
      answer.status = 204;
      answer.headers = {{"Access-Control-Allow-Methods", "GET, HEAD, POST"},
                        {"Access-Control-Allow-Headers", "Authorization, Content-Type"},
                        {"Access-Control-Max-Age", "600"}};
    } else {
      request.body = std::move(req.body());
      try {
        answer = state_.handler(request);
      } catch (const std::exception& e) {
        Log::Error(std::string("leaderboard: ") + e.what());
        answer = ErrorResponse(500, "internal", "the service could not answer");
      }
    }
    if (crossOriginAllowed) {
      answer.headers.emplace_back("Access-Control-Allow-Origin", origin);
      answer.headers.emplace_back("Access-Control-Expose-Headers", "Retry-After");
      answer.headers.emplace_back("Vary", "Origin");
    }
    const unsigned version = req.version();
    // Frees the request before the answer is written. From here `req` refers to nothing, which is
    // why the version was copied just above.
    parser_.reset();
    Send(answer, keepAlive, head, version);
  }

  void Send(const ServiceResponse& answer, bool keepAlive, bool head, std::optional<unsigned> version) {
    phase_ = Phase::Answering;
    // Decided once and captured by the callback, so what the client is told in the Connection
    // header matches what happens after the write.
    const bool keep = keepAlive && !state_.stopping;
    response_ = {};
    response_.version(version.value_or(11));
    response_.result(static_cast<unsigned>(answer.status));
    if (!answer.body.empty()) response_.set(http::field::content_type, "application/json");
    for (const auto& [name, value] : answer.headers) response_.set(name, value);
    response_.keep_alive(keep);
    // A HEAD answer names the length the body would have had but sends none of it.
    if (head) {
      response_.content_length(answer.body.size());
    } else {
      response_.body() = answer.body;
      response_.prepare_payload();
    }
    stream_.expires_after(Seconds(state_.limits.requestSeconds));
    // The write refers to response_ until it completes, so the response is a member, not a local;
    // clearing it afterwards frees the body while the connection idles.
    http::async_write(stream_, response_, [self = shared_from_this(), keep](ErrorCode ec, size_t) {
      if (ec) return self->Close();
      self->response_ = {};
      if (keep) return self->WaitForRequest();
      self->Drain();
    });
  }

  // Half-closes, then drops what the client still sends until it closes or time is up.
  void Drain() {
    if (state_.stopping) return Close();
    phase_ = Phase::Draining;
    ErrorCode ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    buffer_.clear();
    buffer_.shrink_to_fit();
    // Set once for the whole drain; ReadAndDrop() does not renew it, so a client that keeps
    // sending cannot stretch the 500 ms.
    stream_.expires_after(kDrainTime);
    ReadAndDrop();
  }

  void ReadAndDrop() {
    // The bytes are never committed, so each read reuses the same space and the buffer does not
    // grow.
    stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](ErrorCode ec, size_t n) {
      self->drained_ += n;
      if (ec || self->drained_ > kDrainBytes) return self->Close();
      self->ReadAndDrop();
    });
  }

  void Close() {
    // Closing makes pending operations complete with an error, and their callbacks call Close()
    // again; this turns the repeats into nothing.
    if (phase_ == Phase::Closed) return;
    phase_ = Phase::Closed;
    ErrorCode ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
    stream_.close();
  }

  HttpServer::State& state_;
  beast::tcp_stream stream_;
  const std::string peer_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  http::response<http::string_body> response_;
  Phase phase_ = Phase::Waiting;
  size_t drained_ = 0;
};

// Checks and counts under one lock, so two connections cannot both take the last place. With a cap
// of 2 per address, the third sees 2 >= 2 and is refused. Each success must be matched by one
// Unregister().
bool HttpServer::State::Admit(const std::string& peer) {
  std::lock_guard lock(mutex);
  size_t& fromPeer = perAddress[peer];
  if (connections >= limits.maxConnections || fromPeer >= limits.maxConnectionsPerAddress) {
    // The lookup above created an entry with count 0; it is removed so that refused addresses
    // leave nothing behind.
    if (fromPeer == 0) perAddress.erase(peer);
    return false;
  }
  ++fromPeer;
  ++connections;
  return true;
}

void HttpServer::State::Register(const std::shared_ptr<Session>& session) {
  std::lock_guard lock(mutex);
  sessions.emplace(session.get(), session);
}

void HttpServer::State::Unregister(Session* session, const std::string& peer) {
  std::lock_guard lock(mutex);
  sessions.erase(session);
  --connections;
  const auto it = perAddress.find(peer);
  if (it != perAddress.end() && --it->second == 0) perAddress.erase(it);
}

void HttpServer::State::Accept() {
  // The new socket gets a strand of its own, while this callback runs on the acceptor's.
  acceptor.async_accept(net::make_strand(io), [this](ErrorCode ec, tcp::socket socket) {
    if (stopping || !acceptor.is_open()) return;
    if (ec) {
      // Out of descriptors or the like: wait a moment instead of spinning on the error.
      auto retry = std::make_shared<net::steady_timer>(io, std::chrono::milliseconds(50));
      // The callback holds the timer so that it survives until it fires, and goes back to the
      // acceptor's strand before touching the acceptor.
      retry->async_wait([this, retry](ErrorCode) { net::post(acceptor.get_executor(), [this] { Accept(); }); });
      return;
    }
    ErrorCode endpointError;
    const tcp::endpoint remote = socket.remote_endpoint(endpointError);
    // The address without its port, so all connections from one host share a count.
    const std::string peer = endpointError ? std::string() : remote.address().to_string();
    if (!endpointError && Admit(peer)) {
      auto session = std::make_shared<Session>(*this, std::move(socket), peer);
      Register(session);
      net::dispatch(session->executor(), [session] { session->Start(); });
    } else {
      ErrorCode ignored;
      socket.close(ignored);  // over a cap: closed before it costs anything
    }
    Accept();
  });
}

void HttpServer::State::StopNow() {
  net::post(acceptor.get_executor(), [this] {
    ErrorCode ignored;
    acceptor.close(ignored);
  });
  for (auto& periodic : timers) net::post(periodic->timer.get_executor(), [p = periodic.get()] { p->timer.cancel(); });
  // Declared outside the locked block: releasing the last reference to a connection runs its
  // destructor, which takes the same mutex and would deadlock. Connections that start after this
  // snapshot see the stop flag themselves and close.
  std::vector<std::shared_ptr<Session>> open;
  {
    std::lock_guard lock(mutex);
    for (auto& [raw, weak] : sessions)
      if (auto s = weak.lock()) open.push_back(std::move(s));
  }
  for (auto& s : open) net::post(s->executor(), [s] { s->Shutdown(); });
  net::post(io, [this] { WatchStop(std::chrono::steady_clock::now() + Seconds(kStopGraceSeconds)); });
}

void HttpServer::State::WatchStop(std::chrono::steady_clock::time_point deadline) {
  bool drained = false;
  {
    std::lock_guard lock(mutex);
    drained = sessions.empty();
  }
  // Stopping the context makes each thread's run() return, even with answers still unsent at the
  // deadline.
  if (drained || std::chrono::steady_clock::now() >= deadline) return io.stop();
  stopTimer.expires_after(kStopPoll);
  stopTimer.async_wait([this, deadline](ErrorCode) { WatchStop(deadline); });
}

HttpServer::HttpServer(std::shared_ptr<State> state) : state_(std::move(state)) {}

HttpServer::~HttpServer() = default;

std::unique_ptr<HttpServer> HttpServer::Listen(const std::string& address, uint16_t port, const HttpLimits& limits,
                                               size_t maxBodyBytes, Handler handler, std::string& error) {
  auto state = std::make_shared<State>(limits, maxBodyBytes, std::move(handler));
  ErrorCode ec;
  // Accepts literal addresses only; a host name such as "localhost" is an error.
  const net::ip::address ip = net::ip::make_address(address, ec);
  if (ec) {
    error = "cannot listen on " + address + ": not an IP address";
    return nullptr;
  }
  const tcp::endpoint endpoint(ip, port);
  tcp::acceptor& acceptor = state->acceptor;
  // Address reuse only (a restart may bind at once); never port sharing, which would let a second
  // service bind beside a running one instead of finding the port taken.
  acceptor.open(endpoint.protocol(), ec);
  // Each step runs only if those before it succeeded, so `ec` still holds the first failure for
  // the message below.
  if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (!ec) return std::unique_ptr<HttpServer>(new HttpServer(std::move(state)));
  error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + ec.message();
  return nullptr;
}

uint16_t HttpServer::port() const {
  ErrorCode ec;
  // Asks the socket itself, so a server told to use port 0 reports the port the system picked.
  const tcp::endpoint local = state_->acceptor.local_endpoint(ec);
  return ec ? 0 : local.port();
}

void HttpServer::Every(double seconds, std::function<void()> task) {
  state_->timers.push_back(std::make_unique<State::Periodic>(*state_, seconds, std::move(task)));
  state_->timers.back()->Arm();
}

void HttpServer::Run(int threads) {
  State& s = *state_;
  // Accepting starts on the acceptor's strand, where a stop also closes it. The pending accept
  // then keeps run() from returning for lack of work.
  net::post(s.acceptor.get_executor(), [&s] {
    if (!s.stopping) s.Accept();
  });
  std::vector<std::thread> extra;
  // Starts at 1 because the calling thread serves too: 4 threads means 3 extra.
  for (int i = 1; i < threads; ++i) extra.emplace_back([&s] { s.io.run(); });
  s.io.run();
  for (auto& t : extra) t.join();
}

void HttpServer::Stop() {
  // Only the first call gets past this, so the closing work is posted once.
  if (state_->stopping.exchange(true)) return;
  state_->StopNow();
}

}  // namespace engine::leaderboard
