#pragma once

#include <mutex>
#include <string>

namespace velmira {

// Whether new connections to the cluster are worth trying. Once an attempt fails, the cluster
// counts as down: requests then fail at once instead of each waiting on a dead server (a
// silent address holds an attempt for the whole connect timeout). Only the lists feed goes on
// trying, on its own thread and with a bounded backoff, and every time it reaches the cluster
// it opens the gate again.
class PostgresConnectGate {
public:
    bool open() const;
    // A connection was opened or answered.
    void succeeded();
    // An attempt failed with `error`. Logs one line when the cluster goes down, and one more
    // whenever the reason changes (a refused connection, then a schema this server cannot use).
    void failed(const std::string& error);

private:
    mutable std::mutex mutex_;
    bool down_ = false;
    std::string reason_;
};

} // namespace velmira
