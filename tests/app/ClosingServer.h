#pragma once

// A loopback HTTP peer that reads each request whole and then hangs up without an answer, counting what
// arrived: the server that carried out a request and died before it could reply. Optionally it answers
// the first request and keeps that connection open, so that the next request travels on a kept-alive one.

#include "Loopback.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velmira::test {

class ClosingServer {
public:
    explicit ClosingServer(bool answerFirst = false) : answerFirst_(answerFirst) {
        listener_ = listenLoopback(8, port_);
        thread_ = std::thread([this] { serve(); });
    }
    ~ClosingServer() {
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    ClosingServer(const ClosingServer&) = delete;
    ClosingServer& operator=(const ClosingServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    /// The bodies of the requests that arrived, in order.
    std::vector<std::string> bodies() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return bodies_;
    }

private:
    bool readable(int fd) const {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0)
                return true;
        }
        return false;
    }

    // One request, head and body; false when the peer went away first.
    bool readRequest(int fd, std::string& pending) {
        for (;;) {
            std::size_t headEnd = pending.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                std::size_t length = 0;
                std::size_t field = pending.find("Content-Length:");
                if (field != std::string::npos && field < headEnd)
                    length = std::strtoul(pending.c_str() + field + 15, nullptr, 10);
                if (pending.size() >= headEnd + 4 + length) {
                    std::lock_guard<std::mutex> lock(mutex_);
                    bodies_.push_back(pending.substr(headEnd + 4, length));
                    pending.erase(0, headEnd + 4 + length);
                    return true;
                }
            }
            char buffer[4096];
            if (!readable(fd))
                return false;
            ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            pending.append(buffer, static_cast<std::size_t>(got));
        }
    }

    void serve() {
        while (readable(listener_)) {
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0)
                continue;
            std::string pending;
            while (readRequest(fd, pending)) {
                if (!answerFirst_ || answered_)
                    break;
                answered_ = true;
                const std::string reply =
                    "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 8\r\n\r\nresult=0";
                ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
            }
            ::close(fd);
        }
    }

    bool answerFirst_;
    bool answered_ = false;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> bodies_;
    std::thread thread_;
};

} // namespace velmira::test
