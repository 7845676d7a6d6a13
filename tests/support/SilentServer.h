#pragma once

// A server that never answers, for what the game does while it waits.

#include "Loopback.h"

#include <unistd.h>

#include <string>

namespace velmira::test {

// Listens on loopback; the kernel completes every connection, nobody ever reads or answers.
class SilentServer {
public:
    SilentServer() { fd_ = listenLoopback(16, port_); }
    ~SilentServer() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

} // namespace velmira::test
