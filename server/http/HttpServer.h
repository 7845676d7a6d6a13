#pragma once

#include "api/Routes.h"
#include "http/AccessLog.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace velmira {

// HTTP/1.1 for the endpoints: keep-alive, Content-Length bodies, form POSTs,
// an access-log line per request on stderr (all of them written by the time
// run() returns) and a stop that finishes the requests in flight.
//
// Every thread waits on one epoll set; a connection is armed one-shot, so the
// one thread that wakes for it reads, answers and re-arms it, and a slow
// handler (a password hash, a locked database) holds only that thread.
class HttpServer {
public:
    static constexpr size_t kMaxBody = 64 * 1024;

    HttpServer(const Routes& routes, int threads);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // The bound port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); requests in flight are finished first.
    bool run();
    void stop();

private:
    struct Connection;
    struct Request {
        std::string method;
        std::string path;
        std::string_view body;
        bool keepAlive = true;
    };

    void work();
    void acceptAll();
    // False when the connection is done with and must be closed.
    bool serve(Connection& connection);
    bool answer(Connection& connection, const Request& request, std::chrono::steady_clock::time_point start);
    // False when the connection is to be closed: not kept alive, or not sent;
    // `closing` answers whether it was sent.
    bool reply(Connection& connection, const Request& request, int status, const std::string& body,
               bool keepAlive, std::chrono::steady_clock::time_point start, bool closing = false);
    // One read into the connection's input: false when the peer closed or the read failed;
    // `readable` turns false once the socket has nothing more for now.
    bool receive(Connection& connection, char* buffer, size_t size, bool& readable);
    bool linger(Connection& connection, char* buffer, size_t size);
    void rearm(Connection& connection);
    void close(Connection& connection);
    void sweep();

    const Routes& routes_;
    const int threads_;
    AccessLog log_;
    int listener_ = -1;
    int epoll_ = -1;
    int wake_ = -1;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::condition_variable changed_;
    std::unordered_map<Connection*, std::unique_ptr<Connection>> connections_;
};

} // namespace velmira
