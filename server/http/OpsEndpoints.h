#pragma once

#include "http/HttpServer.h"
#include "metrics/Metrics.h"

#include <functional>

namespace velmira {

// What the operator's port answers, to GET and HEAD only: /healthz (the
// process serves), /readyz (200 "ready" when `ready` says so, else 503
// "not ready") and /metrics (the Prometheus text). Any other path is a 404.
// `metrics` and what `ready` reads must outlive the server these are given to.
HttpEndpoints opsEndpoints(const Metrics& metrics, std::function<bool()> ready);

} // namespace velmira
