#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmira {

// How much a client may hold, and for how long.
struct HttpLimits {
    size_t maxBody = 64 * 1024;
    size_t maxHead = 16 * 1024;
    // An idle keep-alive connection is closed after this.
    std::chrono::milliseconds keepAlive{2000};
    // From a request's first byte to its last; a head dripped in byte by byte
    // gets no longer than a fast one.
    std::chrono::milliseconds requestDeadline{10000};
    // For the whole reply to leave; a client that does not read is dropped.
    std::chrono::milliseconds writeDeadline{10000};
    // Open connections in all (0: the descriptor limit less `reservedDescriptors`)
    // and from one address.
    size_t maxConnections = 0;
    size_t reservedDescriptors = 64;
    size_t maxPerAddress = 64;
};

// A GET or HEAD for a file, and what answers it.
struct HttpFileRequest {
    std::string_view method;
    // As it came, query included.
    std::string_view target;
    std::string_view acceptEncoding;
    std::string_view ifNoneMatch;
};
// A reply body; shared, so that a reply kept in a cache is sent without a copy.
using HttpBody = std::shared_ptr<const std::string>;

// A HEAD or a 304 is sent as the head alone, with the body's length.
struct HttpFileAnswer {
    int status = 404;
    std::vector<std::pair<std::string, std::string>> headers;
    HttpBody body;
};

// What is served: POSTs to the paths `has` knows, answered with `handle`'s body.
struct HttpEndpoints {
    std::function<bool(const std::string& path)> has;
    // May throw: the client then gets a 500. `client` is the address the request came from (behind the
    // trusted proxy, the one it forwards).
    std::function<HttpBody(const std::string& path, std::string_view body, const std::string& client)> handle;
    // The body that refuses a request too large to read.
    std::string refused;
    // Paths answered on the I/O thread itself: cheap reads that never wait.
    std::function<bool(const std::string& path)> quick;
    // GET and HEAD, when set (the web game beside the API); nothing for a target that is not a file.
    std::function<std::optional<HttpFileAnswer>(const HttpFileRequest&)> files;
};

struct HttpServerOptions {
    // Threads that read and write sockets (and run the quick handlers).
    int ioThreads = 1;
    // Threads for the handlers that may take long (password hashes, store writes).
    int workThreads = 1;
    HttpLimits limits;
    // A reverse proxy whose X-Forwarded-For is believed; only from this address.
    std::string trustedProxy;
};

// HTTP/1.1 for the endpoints on Boost.Beast's parser: keep-alive, pipelining,
// Content-Length bodies, form POSTs, an access-log line per request on stderr
// (all of them written by the time run() returns) and a stop that finishes the
// requests in flight.
//
// Sockets are non-blocking and served by a few event loops, one a thread; a
// handler that may be slow runs on a separate pool, so no client's slowness or
// request holds a thread that other clients need.
class HttpServer {
public:
    HttpServer(HttpEndpoints endpoints, HttpServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // The bound port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); requests in flight are finished first.
    bool run();
    // Safe from any thread.
    void stop();

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace velmira
