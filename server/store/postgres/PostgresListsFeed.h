#pragma once

#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <pqxx/connection>

#include "store/ListsVersionBoard.h"
#include "store/postgres/PostgresConnectGate.h"

// The notification channel, spliced into the statement that announces a move.
#define VELMIRA_LISTS_CHANNEL "velmira_lists"

namespace velmira {

// Keeps a board of the lists version current across instances: every instance
// that moves the version announces it on a notification channel, and this
// thread listens on its own connection. While that connection is down the
// board is not trusted, so readers ask the database; after a reconnection the
// version is read again before the board is trusted. It is also read once a
// second, which bounds how long a lost announcement could go unnoticed.
// While the cluster is away it is also what finds it back (requests do not try): it connects
// again with a backoff of at most a second, and its connection opens the gate for everyone.
class PostgresListsFeed {
public:
    static constexpr const char* kChannel = VELMIRA_LISTS_CHANNEL;
    using Setup = std::function<void(pqxx::connection&)>;

    // setup runs on every new connection and must prepare the store's statements.
    PostgresListsFeed(std::string url, ListsVersionBoard& board, Setup setup, PostgresConnectGate& gate);
    ~PostgresListsFeed();
    PostgresListsFeed(const PostgresListsFeed&) = delete;
    PostgresListsFeed& operator=(const PostgresListsFeed&) = delete;

private:
    void run();
    std::unique_ptr<pqxx::connection> connect();
    void listen(pqxx::connection& connection);
    // Waits for the descriptor to be readable, the stop or the timeout; false on the stop.
    bool wait(int fd, int timeoutMs);

    std::string url_;
    ListsVersionBoard& board_;
    Setup setup_;
    PostgresConnectGate& gate_;
    int stopFd_ = -1;
    std::thread thread_;
};

} // namespace velmira
