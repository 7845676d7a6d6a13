#include "HttpServer.h"

#include "FormCodec.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace velmira {

namespace {

// A body this much over the limit is not read to its end; the connection is
// closed instead.
constexpr size_t kMaxDrain = 1024 * 1024;

thread_local std::chrono::steady_clock::time_point requestStart;

std::string resultOf(const std::string& body) {
    if (body.rfind("result=", 0) != 0) {
        return "-";
    }
    return body.substr(7, body.find('&') == std::string::npos ? std::string::npos : body.find('&') - 7);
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

} // namespace

HttpServer::HttpServer(const Routes& routes, int threads) : routes_(routes), log_(STDERR_FILENO) {
    server_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
    server_.set_tcp_nodelay(true);
    server_.set_keep_alive_max_count(10000);
    // An idle keep-alive connection holds a thread, and a stopping server waits
    // for it this long.
    server_.set_keep_alive_timeout(2);
    server_.set_read_timeout(10, 0);
    server_.set_write_timeout(10, 0);
    server_.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        logRequest(request, response);
    });
    // One pattern for every endpoint: the library tries its patterns one regex
    // at a time, while the endpoint table is a map.
    server_.Post(R"(/4_velmira/[A-Za-z0-9_]+\.php)",
                 [this](const httplib::Request& request, httplib::Response& response,
                        const httplib::ContentReader& reader) {
                     if (!routes_.has(request.path)) {
                         response.status = 404;
                         response.set_header("Connection", "close"); // the body is left unread
                         return;
                     }
                     answer(request, response, reader);
                 });
}

void HttpServer::answer(const httplib::Request& request, httplib::Response& response,
                        const httplib::ContentReader& reader) const {
    std::string body;
    size_t received = 0;
    bool complete = reader([&](const char* data, size_t length) {
        received += length;
        if (received <= kMaxBody) {
            body.append(data, length);
        }
        return received <= kMaxDrain;
    });
    Reply reply = Reply::code(Result::Refused);
    if (!complete) {
        response.set_header("Connection", "close");
    } else if (received <= kMaxBody) {
        reply = routes_.handle(request.path, body);
    }
    response.body = reply.body(); // moved, not copied: list replies are tens of kilobytes
    response.set_header("Content-Type", "application/x-www-form-urlencoded");
}

void HttpServer::logRequest(const httplib::Request& request, const httplib::Response& response) {
    // Path and outcome only: bodies carry passwords and tokens.
    auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestStart);
    char line[512];
    int length = std::snprintf(line, sizeof line, "%s %s %s %s %d result=%s %zu %.1fms\n", timestamp(),
                               request.remote_addr.c_str(), printable(request.method).c_str(),
                               printable(request.path).c_str(), response.status,
                               resultOf(response.body).c_str(), response.body.size(), elapsed.count());
    if (length > 0) {
        log_.add({line, std::min(static_cast<size_t>(length), sizeof line - 1)});
    }
}

int HttpServer::bind(const std::string& host, int port) {
    if (port == 0) {
        return server_.bind_to_any_port(host);
    }
    return server_.bind_to_port(host, port) ? port : -1;
}

bool HttpServer::run() {
    bool served = server_.listen_after_bind();
    log_.flush();
    return served;
}

void HttpServer::stop() {
    server_.stop();
}

} // namespace velmira
