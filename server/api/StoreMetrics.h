#pragma once

#include "metrics/Metrics.h"
#include "store/Store.h"

namespace velmira {

// Shows the store's pool in the metrics, when the store reports on it; the
// store must outlive the metrics' last reading.
void watchStorePool(Metrics& metrics, Store& store);

} // namespace velmira
