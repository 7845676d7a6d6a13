#include "store/postgres/PostgresListsFeed.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

#include <pqxx/pqxx>

namespace velmira {

namespace {

constexpr int kRereadMs = 1000;
// After a lost connection the feed tries again at once, then ever more slowly, up to once a second.
constexpr int kFirstRetryMs = 100;
constexpr int kMaxRetryMs = 1000;

// Constructing it subscribes the connection to the channel, and get_notifs() calls it on the
// feed's thread. It must be destroyed before its connection.
class Announcements : public pqxx::notification_receiver {
public:
    Announcements(pqxx::connection& connection, ListsVersionBoard& board)
        : pqxx::notification_receiver(connection, PostgresListsFeed::kChannel), board_(board) {}

    void operator()(const std::string& payload, int) override {
        try {
            board_.raise(std::stoll(payload));
        } catch (const std::exception&) {
            // Not one of ours; the next reading of the version corrects any gap.
        }
    }

private:
    ListsVersionBoard& board_;
};

// The database's number, trusted even when lower than the board stands: a
// pg_restore puts an older number back, and the board must follow it there.
void trustReading(pqxx::connection& connection, ListsVersionBoard& board) {
    const auto raises = board.raises();
    pqxx::nontransaction tx(connection);
    board.trust(tx.exec_prepared1("lists_version")[0].as<int64_t>(), raises);
}

} // namespace

PostgresListsFeed::PostgresListsFeed(std::string url, ListsVersionBoard& board, Setup setup,
                                     PostgresConnectGate& gate)
    : url_(std::move(url)), board_(board), setup_(std::move(setup)), gate_(gate),
      stopFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (stopFd_ < 0) {
        throw std::runtime_error("eventfd failed");
    }
    thread_ = std::thread([this] { run(); });
}

PostgresListsFeed::~PostgresListsFeed() {
    const uint64_t one = 1;
    ssize_t written = ::write(stopFd_, &one, sizeof one);
    (void)written;
    // Joined before the close, so that the thread never polls a closed descriptor.
    thread_.join();
    ::close(stopFd_);
    board_.distrust();
}

void PostgresListsFeed::run() {
    int retryMs = kFirstRetryMs;
    do {
        std::unique_ptr<pqxx::connection> connection;
        try {
            connection = connect();
            retryMs = kFirstRetryMs;
            listen(*connection);
        } catch (const std::exception& e) {
            // The cluster went away or restarted: readers ask it directly until we are back.
            if (!connection) {
                gate_.failed(e.what());
                retryMs = std::min(2 * retryMs, kMaxRetryMs);
            }
        }
        board_.distrust();
    } while (wait(-1, retryMs));
}

std::unique_ptr<pqxx::connection> PostgresListsFeed::connect() {
    auto connection = std::make_unique<pqxx::connection>(url_);
    // Named, so that an operator can tell it among the pooled connections.
    pqxx::nontransaction(*connection).exec("SET application_name = 'velmira lists feed'");
    setup_(*connection);
    gate_.succeeded();
    return connection;
}

void PostgresListsFeed::listen(pqxx::connection& connection) {
    Announcements announcements(connection, board_);
    // Listening before reading: a move after the reading is heard.
    trustReading(connection, board_);
    auto nextRead = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRereadMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            nextRead - std::chrono::steady_clock::now());
        if (!wait(connection.sock(), static_cast<int>(std::max<int64_t>(left.count(), 0)))) {
            return;
        }
        connection.get_notifs();
        if (!connection.is_open()) {
            throw pqxx::broken_connection("the announcements stopped");
        }
        if (std::chrono::steady_clock::now() >= nextRead) {
            trustReading(connection, board_);
            // Reached again: a request whose connection failed meanwhile closed the gate for
            // nothing, or for a moment that has passed.
            gate_.succeeded();
            nextRead = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRereadMs);
        }
    }
}

bool PostgresListsFeed::wait(int fd, int timeoutMs) {
    pollfd fds[2] = {{stopFd_, POLLIN, 0}, {fd, POLLIN, 0}};
    const nfds_t count = fd >= 0 ? 2 : 1;
    int ready;
    do {
        ready = ::poll(fds, count, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    // A timeout leaves revents at 0 and gives true; the stop wins when both descriptors are ready.
    return (fds[0].revents & POLLIN) == 0;
}

} // namespace velmira
