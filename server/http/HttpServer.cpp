#include "http/HttpServer.h"

#include "http/AccessLog.h"
#include "http/Admission.h"
#include "http/Connection.h"
#include "http/ConnectionHost.h"
#include "http/EventLoop.h"
#include "log/Log.h"
#include "metrics/Metrics.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace velmira {

namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kSweepEvery = 200ms;
// After accept() runs out of descriptors, it waits this long before trying again.
constexpr auto kAcceptBackoff = 50ms;
// How long being short of room lasts after the last time it was seen.
constexpr auto kPressure = 1s;

int64_t ticks(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// The connection limit that leaves `reserved` descriptors for the store, the
// log and the listener; the soft limit is raised to the hard one first.
size_t connectionsForDescriptors(size_t reserved) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        return 1000;
    }
    if (limit.rlim_cur < limit.rlim_max) {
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
    [[maybe_unused]] ssize_t sent = send(fd, kBusy, sizeof kBusy - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    boost::system::error_code ignored;
    socket.close(ignored);
}

} // namespace

// The listener and the event loops; to its connections, their host.
class HttpServer::Impl final : public ConnectionHost {
public:
    Impl(HttpEndpoints endpoints, HttpServerOptions options);

    int bind(const std::string& host, int port);
    bool run();
    void stop();

    const HttpLimits& limits() const override { return options_.limits; }
    bool stopping() const override { return stopping_; }
    Route route(std::string_view method, const std::string& path) const override;
    const std::string& refused() const override { return endpoints_.refused; }
    void answer(Call call, const asio::any_io_executor& loop, Done done) override;
    void answerFile(const HttpFileRequest& request, const asio::any_io_executor& loop, Done done) override;
    bool holdClient(const std::string& address) override;
    void releaseClient(const std::string& address) override { admission_.releaseAddress(address); }
    void closed(const std::string& remote, bool counted) override;
    void finished(const AccessRecord& record, Route route) override;

private:
    Answer handled(const Call& call) const;
    bool pressed(Clock::time_point now) const { return ticks(now) < pressedUntil_; }
    void press() { pressedUntil_ = ticks(Clock::now() + kPressure); }
    void accept();
    void accepted(tcp::socket socket, EventLoop& loop);
    void sweep(EventLoop& loop);

    HttpEndpoints endpoints_;
    HttpServerOptions options_;
    AccessLog log_;
    Admission admission_;
    std::vector<std::unique_ptr<EventLoop>> loops_;
    tcp::acceptor acceptor_;
    asio::steady_timer backoff_;
    size_t nextLoop_ = 0;
    asio::thread_pool work_;
    std::atomic<bool> stopping_{false};
    std::atomic<int64_t> pressedUntil_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
};

HttpServer::Impl::Impl(HttpEndpoints endpoints, HttpServerOptions options)
    : endpoints_(std::move(endpoints)), options_(std::move(options)), log_(STDERR_FILENO),
      admission_(options_.limits.maxConnections > 0
                     ? options_.limits.maxConnections
                     : connectionsForDescriptors(options_.limits.reservedDescriptors),
                 options_.limits.maxPerAddress),
      loops_([&] {
          std::vector<std::unique_ptr<EventLoop>> loops;
          for (int i = 0; i < std::max(options_.ioThreads, 1); ++i) {
              loops.push_back(std::make_unique<EventLoop>());
          }
          return loops;
      }()),
      acceptor_(loops_.front()->context), backoff_(loops_.front()->context),
      work_(static_cast<size_t>(std::max(options_.workThreads, 1))) {}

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
        acceptor_.close();
    }
    return -1;
}

bool HttpServer::Impl::run() {
    if (!acceptor_.is_open()) {
        return false;
    }
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    for (auto& loop : loops_) {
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
        changed_.wait(lock, [this] { return stopping_ && admission_.open() == 0; });
    }
    for (auto& loop : loops_) {
        loop->context.stop();
    }
    for (auto& thread : threads) {
        thread.join();
    }
    work_.join();
    log_.flush();
    return true;
}

void HttpServer::Impl::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    asio::post(acceptor_.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        backoff_.cancel();
    });
}

ConnectionHost::Route HttpServer::Impl::route(std::string_view method, const std::string& path) const {
    if (method == "POST" && endpoints_.has(path)) {
        return Route::Endpoint;
    }
    if (endpoints_.files && (method == "GET" || method == "HEAD")) {
        return Route::File;
    }
    return Route::Unknown;
}

void HttpServer::Impl::answer(Call call, const asio::any_io_executor& loop, Done done) {
    if (endpoints_.quick && endpoints_.quick(call.path)) {
        done(handled(call));
        return;
    }
    asio::post(work_, [this, call = std::move(call), loop, done = std::move(done)]() mutable {
        asio::post(loop,
                   [answer = handled(call), done = std::move(done)]() mutable { done(std::move(answer)); });
    });
}

void HttpServer::Impl::answerFile(const HttpFileRequest& request, const asio::any_io_executor& loop,
                                  Done done) {
    asio::post(work_, [this, request, loop, done = std::move(done)]() mutable {
        Answer answer;
        if (auto file = endpoints_.files(request)) {
            answer.status = file->status;
            for (const auto& [name, value] : file->headers) {
                answer.headers += name + ": " + value + "\r\n";
            }
            answer.body = file->body ? std::move(file->body) : std::make_shared<const std::string>();
        } else {
            answer.body = std::make_shared<const std::string>();
        }
        asio::post(loop, [answer = std::move(answer), done = std::move(done)]() mutable {
            done(std::move(answer));
        });
    });
}

ConnectionHost::Answer HttpServer::Impl::handled(const Call& call) const {
    RequestScope scope(call.id);
    try {
        return {200, endpoints_.handle(call.path, call.body, call.client), {}};
    } catch (const std::exception&) {
        return {500, std::make_shared<const std::string>(), {}};
    }
}

bool HttpServer::Impl::holdClient(const std::string& address) {
    if (admission_.holdAddress(address)) {
        return true;
    }
    if (options_.metrics) {
        options_.metrics->refused("forwarded_address");
    }
    return false;
}

void HttpServer::Impl::closed(const std::string& remote, bool counted) {
    {
        std::lock_guard lock(mutex_);
        admission_.release(remote, counted);
    }
    if (options_.metrics) {
        options_.metrics->connectionClosed();
    }
    changed_.notify_all();
}

void HttpServer::Impl::finished(const AccessRecord& record, Route route) {
    log_.request(record);
    if (options_.metrics) {
        // Only the table's paths become labels: a client's made-up paths would grow the metrics without end.
        std::string_view endpoint = route == Route::Endpoint ? record.path
                                    : route == Route::File   ? std::string_view("web")
                                                             : std::string_view("other");
        options_.metrics->request(endpoint, record.status, record.result, record.milliseconds / 1000);
    }
}

void HttpServer::Impl::accept() {
    if (stopping_ || !acceptor_.is_open()) {
        return;
    }
    EventLoop& loop = *loops_[nextLoop_++ % loops_.size()];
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

void HttpServer::Impl::accepted(tcp::socket socket, EventLoop& loop) {
    boost::system::error_code ec;
    auto peer = socket.remote_endpoint(ec);
    if (ec) {
        return;
    }
    std::string remote = peer.address().to_string();
    bool fromProxy = !options_.trustedProxy.empty() && remote == options_.trustedProxy;
    Admission::Verdict verdict;
    {
        std::lock_guard lock(mutex_);
        verdict = admission_.admit(remote, !fromProxy);
    }
    if (verdict != Admission::Verdict::Admitted) {
        if (verdict == Admission::Verdict::Full) {
            press();
        }
        turnAway(socket);
        log_.turnedAway(remote, newRequestId());
        if (options_.metrics) {
            options_.metrics->refused(verdict == Admission::Verdict::Full ? "connections" : "address");
        }
        return;
    }
    if (options_.metrics) {
        options_.metrics->connectionOpened();
    }
    if (admission_.crowded()) {
        press();
    }
    auto connection = std::make_shared<Connection>(*this, loop, std::move(socket), remote, fromProxy);
    asio::post(loop.context, [connection, &loop] {
        loop.connections.insert(connection);
        connection->start();
    });
}

void HttpServer::Impl::sweep(EventLoop& loop) {
    auto now = Clock::now();
    bool pressed = this->pressed(now);
    std::vector<std::shared_ptr<Connection>> all(loop.connections.begin(), loop.connections.end());
    for (auto& connection : all) {
        connection->sweep(now, pressed);
    }
    loop.sweeper.expires_after(stopping_ ? kSweepEvery / 4 : kSweepEvery);
    loop.sweeper.async_wait([this, &loop](boost::system::error_code ec) {
        if (!ec) {
            sweep(loop);
        }
    });
}

HttpServer::HttpServer(HttpEndpoints endpoints, HttpServerOptions options)
    : impl_(std::make_unique<Impl>(std::move(endpoints), std::move(options))) {}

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
