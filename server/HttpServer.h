#pragma once

#include "AccessLog.h"
#include "Routes.h"

#include <httplib.h>
#include <string>

namespace velmira {

// cpp-httplib glue: one POST route per endpoint, bodies read through a
// content reader (the library's own form parser stops at 8 KiB), an
// access-log line per request on stderr (all of them written by the time
// the server is destroyed), and a clean stop.
class HttpServer {
public:
    static constexpr size_t kMaxBody = 64 * 1024;

    HttpServer(const Routes& routes, int threads);

    // The bound port, or -1.
    int bind(const std::string& host, int port);
    // Serves until stop(); requests in flight are finished first.
    bool run();
    void stop();

private:
    void answer(const httplib::Request& request, httplib::Response& response,
                const httplib::ContentReader& reader) const;
    void logRequest(const httplib::Request& request, const httplib::Response& response);

    const Routes& routes_;
    AccessLog log_;
    httplib::Server server_;
};

} // namespace velmira
