#include "store/postgres/PostgresPool.h"

#include <utility>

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

PostgresPool::PostgresPool(std::string url, std::size_t size, Setup setup)
    : url_(std::move(url)), size_(size == 0 ? 1 : size), setup_(std::move(setup)) {}

std::unique_ptr<PostgresPool::Lease> PostgresPool::acquire() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [this] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
        auto connection = std::move(idle_.back());
        idle_.pop_back();
        return std::make_unique<Lease>(*this, std::move(connection));
    }
    ++open_;
    lock.unlock();
    try {
        auto connection = std::make_unique<pqxx::connection>(url_);
        setup_(*connection);
        return std::make_unique<Lease>(*this, std::move(connection));
    } catch (...) {
        giveBack(nullptr, true);
        throw;
    }
}

void PostgresPool::dropIdle() {
    std::vector<std::unique_ptr<pqxx::connection>> dropped;
    {
        std::lock_guard lock(mutex_);
        open_ -= idle_.size();
        dropped.swap(idle_);
    }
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

StorePoolUse PostgresPool::use() {
    std::lock_guard lock(mutex_);
    return {open_ - idle_.size(), open_, size_};
}

} // namespace velmira
