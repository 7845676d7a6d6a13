#pragma once

#include "ChildProcess.h"

#include <string>
#include <vector>

// The real velmira-server binary as a child process of the test.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess() { terminate(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts it with these flags (plus --listen 127.0.0.1:0) and waits at most StartDeadline for its
    // "listening on" line; stderr goes to `logFile`. `descriptors`, when set, is its open-file limit
    // (soft and hard). False on failure.
    bool start(const std::vector<std::string>& flags, const std::string& logFile, int descriptors = 0);
    // SIGTERM and a wait of at most StopDeadline; the exit status, or -1 when it died of a signal (also when
    // it had to be killed).
    int terminate();
    void kill();

    int port() const { return port_; }
    pid_t pid() const { return process_.pid(); }
    const std::string& listeningLine() const { return line_; }
    // The next line of its standard output after the listening line; empty when none came in time.
    std::string readLine(std::chrono::milliseconds deadline = StartDeadline) {
        return process_.readLine(deadline);
    }

    static constexpr std::chrono::seconds StartDeadline{30};
    static constexpr std::chrono::seconds StopDeadline{30};

private:
    velmira::test::ChildProcess process_;
    int port_ = 0;
    std::string line_;
};
