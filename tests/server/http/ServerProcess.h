#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The real velmira-server binary as a child process.
class ServerProcess {
public:
    ServerProcess() = default;
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    // Starts it with these flags (plus --listen 127.0.0.1:0) and waits for
    // its "listening on" line; stderr goes to `logFile`. False on failure.
    // `descriptors`, when set, is its open-file limit (soft and hard).
    bool start(const std::vector<std::string>& flags, const std::string& logFile, int descriptors = 0);
    // SIGTERM and wait; the exit status, or -1 when it died of a signal.
    int terminate();
    void kill();

    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    const std::string& listeningLine() const { return line_; }

private:
    int waitForExit();

    pid_t pid_ = -1;
    int port_ = 0;
    std::string line_;
};
