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
    // The exchanges end with the keeper, and their ends cancel the requests: nothing reports after this.
    if (current == this) {
        current = nullptr;
    }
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
