/*
 * Builds the operator's endpoints as closures over the metrics and the readiness check. Everything
 * is answered through `files`; the POST side is filled with stubs that know no path.
 */
#include "http/OpsEndpoints.h"

#include "http/HttpText.h"

namespace velmira {

namespace {

// "no-store" keeps a cache between server and operator from repeating an old state.
HttpFileAnswer text(int status, std::string body, const char* type = "text/plain; charset=utf-8") {
    return {status,
            {{"Content-Type", type}, {"Cache-Control", "no-store"}},
            std::make_shared<const std::string>(std::move(body))};
}

} // namespace

HttpEndpoints opsEndpoints(const Metrics& metrics, std::function<bool()> ready) {
    HttpEndpoints endpoints;
    endpoints.has = [](const std::string&) { return false; };
    endpoints.handle = [](const std::string&, std::string_view, const std::string&) { return HttpBody(); };
    endpoints.files = [&metrics, ready = std::move(ready)](
                          const HttpFileRequest& request) -> std::optional<HttpFileAnswer> {
        // Decoding drops the query first, so "/healthz?x=1" still matches.
        std::string path = decodedPath(request.target);
        if (path == "/healthz") {
            return text(200, "ok\n");
        }
        if (path == "/readyz") {
            // Asked anew on each request, so the answer can change in both directions while the
            // process runs.
            return ready() ? text(200, "ready\n") : text(503, "not ready\n");
        }
        if (path == "/metrics") {
            return text(200, metrics.text(), "text/plain; version=0.0.4; charset=utf-8");
        }
        return std::nullopt;
    };
    return endpoints;
}

} // namespace velmira
