#include "net/ExchangeKeeper.h"

#include "net/LoadingExchange.h"

#include <algorithm>

namespace velmira {

namespace {

ExchangeKeeper* current = nullptr;

} // namespace

ExchangeKeeper::ExchangeKeeper() {
    current = this;
}

ExchangeKeeper::~ExchangeKeeper() {
    if (current == this) {
        current = nullptr;
    }
    // Ending an exchange cancels its request; nothing reports from here on.
    std::vector<std::shared_ptr<LoadingExchange>> ending = std::move(kept_);
    kept_.clear();
}

ExchangeKeeper* ExchangeKeeper::inUse() {
    return current;
}

void ExchangeKeeper::keep(std::shared_ptr<LoadingExchange> exchange) {
    kept_.push_back(std::move(exchange));
}

void ExchangeKeeper::forget(const LoadingExchange& exchange) {
    kept_.erase(std::remove_if(kept_.begin(), kept_.end(),
                               [&exchange](const auto& held) { return held.get() == &exchange; }),
                kept_.end());
}

} // namespace velmira
