#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace velmira {

class LoadingExchange;

// Holds the exchanges whose loading popup has gone while their request is out, until the request reports, so
// that a late reply still updates the shared state. The game's root owns the keeper in use; when it ends, the
// requests still out end with it, and an exchange whose popup goes after that is let go at once.
class ExchangeKeeper {
public:
    // The keeper in use from now on.
    ExchangeKeeper();
    ~ExchangeKeeper();
    ExchangeKeeper(const ExchangeKeeper&) = delete;
    ExchangeKeeper& operator=(const ExchangeKeeper&) = delete;

    // The keeper in use, or nullptr when the game has none (it has ended, or has not begun).
    static ExchangeKeeper* inUse();

    void keep(std::shared_ptr<LoadingExchange> exchange);
    void forget(const LoadingExchange& exchange);
    std::size_t size() const { return kept_.size(); }

private:
    std::vector<std::shared_ptr<LoadingExchange>> kept_;
};

} // namespace velmira
