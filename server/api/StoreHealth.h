#pragma once

#include "metrics/Metrics.h"
#include "store/Store.h"

namespace velmira {

// True when the store answers a read now: what readiness means.
bool storeAnswers(Store& store);
// Shows the store's pool in the metrics, when the store reports on it; the
// store must outlive the metrics' last reading.
void watchStorePool(Metrics& metrics, Store& store);

} // namespace velmira
