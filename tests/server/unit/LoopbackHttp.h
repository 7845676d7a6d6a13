#pragma once

#include "Loopback.h"

#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace velmira::test {

// Sends `text` on a fresh loopback connection and reads until the server
// closes it (or 20 s pass).
inline std::string talk(int port, const std::string& text) {
    int fd = connectLoopback(port);
    if (fd < 0) {
        return {};
    }
    timeval timeout{20, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    std::string received;
    if (send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size())) {
        char chunk[4096];
        ssize_t n = 0;
        while ((n = recv(fd, chunk, sizeof chunk, 0)) > 0) {
            received.append(chunk, static_cast<size_t>(n));
        }
    }
    close(fd);
    return received;
}

} // namespace velmira::test
