// The game ending while it still waits for the server: the scripts in lifetimes/ against a server that takes
// connections and never answers. The sanitizer build runs them too.

#include "GameRun.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Listens on loopback; the kernel completes every connection, nobody ever reads or answers.
class SilentServer {
public:
    SilentServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(fd_, 16) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST(LifetimeScripts, TheGameEndsCleanlyWithALoadingPopupUp) {
    const fs::path dir = fs::path(VELMIRA_E2E_OUTPUT) / "lifetimes" / "exit_during_loading";
    fs::remove_all(dir);
    fs::create_directories(dir);
    SilentServer server;
    ASSERT_NE(server.port(), 0);
    const fs::path script = fs::path(VELMIRA_E2E_SCRIPTS) / "lifetimes" / "exit_during_loading.vm";
    const auto run = velmira::e2e::play(dir, script, "http://127.0.0.1:" + std::to_string(server.port()),
                                        "480x800", dir / "stderr.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
}

} // namespace
