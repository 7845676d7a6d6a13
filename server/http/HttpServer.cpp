/*
 * Serves HTTP/1.1 over a few event loops, each run by one thread that owns its connections, plus a
 * pool for slow handlers and file reads. The first loop also accepts sockets and deals them out in
 * turn. Each connection is a chain of callbacks that parses a request, picks an endpoint, a file
 * or a 404, writes the reply, then starts over or drains and closes. Timeouts are found by a
 * periodic sweep. The loops share the admission counts, the stop flag and the pressure mark. A
 * caller binds first, then runs, and run() returns only after stop() and once no admitted
 * connection is left.
 */
#include "http/HttpServer.h"

#include "common/HexDigit.h"
#include "http/AccessLog.h"
#include "http/Admission.h"

#include <boost/asio/bind_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace velmira {

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Connections carry deadlines but no timers of their own, so one that expires is noticed up to
// about this much late.
constexpr auto kSweepEvery = 200ms;
// After accept() runs out of descriptors, it waits this long before trying again.
constexpr auto kAcceptBackoff = 50ms;
// How long being short of room lasts after the last time it was seen, and the
// deadline an unfinished request gets meanwhile.
constexpr auto kPressure = 1s;
constexpr auto kPressedDeadline = 1s;
// The most one read asks for. It also sizes the scratch buffer and the slack a connection's buffer
// has beyond its head limit.
constexpr size_t kReadChunk = 16 * 1024;
// What a connection closing after a refusal takes in and drops, at most.
constexpr size_t kMaxLinger = 64 * 1024 * 1024;
// Counted from the start of lingering and not renewed by arriving bytes, so a client that keeps
// sending is still cut off.
constexpr auto kLingerTime = 5s;

// Turns a steady-clock time into a plain millisecond count, which fits in an atomic that several
// threads read and write.
int64_t ticks(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Finds the outcome word for the log line, or "-" when the body does not open with "result=". For
// "result=ok&x=1" the '&' is at 9, so 9 - 7 = 2 characters, "ok", are taken; without an '&' the
// rest of the body is. The view points into the body, which must outlive it.
std::string_view resultOf(std::string_view body) {
    if (body.substr(0, 7) != "result=") {
        return "-";
    }
    return body.substr(7, body.find('&') == std::string_view::npos ? std::string_view::npos
                                                                   : body.find('&') - 7);
}

// Request paths come from outside: a line break in one must not start a
// forged log line, and a long one must not flood the log.
std::string printable(std::string_view text) {
    // The limit counts input bytes: a text of 130 comes out as 120 characters and "...", 123 in
    // all. A character of several UTF-8 bytes becomes as many question marks.
    constexpr size_t kMaxLogged = 120;
    std::string out;
    for (unsigned char c : text.substr(0, kMaxLogged)) {
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    return text.size() > kMaxLogged ? out + "..." : out;
}

// Formats the current UTC second once per thread and reuses it until the second changes. The
// pointer is to a thread-local buffer, so the text lasts only until the same thread calls again in
// a later second.
const char* timestamp() {
    thread_local std::time_t shown = -1;
    thread_local char text[32];
    std::time_t now = std::time(nullptr);
    if (now != shown) {
        std::tm tm{};
        gmtime_r(&now, &tm);
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
        shown = now;
    }
    return text;
}

// A status not listed still gets a valid status line, with "Error" as its phrase; add a case here
// when a handler starts using a new one.
const char* reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 304:
        return "Not Modified";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

// Drops the query, then decodes percent escapes: "/a%20b?x=1" becomes "/a b". An escape that is
// cut short or not hexadecimal stays as it was written, and '+' is not turned into a space. The
// result may hold any byte, line breaks and zero included, which is why the log passes it through
// printable().
std::string decodedPath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    std::string out;
    for (size_t i = 0; i < target.size(); ++i) {
        int high = 0;
        int low = 0;
        // The right-hand conditions run only if the earlier ones hold, so both digits are in range
        // before they are looked up. In "%41" at the end of a target of size 3, i + 2 is 2 and
        // still passes.
        if (target[i] == '%' && i + 2 < target.size() && (high = hexDigit(target[i + 1])) >= 0 &&
            (low = hexDigit(target[i + 2])) >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += target[i];
        }
    }
    return out;
}

// The address the proxy itself appended: the last of the list.
std::string lastForwarded(std::string_view list) {
    std::string_view last = list.substr(list.rfind(',') == std::string_view::npos ? 0 : list.rfind(',') + 1);
    while (!last.empty() && (last.front() == ' ' || last.front() == '\t')) {
        last.remove_prefix(1);
    }
    while (!last.empty() && (last.back() == ' ' || last.back() == '\t')) {
        last.remove_suffix(1);
    }
    boost::system::error_code ec;
    // Parsing and printing again gives one spelling per address, so a client is counted under one
    // key. Text that is no address gives an empty string, which holdClient() treats as no
    // forwarded client.
    auto address = asio::ip::make_address(std::string(last), ec);
    return ec ? std::string() : address.to_string();
}

// The connection limit that leaves `reserved` descriptors for the store, the
// log and the listener; the soft limit is raised to the hard one first.
size_t connectionsForDescriptors(size_t reserved) {
    // With a soft limit of 1024 and 100 reserved the result is 924. With 150 and 100 the reserve
    // would take too much, so half, 75, is used. If the limit cannot be read, a fixed 1000 is
    // returned.
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 1000;
    }
    if (limit.rlim_cur < limit.rlim_max) {
        // An unlimited hard limit is no usable number for a connection count, so about a million
        // stands in for it. The limit is read back afterwards because raising it may fail, and the
        // result must follow what is really in force.
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? 1 << 20 : limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    auto soft = static_cast<size_t>(limit.rlim_cur);
    return soft > 2 * reserved ? soft - reserved : soft / 2;
}

// Refuses a connection it will not serve, without waiting on it: what the
// client already sent is dropped (so the close does not reset the reply away),
// and the reply goes out if the socket takes it at once.
void turnAway(tcp::socket& socket) {
    static const char kBusy[] =
        "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    int fd = socket.native_handle();
    char scratch[4096];
    while (recv(fd, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
    }
    // A single attempt that neither blocks nor raises SIGPIPE if the peer is gone. The array's
    // final zero byte is left out of the count.
    [[maybe_unused]] ssize_t sent = send(fd, kBusy, sizeof kBusy - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    boost::system::error_code ignored;
    socket.close(ignored);
}

// Declared ahead because Loop holds pointers to connections, while Connection in turn needs the
// complete Loop and Impl.
class Connection;

// One event loop and its thread's connections.
struct Loop {
    // The hint of 1 tells Asio that a single thread runs this context, which run() keeps to.
    asio::io_context context{1};
    asio::steady_timer sweeper{context};
    // Owned here until closed; touched only on this loop's thread.
    std::unordered_set<std::shared_ptr<Connection>> connections;
    // One buffer can serve the lingering connections of a loop together, since its contents are
    // never looked at.
    char scratch[kReadChunk]; // what lingering connections read and drop
};

} // namespace

// Holds what the connections share and outlives them. Connections on different loops call into it
// from different threads, so what they change is either atomic or reached through members that are
// called from more than one thread.
class HttpServer::Impl {
public:
    Impl(HttpEndpoints endpoints, HttpServerOptions options);

    int bind(const std::string& host, int port);
    bool run();
    void stop();

    struct Answer {
        int status;
        HttpBody body;
    };
    Answer answer(const std::string& path, std::string_view body, const std::string& client) const;
    bool quick(const std::string& path) const { return endpoints_.quick && endpoints_.quick(path); }
    bool known(const std::string& path) const { return endpoints_.has(path); }
    bool servesFiles() const { return static_cast<bool>(endpoints_.files); }
    // Call only when servesFiles() is true, because invoking an empty std::function throws. An
    // empty result means there is no such file and becomes a 404.
    std::optional<HttpFileAnswer> file(const HttpFileRequest& request) const {
        return endpoints_.files(request);
    }
    const std::string& refused() const { return endpoints_.refused; }
    bool stopping() const { return stopping_; }
    bool pressed(Clock::time_point now) const { return ticks(now) < pressedUntil_; }
    // Sets the end of the pressure to one second from now, so repeated sightings prolong it but do
    // not add up.
    void press() { pressedUntil_ = ticks(Clock::now() + kPressure); }
    void closed(const std::string& address, bool counted);
    void logLine(std::string_view line) { log_.add(line); }

    const HttpLimits& limits() const { return options_.limits; }
    Admission& admission() { return admission_; }
    asio::thread_pool& work() { return work_; }

private:
    void accept();
    void accepted(tcp::socket socket, Loop& loop);
    void sweep(Loop& loop);

    HttpEndpoints endpoints_;
    HttpServerOptions options_;
    AccessLog log_;
    Admission admission_;
    // Declared before the acceptor and the backoff timer, which are built on the first loop's
    // context, and before the pool. Members are destroyed in reverse, so those are gone before the
    // contexts they use.
    std::vector<std::unique_ptr<Loop>> loops_;
    tcp::acceptor acceptor_;
    asio::steady_timer backoff_;
    // Touched only by accept(), which runs on the first loop, so it needs no lock.
    size_t nextLoop_ = 0;
    asio::thread_pool work_;
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> pressedUntil_{0};
    // Guards the admission calls and the setting of stopping_ that run() waits on, so that a
    // change cannot slip in between its check and its sleep.
    std::mutex mutex_;
    std::condition_variable changed_;
};

namespace {

// One client connection: reads a request, answers it, then reads the next.
// Every step is a callback on its loop; nothing waits on the client.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    // The buffer's limit is the largest head plus two read chunks, 32768 bytes, so a head of the
    // allowed size fits even when bytes of its body arrive with it. No work starts here, because
    // shared_from_this() needs an owning pointer first.
    Connection(HttpServer::Impl& server, Loop& loop, tcp::socket socket, std::string remote, bool fromProxy)
        : server_(server), loop_(loop), socket_(std::move(socket)), remote_(std::move(remote)),
          fromProxy_(fromProxy), buffer_(server.limits().maxHead + 2 * kReadChunk) {}

    // On the loop's thread, once it owns the connection.
    void start() {
        boost::system::error_code ignored;
        // Without this, a small reply could be held back while the system waits for an
        // acknowledgement of earlier data.
        socket_.set_option(tcp::no_delay(true), ignored);
        nextRequest();
    }

    // Called by the server's sweep on the loop's thread. A busy connection has no deadline, as its
    // handler is still running and will come back to it; stopping the server therefore waits for
    // such requests.
    void sweep(Clock::time_point now, bool pressed) {
        switch (state_) {
        case State::Idle:
            // Short of room, a connection that has not said a word yet gives way;
            // one that has been served is kept, as it could not come back.
            if (server_.stopping() || now >= deadline_ ||
                (pressed && served_ == 0 && now - started_ >= kPressedDeadline)) {
                close();
            }
            break;
        case State::Reading:
            // Under pressure an unfinished request has one second from its first byte, in place of
            // its full deadline. The time already spent counts, so one that began longer ago goes
            // at the next sweep.
            if (now >= deadline_ || (pressed && now - started_ >= kPressedDeadline)) {
                close();
            }
            break;
        case State::Writing:
        case State::Lingering:
            if (now >= deadline_) {
                close();
            }
            break;
        case State::Busy:
        case State::Closed:
            break;
        }
    }

    // The only way out of the owning set, and harmless to call twice. Closing the socket makes a
    // pending read or write complete with an error; those callbacks then see Closed and do
    // nothing.
    void close() {
        if (state_ == State::Closed) {
            return;
        }
        state_ = State::Closed;
        boost::system::error_code ignored;
        socket_.close(ignored);
        releaseClient();
        // The set may hold the last reference, and remote_ is still needed after the erase, so the
        // object keeps itself alive to the end of this method.
        auto self = shared_from_this();
        loop_.connections.erase(self);
        // Comes last, since during a stop the last connection to report lets run() go on and stop
        // the loops. The flag must match the one given to admit(), or the address's count would
        // drift.
        server_.closed(remote_, !fromProxy_);
    }

private:
    // A request goes Idle, Reading, Busy, Writing, then back to Idle or Reading, or on to
    // Lingering if the connection is to end. A refusal skips Busy. No read is pending while Busy
    // or Writing, so the request's data stays put.
    enum class State { Idle, Reading, Busy, Writing, Lingering, Closed };

    struct Request {
        std::string method;
        std::string path;
        bool known = false;
        // A GET or HEAD of the web game's files, with the headers that choose the answer.
        bool file = false;
        std::string target;
        std::string acceptEncoding;
        std::string ifNoneMatch;
        // Who asks: behind the trusted proxy, the address it forwards.
        std::string client;
        bool keepAlive = true;
        Clock::time_point start;
    };

    void nextRequest() {
        auto now = Clock::now();
        // A client may send its next request before the last is answered. Bytes left in the buffer
        // mean it has already begun, so it gets the request deadline instead of the longer or
        // shorter wait for an idle connection.
        state_ = buffer_.size() > 0 ? State::Reading : State::Idle;
        if (state_ == State::Idle && server_.stopping()) {
            close();
            return;
        }
        started_ = now;
        deadline_ =
            now + (state_ == State::Idle ? server_.limits().keepAlive : server_.limits().requestDeadline);
        request_ = Request{};
        // A Beast parser handles one message, so each request gets a new one.
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(server_.limits().maxHead));
        // Judged from the head, before any of it is read.
        parser_->body_limit(std::numeric_limits<std::uint64_t>::max());
        // Makes the parser stop at the end of the head, so that checkHead() can judge it before a
        // body byte is parsed.
        parser_->eager(false);
        headChecked_ = false;
        parse();
    }

    // Feeds the buffer to the parser until the request is complete, more bytes are needed or it is
    // refused. Also resumed by received() and after a "100 Continue" has been written, with
    // headChecked_ keeping the head from being judged twice.
    void parse() {
        for (;;) {
            if (parser_->is_done()) {
                dispatch();
                return;
            }
            if (buffer_.size() == 0) {
                read();
                return;
            }
            boost::system::error_code ec;
            size_t used = parser_->put(buffer_.data(), ec);
            buffer_.consume(used);
            if (ec == http::error::need_more) {
                read();
                return;
            }
            if (ec) {
                refuse(ec == http::error::header_limit ? 431 : 400, "");
                return;
            }
            // When checkHead() returns false, a write is already under way and its callback
            // carries on; going on here would start a second operation.
            if (!headChecked_ && parser_->is_header_done() && !checkHead()) {
                return;
            }
            // With no error and nothing consumed, another turn would see the same bytes and loop
            // forever, so wait for more.
            if (used == 0 && !parser_->is_done()) {
                read();
                return;
            }
        }
    }

    void read() {
        // Never asks for more than the buffer may still hold, since prepare() throws beyond its
        // limit. With 12 KiB left, 12 KiB is read instead of 16. A full buffer that the parser
        // cannot use up is refused as too large a head.
        size_t room = std::min(kReadChunk, buffer_.max_size() - buffer_.size());
        if (room == 0) {
            refuse(431, "");
            return;
        }
        socket_.async_read_some(
            buffer_.prepare(room),
            [self = shared_from_this()](boost::system::error_code ec, size_t n) { self->received(ec, n); });
    }

    void received(boost::system::error_code ec, size_t n) {
        if (state_ == State::Closed) {
            return;
        }
        if (ec) {
            close();
            return;
        }
        buffer_.commit(n);
        // The first byte of a request starts its clock, so time spent idle does not count against
        // its deadline.
        if (state_ == State::Idle) {
            state_ = State::Reading;
            started_ = Clock::now();
            deadline_ = started_ + server_.limits().requestDeadline;
        }
        parse();
    }

    // False when the request was refused on its head alone, or the body waits
    // for a "100 Continue" to go out first.
    bool checkHead() {
        // Set first, so that a refusal from here on keeps the start time taken below.
        headChecked_ = true;
        auto& message = parser_->get();
        request_.start = Clock::now();
        request_.method = std::string(message.method_string());
        request_.path = decodedPath(std::string_view(message.target().data(), message.target().size()));
        request_.keepAlive = message.keep_alive();
        // Comes before the other refusals, so that their log lines already name the forwarded
        // client.
        if (fromProxy_ && !holdClient(message)) {
            refuse(503, "");
            return false;
        }
        // Chunked bodies are not spoken here; refusing them keeps framing to one rule.
        if (message.find(http::field::transfer_encoding) != message.end()) {
            refuse(400, "");
            return false;
        }
        // A request that is neither a known endpoint nor a file gets its 404 only in dispatch(),
        // after its body has been read, so the connection can be kept for the next one.
        request_.known = message.method() == http::verb::post && server_.known(request_.path);
        request_.file = !request_.known && server_.servesFiles() &&
                        (message.method() == http::verb::get || message.method() == http::verb::head);
        if (request_.file) {
            auto text = [](auto value) { return std::string(value.data(), value.size()); };
            request_.target = text(message.target());
            request_.acceptEncoding = text(message[http::field::accept_encoding]);
            // The header may be sent on several lines, which mean the same as one list: "a" and
            // "b" become "a, b".
            for (auto [field, end] = message.equal_range(http::field::if_none_match); field != end; ++field) {
                request_.ifNoneMatch += (request_.ifNoneMatch.empty() ? "" : ", ") + text(field->value());
            }
        }
        // Without a Content-Length the body counts as empty. A body of exactly maxBody is
        // accepted; a larger one is refused unread, which is why the connection must close.
        uint64_t length = parser_->content_length().value_or(0);
        if (length > server_.limits().maxBody) {
            if (request_.known) {
                refuse(200, server_.refused());
            } else {
                refuse(404, "");
            }
            return false;
        }
        // The head is judged now, so the real limit is set and the parser may run on through the
        // body.
        parser_->body_limit(server_.limits().maxBody);
        parser_->eager(true);
        auto expect = message.find(http::field::expect);
        // The client is asked to go on only if part of the body is still to come. By now the
        // buffer holds just what follows the head, so with a length of 1000 and 1000 bytes there,
        // no interim reply is sent. The state stays Reading, so the request deadline covers this
        // write too.
        if (expect != message.end() && beast::iequals(expect->value(), "100-continue") &&
            length > buffer_.size()) {
            static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
            asio::async_write(socket_, asio::buffer(kContinue, sizeof kContinue - 1),
                              [self = shared_from_this()](boost::system::error_code ec, size_t) {
                                  if (self->state_ == State::Closed) {
                                      return;
                                  }
                                  if (ec) {
                                      self->close();
                                  } else {
                                      self->parse();
                                  }
                              });
            return false;
        }
        return true;
    }

    // Behind the trusted proxy the client is the address it forwards, and its
    // cap counts that client's requests in flight.
    bool holdClient(const http::request<http::string_body>& message) {
        // A missing or unreadable header is no reason to refuse: the request then runs under the
        // proxy's own address and takes no share of a cap.
        auto forwarded = message.find("X-Forwarded-For");
        client_ = forwarded == message.end()
                      ? std::string()
                      : lastForwarded(std::string_view(forwarded->value().data(), forwarded->value().size()));
        if (client_.empty()) {
            return true;
        }
        if (!server_.admission().holdAddress(client_)) {
            return false;
        }
        holdingClient_ = true;
        return true;
    }

    // Run by both reply() and close(), so the flag makes sure a share is given back once. It also
    // clears the client, so the next request on this proxy connection does not inherit it.
    void releaseClient() {
        if (holdingClient_) {
            server_.admission().releaseAddress(client_);
            holdingClient_ = false;
        }
        client_.clear();
    }

    void dispatch() {
        state_ = State::Busy;
        std::string body = std::move(parser_->get().body());
        if (request_.file) {
            serveFile();
            return;
        }
        if (!request_.known) {
            reply(404, "", false);
            return;
        }
        request_.client = client_.empty() ? remote_ : client_;
        // Quick endpoints answer right on the loop's thread, so a slow one here would hold up the
        // other connections of that loop.
        if (server_.quick(request_.path)) {
            auto answer = server_.answer(request_.path, body, request_.client);
            reply(answer.status, std::move(answer.body), false);
            return;
        }
        // The handler runs on a pool thread and may read request_, because nothing changes it
        // while Busy. The captured pointer keeps the connection alive, and the answer is posted
        // back to the loop, the only thread that may touch the socket and the state.
        asio::post(server_.work(), [self = shared_from_this(), body = std::move(body)] {
            auto answer = self->server_.answer(self->request_.path, body, self->request_.client);
            asio::post(self->socket_.get_executor(), [self, answer = std::move(answer)]() mutable {
                if (self->state_ != State::Closed) {
                    self->reply(answer.status, std::move(answer.body), false);
                }
            });
        });
    }

    // Files are read off the I/O threads, as slow handlers are.
    void serveFile() {
        asio::post(server_.work(), [self = shared_from_this()] {
            const Request& request = self->request_;
            auto answer = self->server_.file(
                {request.method, request.target, request.acceptEncoding, request.ifNoneMatch});
            asio::post(self->socket_.get_executor(), [self, answer = std::move(answer)]() mutable {
                if (self->state_ == State::Closed) {
                    return;
                }
                if (!answer) {
                    self->reply(404, "", false);
                    return;
                }
                // Each header becomes a line ending in CRLF, ready for reply() to place in the
                // head.
                std::string extra;
                for (const auto& [name, value] : answer->headers) {
                    extra += name + ": " + value + "\r\n";
                }
                self->reply(answer->status,
                            answer->body ? answer->body : std::make_shared<const std::string>(), false,
                            extra);
            });
        });
    }

    // Sends the reply; with `closing` (a refusal) the connection then ends. A file's answer brings its own
    // headers, Content-Type among them; a HEAD or a 304 is answered with the head alone.
    void reply(int status, std::string body, bool closing) {
        reply(status, std::make_shared<const std::string>(std::move(body)), closing);
    }

    void reply(int status, HttpBody body, bool closing, const std::string& fileHeaders = {}) {
        // A connection is kept only if the client wants it, the status is below 500 and no stop
        // has begun. During a stop, finished requests thus end their connections one by one.
        bool keepAlive = !closing && request_.keepAlive && status < 500 && !server_.stopping();
        const char* formType = "Content-Type: application/x-www-form-urlencoded\r\n";
        // The fixed parts of the head fit in 256 bytes; only a file's own headers vary in length.
        // The string is cut to the length really written below.
        head_.resize(256 + fileHeaders.size());
        int length =
            std::snprintf(head_.data(), head_.size(), "HTTP/1.1 %d %s\r\n%sContent-Length: %zu\r\n%s\r\n",
                          status, reason(status), request_.file ? fileHeaders.c_str() : formType,
                          body->size(), keepAlive ? "" : "Connection: close\r\n");
        head_.resize(static_cast<size_t>(std::max(length, 0)));
        // Done after the head is written, so a HEAD of a 5000-byte file announces 5000 but sends,
        // and logs, no body.
        if (request_.file && (request_.method == "HEAD" || status == 304)) {
            body = std::make_shared<const std::string>();
        }
        body_ = std::move(body);
        // Must come before releaseClient(), which clears the client the line names. The client's
        // share is thus held until its answer is ready, not until it has been sent.
        log(status);
        releaseClient();
        state_ = State::Writing;
        deadline_ = Clock::now() + server_.limits().writeDeadline;
        // The write only refers to these bytes, so head and body are kept in members until it
        // completes.
        std::array<asio::const_buffer, 2> parts{asio::buffer(head_), asio::buffer(*body_)};
        asio::async_write(socket_, parts,
                          [self = shared_from_this(), keepAlive](boost::system::error_code ec, size_t) {
                              if (self->state_ == State::Closed) {
                                  return;
                              }
                              if (ec) {
                                  self->close();
                              } else if (keepAlive) {
                                  self->nextRequest();
                              } else {
                                  self->linger();
                              }
                          });
    }

    void refuse(int status, std::string body) {
        // The head was never judged, so no start time was taken; without this the logged duration
        // would be counted from the clock's epoch.
        if (!headChecked_) {
            request_.start = Clock::now();
        }
        reply(status, std::move(body), true);
    }

    // After a closing reply, what the client still sends is read and dropped
    // until it stops: closing on unread bytes would reset the connection
    // before the client has read the answer.
    void linger() {
        boost::system::error_code ignored;
        // Sends the end of stream after the reply, so a client reading until the close knows it
        // has everything and can close its own side.
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        state_ = State::Lingering;
        deadline_ = Clock::now() + kLingerTime;
        lingered_ = 0;
        drop();
    }

    void drop() {
        socket_.async_read_some(asio::buffer(loop_.scratch),
                                [self = shared_from_this()](boost::system::error_code ec, size_t n) {
                                    if (self->state_ == State::Closed) {
                                        return;
                                    }
                                    self->lingered_ += n;
                                    // An error here includes the client's orderly end of stream,
                                    // the usual way out. Otherwise the byte cap or the sweep's
                                    // deadline ends the draining.
                                    if (ec || self->lingered_ > kMaxLinger) {
                                        self->close();
                                    } else {
                                        self->drop();
                                    }
                                });
    }

    void log(int status) {
        // Path and outcome only: bodies carry passwords and tokens.
        auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - request_.start);
        char line[512];
        int length = std::snprintf(line, sizeof line, "%s %s %s %s %d result=%s %zu %.1fms\n", timestamp(),
                                   client_.empty() ? remote_.c_str() : client_.c_str(),
                                   request_.method.empty() ? "-" : printable(request_.method).c_str(),
                                   request_.path.empty() ? "-" : printable(request_.path).c_str(), status,
                                   std::string(resultOf(*body_)).c_str(), body_->size(), elapsed.count());
        // snprintf returns the length it wanted, which may exceed the buffer, so the view is held
        // to the 511 characters really there.
        if (length > 0) {
            server_.logLine({line, std::min(static_cast<size_t>(length), sizeof line - 1)});
        }
    }

    HttpServer::Impl& server_;
    Loop& loop_;
    tcp::socket socket_;
    const std::string remote_;
    const bool fromProxy_;
    std::string client_; // the forwarded client of the request in hand
    bool holdingClient_ = false;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    bool headChecked_ = false;
    Request request_;
    std::string head_;
    HttpBody body_ = std::make_shared<const std::string>();
    State state_ = State::Idle;
    Clock::time_point started_;
    Clock::time_point deadline_;
    size_t lingered_ = 0;
    size_t served_ = 0; // requests answered on this connection
};

} // namespace

// A configured connection limit wins; with zero or less, it is worked out from the process's
// descriptor limit. Members are initialized in the order they are declared, so options_ is ready
// for those that read it here.
HttpServer::Impl::Impl(HttpEndpoints endpoints, HttpServerOptions options)
    : endpoints_(std::move(endpoints)), options_(std::move(options)), log_(STDERR_FILENO),
      admission_(options_.limits.maxConnections > 0
                     ? options_.limits.maxConnections
                     : connectionsForDescriptors(options_.limits.reservedDescriptors),
                 options_.limits.maxPerAddress),
      loops_([&] {
          // At least one loop is made even if none is configured, because the acceptor and the
          // backoff timer need the first.
          std::vector<std::unique_ptr<Loop>> loops;
          for (int i = 0; i < std::max(options_.ioThreads, 1); ++i) {
              loops.push_back(std::make_unique<Loop>());
          }
          return loops;
      }()),
      acceptor_(loops_.front()->context), backoff_(loops_.front()->context),
      work_(static_cast<size_t>(std::max(options_.workThreads, 1))) {}

// Listens on the first resolved address that works and returns its port, or -1 if none does. Given
// port 0 the system picks a free one, so the returned number is the one to use.
int HttpServer::Impl::bind(const std::string& host, int port) {
    boost::system::error_code ec;
    tcp::resolver resolver(loops_.front()->context);
    auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive, ec);
    if (ec) {
        return -1;
    }
    for (const auto& entry : found) {
        acceptor_.open(entry.endpoint().protocol(), ec);
        if (ec) {
            continue;
        }
        acceptor_.set_option(tcp::acceptor::reuse_address(true), ec);
        acceptor_.bind(entry.endpoint(), ec);
        if (!ec) {
            acceptor_.listen(asio::socket_base::max_listen_connections, ec);
        }
        if (!ec) {
            return acceptor_.local_endpoint().port();
        }
        // An acceptor must be closed before open() can be called on it for the next address.
        acceptor_.close();
    }
    return -1;
}

// Blocks until stop() has been called and the connections have drained. Returns false at once if
// bind() has not succeeded.
bool HttpServer::Impl::run() {
    if (!acceptor_.is_open()) {
        return false;
    }
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    for (auto& loop : loops_) {
        // Without a guard, a loop with nothing pending would return from run() and end its thread.
        // The first sweep is called before the threads exist, so it cannot race with them.
        guards.push_back(asio::make_work_guard(loop->context));
        sweep(*loop);
    }
    asio::post(acceptor_.get_executor(), [this] { accept(); });
    std::vector<std::thread> threads;
    for (auto& loop : loops_) {
        threads.emplace_back([&context = loop->context] { context.run(); });
    }
    {
        std::unique_lock lock(mutex_);
        // The loops must still be running here, as they are what finishes the requests and closes
        // the connections being waited for.
        changed_.wait(lock, [this] { return stopping_ && admission_.open() == 0; });
    }
    for (auto& loop : loops_) {
        loop->context.stop();
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // The pool is joined before the log is flushed, so no handler is still running when this
    // returns.
    work_.join();
    log_.flush();
    return true;
}

void HttpServer::Impl::stop() {
    {
        // The flag is atomic, yet it is set under the lock so that run() cannot check it, miss the
        // change and then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // An acceptor may not be used from two threads at once, so it is closed on its own loop. That
    // aborts a pending accept, and cancelling the timer keeps a backoff from starting a new one.
    asio::post(acceptor_.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        backoff_.cancel();
    });
}

void HttpServer::Impl::closed(const std::string& address, bool counted) {
    {
        std::lock_guard lock(mutex_);
        admission_.release(address, counted);
    }
    changed_.notify_all();
}

// A handler that returns is a 200, whatever result its body reports. One that throws a standard
// exception becomes an empty 500, after which reply() closes the connection.
HttpServer::Impl::Answer HttpServer::Impl::answer(const std::string& path, std::string_view body,
                                                  const std::string& client) const {
    try {
        return {200, endpoints_.handle(path, body, client)};
    } catch (const std::exception&) {
        return {500, std::make_shared<const std::string>()};
    }
}

void HttpServer::Impl::accept() {
    if (stopping_ || !acceptor_.is_open()) {
        return;
    }
    Loop& loop = *loops_[nextLoop_++ % loops_.size()];
    // The new socket belongs to the chosen loop, but this callback runs on the acceptor's. One
    // accept is pending at a time, each starting the next.
    acceptor_.async_accept(loop.context, [this, &loop](boost::system::error_code ec, tcp::socket socket) {
        if (stopping_) {
            return;
        }
        if (!ec) {
            accepted(std::move(socket), loop);
            accept();
            return;
        }
        if (ec == asio::error::operation_aborted) {
            return;
        }
        // Out of descriptors (or buffers): the backlog waits a moment, and
        // idle and unfinished connections make room; the open ones are served on.
        press();
        backoff_.expires_after(kAcceptBackoff);
        backoff_.async_wait([this](boost::system::error_code waited) {
            if (!waited) {
                accept();
            }
        });
    });
}

void HttpServer::Impl::accepted(tcp::socket socket, Loop& loop) {
    boost::system::error_code ec;
    auto peer = socket.remote_endpoint(ec);
    // The peer may be gone already. Nothing has been admitted yet, so returning just closes the
    // socket.
    if (ec) {
        return;
    }
    std::string remote = peer.address().to_string();
    // The proxy's connections are not counted against one address, as they carry many clients;
    // holdClient() applies the cap to each forwarded client instead.
    bool fromProxy = !options_.trustedProxy.empty() && remote == options_.trustedProxy;
    Admission::Verdict verdict;
    {
        std::lock_guard lock(mutex_);
        verdict = admission_.admit(remote, !fromProxy);
    }
    if (verdict != Admission::Verdict::Admitted) {
        // Only a full server is a shortage of room; one address over its own cap does not cut
        // other clients' deadlines.
        if (verdict == Admission::Verdict::Full) {
            press();
        }
        turnAway(socket);
        char line[256];
        int length =
            std::snprintf(line, sizeof line, "%s %s - - 503 result=- 0 0.0ms\n", timestamp(), remote.c_str());
        log_.add({line, std::min(static_cast<size_t>(std::max(length, 0)), sizeof line - 1)});
        return;
    }
    if (admission_.crowded()) {
        press();
    }
    auto connection = std::make_shared<Connection>(*this, loop, std::move(socket), remote, fromProxy);
    // The loop's set may be changed only on its own thread, so the connection is handed over and
    // begins there. The captured pointer keeps it alive until the set owns it.
    asio::post(loop.context, [connection, &loop] {
        loop.connections.insert(connection);
        connection->start();
    });
}

void HttpServer::Impl::sweep(Loop& loop) {
    auto now = Clock::now();
    bool pressed = this->pressed(now);
    // A copy, because close() erases from the set, which would invalidate an iteration over it.
    std::vector<std::shared_ptr<Connection>> all(loop.connections.begin(), loop.connections.end());
    for (auto& connection : all) {
        connection->sweep(now, pressed);
    }
    // Sweeps four times as often during a stop, every 50 ms, so idle connections are closed and
    // run() can return soon.
    loop.sweeper.expires_after(stopping_ ? kSweepEvery / 4 : kSweepEvery);
    loop.sweeper.async_wait([this, &loop](boost::system::error_code ec) {
        if (!ec) {
            sweep(loop);
        }
    });
}

HttpServer::HttpServer(HttpEndpoints endpoints, HttpServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(endpoints), std::move(options))) {}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
HttpServer::~HttpServer() = default;

int HttpServer::bind(const std::string& host, int port) {
    return impl_->bind(host, port);
}

bool HttpServer::run() {
    return impl_->run();
}

void HttpServer::stop() {
    impl_->stop();
}

} // namespace velmira
