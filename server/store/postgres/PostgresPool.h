#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <pqxx/connection>

#include "store/postgres/PostgresConnectGate.h"

namespace velmira {

// A fixed-size pool of PostgreSQL connections. Connections are opened on first need, so a
// pool sized to the server's threads costs the cluster only what the load asks for; a request
// waits when all of them are lent out. New connections are opened only as the gate allows.
class PostgresPool {
public:
    using Setup = std::function<void(pqxx::connection&)>;

    // A connection on loan; it goes back to the pool on destruction unless discard() was called.
    class Lease {
    public:
        Lease(PostgresPool& pool, std::unique_ptr<pqxx::connection> connection);
        Lease(Lease&&) = delete;
        ~Lease();

        pqxx::connection& connection() { return *connection_; }
        // The connection broke or is in an unknown state: close it instead of lending it again.
        // The idle ones go too, since what broke one (a restart of the cluster, an
        // administrator ending the sessions) has most likely broken them all.
        void discard();

    private:
        PostgresPool& pool_;
        std::unique_ptr<pqxx::connection> connection_;
        bool discarded_ = false;
    };

    // setup runs once on every new connection (prepared statements live per connection).
    PostgresPool(std::string url, std::size_t size, Setup setup, PostgresConnectGate& gate);

    // Throws what libpqxx throws when a new connection fails, and StoreError when the gate
    // refuses one or, with `patience`, when none came free in that time.
    std::unique_ptr<Lease> acquire();
    std::unique_ptr<Lease> acquire(std::chrono::milliseconds patience);
    std::size_t size() const { return size_; }

private:
    bool canLend() const { return !idle_.empty() || open_ < size_; }
    std::unique_ptr<Lease> lend(std::unique_lock<std::mutex>& lock);
    std::unique_ptr<Lease> connect();
    void dropIdle();
    void giveBack(std::unique_ptr<pqxx::connection> connection, bool discarded);

    std::string url_;
    std::size_t size_;
    Setup setup_;
    PostgresConnectGate& gate_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<pqxx::connection>> idle_;
    std::size_t open_ = 0;
};

} // namespace velmira
