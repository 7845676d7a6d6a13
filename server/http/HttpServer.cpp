#include "http/HttpServer.h"

#include "common/HexDigit.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace velmira {

namespace {

using Clock = std::chrono::steady_clock;

// A body up to this size is read and refused; a longer one is refused unread
// and the connection closed.
constexpr size_t kMaxDrain = 1024 * 1024;
constexpr size_t kMaxHead = 16 * 1024;
// What a closing connection takes in and drops before it gives up on the client.
constexpr size_t kMaxLinger = 64 * 1024 * 1024;
constexpr auto kKeepAlive = std::chrono::seconds(2);
constexpr auto kReadTimeout = std::chrono::seconds(10);
constexpr int kWriteTimeoutMs = 10000;

int64_t ticks(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

std::string_view resultOf(std::string_view body) {
    if (body.substr(0, 7) != "result=") {
        return "-";
    }
    return body.substr(7, body.find('&') == std::string_view::npos ? std::string_view::npos
                                                                   : body.find('&') - 7);
}

// Request paths come from outside: a line break in one must not start a
// forged log line, and a long one must not flood the log.
std::string printable(const std::string& text) {
    constexpr size_t kMaxLogged = 120;
    std::string out;
    for (unsigned char c : text.substr(0, kMaxLogged)) {
        out += c >= 0x20 && c < 0x7f ? static_cast<char>(c) : '?';
    }
    return text.size() > kMaxLogged ? out + "..." : out;
}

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

const char* reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    default:
        return "Error";
    }
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return (x | 0x20) == (y | 0x20); });
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

std::string decodedPath(std::string_view target) {
    target = target.substr(0, target.find('?'));
    std::string out;
    for (size_t i = 0; i < target.size(); ++i) {
        int high = 0;
        int low = 0;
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

// Sends all of the buffers, waiting while the socket is full.
bool sendAll(int fd, iovec* parts, int count) {
    while (count > 0) {
        msghdr message{};
        message.msg_iov = parts;
        message.msg_iovlen = static_cast<size_t>(count);
        ssize_t sent = sendmsg(fd, &message, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) {
                continue;
            }
            pollfd ready{fd, POLLOUT, 0};
            if (errno != EAGAIN || poll(&ready, 1, kWriteTimeoutMs) <= 0) {
                return false;
            }
            continue;
        }
        auto left = static_cast<size_t>(sent);
        while (count > 0 && left >= parts->iov_len) {
            left -= parts->iov_len;
            ++parts;
            --count;
        }
        if (count > 0) {
            parts->iov_base = static_cast<char*>(parts->iov_base) + left;
            parts->iov_len -= left;
        }
    }
    return true;
}

} // namespace

struct HttpServer::Connection {
    int fd = -1;
    std::string remote;
    std::string in;
    bool continued = false; // "100 Continue" sent for the request being read
    bool registered = false;
    size_t lingering = 0; // bytes still to be discarded after a refusal
    // Read by the sweeper while another thread owns the connection.
    std::atomic<int64_t> lastActive{0};
    std::atomic<bool> working{false};
    std::atomic<bool> partial{false};
};

HttpServer::HttpServer(const Routes& routes, int threads)
    : routes_(routes), threads_(std::max(threads, 1)), log_(STDERR_FILENO) {
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.ptr = &wake_;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &event);
}

HttpServer::~HttpServer() {
    for (auto& [key, connection] : connections_) {
        ::close(connection->fd);
    }
    for (int fd : {listener_, epoll_, wake_}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

int HttpServer::bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) {
        return -1;
    }
    for (addrinfo* at = found; at && listener_ < 0; at = at->ai_next) {
        int fd = socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
        if (fd < 0) {
            continue;
        }
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(fd, at->ai_addr, at->ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0) {
            listener_ = fd;
        } else {
            ::close(fd);
        }
    }
    freeaddrinfo(found);
    if (listener_ < 0) {
        return -1;
    }
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    return address.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port)
                                         : ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
}

bool HttpServer::run() {
    if (listener_ < 0 || epoll_ < 0 || wake_ < 0) {
        return false;
    }
    epoll_event event{};
    event.events = EPOLLIN | EPOLLONESHOT;
    event.data.ptr = nullptr;
    if (!stopping_ && epoll_ctl(epoll_, EPOLL_CTL_ADD, listener_, &event) != 0) {
        return false;
    }
    std::vector<std::thread> workers;
    for (int i = 0; i < threads_; ++i) {
        workers.emplace_back([this] { work(); });
    }
    {
        std::unique_lock lock(mutex_);
        while (!(stopping_ && connections_.empty())) {
            changed_.wait_for(lock, std::chrono::milliseconds(100));
            lock.unlock();
            sweep();
            lock.lock();
        }
    }
    uint64_t one = 1;
    [[maybe_unused]] ssize_t written = write(wake_, &one, sizeof one);
    for (auto& worker : workers) {
        worker.join();
    }
    log_.flush();
    return true;
}

void HttpServer::stop() {
    stopping_ = true;
    epoll_ctl(epoll_, EPOLL_CTL_DEL, listener_, nullptr);
    changed_.notify_all();
}

void HttpServer::work() {
    for (;;) {
        epoll_event event{};
        int n = epoll_wait(epoll_, &event, 1, -1);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 || event.data.ptr == &wake_) {
            return;
        }
        if (event.data.ptr == nullptr) {
            acceptAll();
            continue;
        }
        auto* connection = static_cast<Connection*>(event.data.ptr);
        // Reading the false that rearm() stored before epoll_ctl() is what
        // orders the last owner's writes to the connection before ours.
        connection->working.exchange(true, std::memory_order_acq_rel);
        if (serve(*connection)) {
            rearm(*connection);
        } else {
            close(*connection);
        }
    }
}

void HttpServer::acceptAll() {
    for (;;) {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        int fd =
            accept4(listener_, reinterpret_cast<sockaddr*>(&address), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno == EMFILE || errno == ENFILE) {
                // Out of descriptors: the backlog waits rather than waking a
                // thread again at once.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            break;
        }
        int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        char text[INET6_ADDRSTRLEN] = "-";
        if (address.ss_family == AF_INET) {
            inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&address)->sin_addr, text, sizeof text);
        } else if (address.ss_family == AF_INET6) {
            inet_ntop(AF_INET6, &reinterpret_cast<sockaddr_in6*>(&address)->sin6_addr, text, sizeof text);
        }
        connection->remote = text;
        connection->lastActive = ticks(Clock::now());
        Connection* key = connection.get();
        {
            std::lock_guard lock(mutex_);
            connections_.emplace(key, std::move(connection));
        }
        rearm(*key);
    }
    if (!stopping_) {
        epoll_event event{};
        event.events = EPOLLIN | EPOLLONESHOT;
        event.data.ptr = nullptr;
        epoll_ctl(epoll_, EPOLL_CTL_MOD, listener_, &event);
    }
}

void HttpServer::rearm(Connection& connection) {
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    event.data.ptr = &connection;
    int op = connection.registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
    int fd = connection.fd;
    connection.registered = true;
    connection.partial = !connection.in.empty();
    // The last touch: once armed, the connection may be another thread's.
    connection.working.store(false, std::memory_order_release);
    if (epoll_ctl(epoll_, op, fd, &event) != 0) {
        close(connection);
    }
}

void HttpServer::close(Connection& connection) {
    std::unique_ptr<Connection> owned;
    {
        std::lock_guard lock(mutex_);
        auto it = connections_.find(&connection);
        if (it == connections_.end()) {
            return;
        }
        owned = std::move(it->second);
        connections_.erase(it);
        // Under the lock, so the sweeper never shuts down a reused descriptor.
        ::close(owned->fd);
    }
    changed_.notify_all();
}

void HttpServer::sweep() {
    int64_t now = ticks(Clock::now());
    bool stopping = stopping_;
    std::lock_guard lock(mutex_);
    for (auto& [key, connection] : connections_) {
        if (connection->working) {
            continue;
        }
        int64_t idle = now - connection->lastActive;
        bool partial = connection->partial;
        if ((!partial && (stopping || idle > std::chrono::milliseconds(kKeepAlive).count())) ||
            (partial && idle > std::chrono::milliseconds(kReadTimeout).count())) {
            // The thread that wakes for it closes it.
            shutdown(connection->fd, SHUT_RDWR);
        }
    }
}

bool HttpServer::serve(Connection& connection) {
    char buffer[16 * 1024];
    if (connection.lingering > 0) {
        return linger(connection, buffer, sizeof buffer);
    }
    bool readable = true;
    for (;;) {
        size_t headEnd = connection.in.find("\r\n\r\n");
        if (headEnd == std::string::npos) {
            if (connection.in.size() > kMaxHead) {
                reply(connection, Request{}, 431, "", false, Clock::now());
                return false;
            }
            if (!readable) {
                return true;
            }
            if (!receive(connection, buffer, sizeof buffer, readable)) {
                return false;
            }
            continue;
        }
        auto start = Clock::now();
        if (headEnd > kMaxHead) {
            reply(connection, Request{}, 431, "", false, start);
            return false;
        }
        std::string_view head(connection.in.data(), headEnd);
        size_t lineEnd = head.find("\r\n");
        std::string_view line = head.substr(0, lineEnd);
        size_t firstSpace = line.find(' ');
        size_t lastSpace = line.rfind(' ');
        Request request;
        if (firstSpace == std::string_view::npos || lastSpace == firstSpace ||
            line.substr(lastSpace + 1, 7) != "HTTP/1.") {
            reply(connection, request, 400, "", false, start);
            return false;
        }
        request.method = std::string(line.substr(0, firstSpace));
        request.path = decodedPath(line.substr(firstSpace + 1, lastSpace - firstSpace - 1));
        request.keepAlive = line.substr(lastSpace + 1) != "HTTP/1.0";
        size_t length = 0;
        bool expectContinue = false;
        bool bad = false;
        std::string_view rest = lineEnd == std::string_view::npos ? "" : head.substr(lineEnd + 2);
        while (!rest.empty()) {
            size_t end = rest.find("\r\n");
            std::string_view field = rest.substr(0, end);
            rest = end == std::string_view::npos ? "" : rest.substr(end + 2);
            size_t colon = field.find(':');
            if (colon == std::string_view::npos) {
                bad = true;
                break;
            }
            std::string_view name = field.substr(0, colon);
            std::string_view value = trimmed(field.substr(colon + 1));
            if (equalsIgnoringCase(name, "Content-Length")) {
                if (value.empty() || value.size() > 18 ||
                    !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                    bad = true;
                    break;
                }
                length = std::stoull(std::string(value));
            } else if (equalsIgnoringCase(name, "Transfer-Encoding")) {
                bad = true;
                break;
            } else if (equalsIgnoringCase(name, "Connection")) {
                if (equalsIgnoringCase(value, "close")) {
                    request.keepAlive = false;
                } else if (equalsIgnoringCase(value, "keep-alive")) {
                    request.keepAlive = true;
                }
            } else if (equalsIgnoringCase(name, "Expect")) {
                expectContinue = equalsIgnoringCase(value, "100-continue");
            }
        }
        if (bad) {
            reply(connection, request, 400, "", false, start);
            return false;
        }
        bool known = request.method == "POST" && routes_.has(request.path);
        if (!known || length > kMaxDrain) {
            if (!reply(connection, request, known ? 200 : 404,
                       known ? Reply::code(Result::Refused).body() : "", false, start, true)) {
                return false;
            }
            // The body is not read, but taken in and dropped while the client
            // still sends it: closing on unread bytes would reset the
            // connection before the client has read the answer.
            connection.in.clear();
            connection.lingering = kMaxLinger;
            shutdown(connection.fd, SHUT_WR);
            return linger(connection, buffer, sizeof buffer);
        }
        size_t total = headEnd + 4 + length;
        if (connection.in.size() < total) {
            if (expectContinue && !connection.continued) {
                static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
                iovec part{const_cast<char*>(kContinue), sizeof kContinue - 1};
                if (!sendAll(connection.fd, &part, 1)) {
                    return false;
                }
                connection.continued = true;
            }
            if (!readable) {
                return true;
            }
            connection.in.reserve(std::min(total, kMaxBody + kMaxHead));
            if (!receive(connection, buffer, sizeof buffer, readable)) {
                return false;
            }
            continue;
        }
        request.body = std::string_view(connection.in).substr(headEnd + 4, length);
        bool keep = answer(connection, request, start);
        connection.in.erase(0, total);
        connection.continued = false;
        connection.lastActive = ticks(Clock::now());
        if (!keep) {
            return false;
        }
        if (connection.in.empty()) {
            if (connection.in.capacity() > kMaxHead) {
                connection.in.shrink_to_fit(); // after a large body
            }
            return true;
        }
    }
}

bool HttpServer::receive(Connection& connection, char* buffer, size_t size, bool& readable) {
    ssize_t n = recv(connection.fd, buffer, size, 0);
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
        return false;
    }
    if (n < 0) {
        readable = errno == EINTR;
        return true;
    }
    connection.lastActive = ticks(Clock::now());
    connection.in.append(buffer, static_cast<size_t>(n));
    return true;
}

bool HttpServer::linger(Connection& connection, char* buffer, size_t size) {
    for (;;) {
        ssize_t n = recv(connection.fd, buffer, size, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            return true;
        }
        if (n <= 0 || static_cast<size_t>(n) >= connection.lingering) {
            return false;
        }
        connection.lingering -= static_cast<size_t>(n);
        connection.lastActive = ticks(Clock::now());
    }
}

bool HttpServer::answer(Connection& connection, const Request& request, Clock::time_point start) {
    bool keepAlive = request.keepAlive && !stopping_;
    std::string body;
    try {
        body = request.body.size() <= kMaxBody ? routes_.handle(request.path, request.body).body()
                                               : Reply::code(Result::Refused).body();
    } catch (const std::exception&) {
        return reply(connection, request, 500, "", false, start);
    }
    return reply(connection, request, 200, body, keepAlive, start);
}

bool HttpServer::reply(Connection& connection, const Request& request, int status, const std::string& body,
                       bool keepAlive, Clock::time_point start, bool closing) {
    char head[256];
    int headLength =
        std::snprintf(head, sizeof head,
                      "HTTP/1.1 %d %s\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                      "Content-Length: %zu\r\n%s\r\n",
                      status, reason(status), body.size(), keepAlive ? "" : "Connection: close\r\n");
    iovec parts[2] = {{head, static_cast<size_t>(headLength)}, {const_cast<char*>(body.data()), body.size()}};
    bool sent = sendAll(connection.fd, parts, body.empty() ? 1 : 2);
    // Path and outcome only: bodies carry passwords and tokens.
    auto elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start);
    char line[512];
    int length = std::snprintf(
        line, sizeof line, "%s %s %s %s %d result=%s %zu %.1fms\n", timestamp(), connection.remote.c_str(),
        request.method.empty() ? "-" : printable(request.method).c_str(), printable(request.path).c_str(),
        status, std::string(resultOf(body)).c_str(), body.size(), elapsed.count());
    if (length > 0) {
        log_.add({line, std::min(static_cast<size_t>(length), sizeof line - 1)});
    }
    return sent && (keepAlive || closing);
}

} // namespace velmira
