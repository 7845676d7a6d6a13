/*
 * Lends connections under one mutex, with open_ counting the idle, the lent and those still being
 * opened, never more than size_. acquire() waits for canLend(), then lend() reuses an idle
 * connection or claims a place and connects. A Lease returns its connection through giveBack(),
 * which keeps it or frees its place.
 */
#include "store/postgres/PostgresPool.h"

#include <utility>

#include "store/Store.h"

namespace velmira {

PostgresPool::Lease::Lease(PostgresPool& pool, std::unique_ptr<pqxx::connection> connection)
    : pool_(pool), connection_(std::move(connection)) {}

PostgresPool::Lease::~Lease() {
    pool_.giveBack(std::move(connection_), discarded_);
}

void PostgresPool::Lease::discard() {
    if (!discarded_) {
        discarded_ = true;
        pool_.dropIdle();
    }
}

PostgresPool::PostgresPool(std::string url, std::size_t size, Setup setup, PostgresConnectGate& gate)
    : url_(std::move(url)), size_(size == 0 ? 1 : size), setup_(std::move(setup)), gate_(gate) {}

std::unique_ptr<PostgresPool::Lease> PostgresPool::acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [this] { return canLend(); });
    return lend(lock);
}

std::unique_ptr<PostgresPool::Lease> PostgresPool::acquire(std::chrono::milliseconds patience) {
    std::unique_lock lock(mutex_);
    if (!available_.wait_for(lock, patience, [this] { return canLend(); })) {
        throw StoreError("PostgreSQL: every connection stayed in use");
    }
    return lend(lock);
}

std::unique_ptr<PostgresPool::Lease> PostgresPool::lend(std::unique_lock<std::mutex>& lock) {
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return std::make_unique<Lease>(*this, std::move(connection));
    }
    // Claimed before unlocking, so that other threads cannot pass size_ during the slow connect:
    // with size_ 4 and open_ 3, this thread connects and the next one waits.
    ++open_;
    lock.unlock();
    return connect();
}

// Runs with a place counted in open_, which goes back unless a lease takes it.
std::unique_ptr<PostgresPool::Lease> PostgresPool::connect() {
    if (!gate_.open()) {
        // Frees the place lend() claimed and wakes a waiter; without this, each refusal would
        // shrink the pool by one for good.
        giveBack(nullptr, true);
        throw StoreError("PostgreSQL: the cluster does not answer");
    }
    try {
        auto connection = std::make_unique<pqxx::connection>(url_);
        setup_(*connection);
        gate_.succeeded();
        return std::make_unique<Lease>(*this, std::move(connection));
    } catch (const std::exception& e) {
        gate_.failed(e.what());
        giveBack(nullptr, true);
        throw;
    } catch (...) {
        gate_.failed("unknown error");
        giveBack(nullptr, true);
        throw;
    }
}

void PostgresPool::dropIdle() {
    std::vector<std::unique_ptr<pqxx::connection>> dropped;
    {
        std::lock_guard lock(mutex_);
        // Only idle connections leave the count here; the discarding lease still holds its place
        // until its destructor runs. With open_ 5 and 3 idle, 2 remain.
        open_ -= idle_.size();
        dropped.swap(idle_);
    }
    // Several places may have come free at once, so every waiter checks again.
    available_.notify_all();
    // Closed here, outside the lock.
}

void PostgresPool::giveBack(std::unique_ptr<pqxx::connection> connection, bool discarded) {
    {
        std::lock_guard lock(mutex_);
        if (connection && !discarded && connection->is_open()) {
            idle_.push_back(std::move(connection));
        } else {
            --open_;
        }
    }
    available_.notify_one();
}

} // namespace velmira
