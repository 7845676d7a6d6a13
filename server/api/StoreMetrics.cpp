/*
 * Registers gauges for the store's connection pool, each holding a reference to the store and
 * asking it afresh whenever the gauge is read.
 */
#include "api/StoreMetrics.h"

namespace velmira {

void watchStorePool(Metrics& metrics, Store& store) {
    // A store without a pool report gets no gauges at all, rather than gauges stuck at zero.
    if (!store.poolUse()) {
        return;
    }
    auto read = [&store](std::size_t StorePoolUse::*field) {
        return [&store, field] {
            auto use = store.poolUse();
            return use ? static_cast<double>((*use).*field) : 0.0;
        };
    };
    metrics.gauge("velmira_store_connections_in_use", "Store connections lent to transactions.",
                  read(&StorePoolUse::inUse));
    metrics.gauge("velmira_store_connections_open", "Store connections open, lent or idle.",
                  read(&StorePoolUse::open));
    metrics.gauge("velmira_store_connections_max", "Store connections the pool may open.",
                  read(&StorePoolUse::max));
}

} // namespace velmira
