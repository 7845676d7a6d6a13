#pragma once

#include "common/FormCodec.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace velmira {

/// What a request reports, always from `HttpClient::poll` on the event loop: `status` first (0 when no
/// HTTP answer came), then exactly one of `complete` (an answer below 400) or `error`.
struct HttpHandlers {
    std::function<void(long status)> status;
    std::function<void(const FormVars& vars, const std::string& body)> complete;
    std::function<void(const std::string& message)> error;
};

class HttpClient;

/// One request in flight. Dropping the last reference (or `cancel`) aborts it, and from then on it
/// reports nothing, not even from a handler of the same completion.
class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    void cancel();
    bool finished() const { return finished_; }
    bool cancelled() const { return cancelled_; }

    struct Transfer;

private:
    friend class HttpClient;
    HttpRequest() = default;
    // Reports a finished request once, unless it was cancelled; a client's poll calls it.
    static void finish(const std::weak_ptr<HttpRequest>& request);

    std::unique_ptr<Transfer> transfer_;
    bool finished_ = false;
    bool cancelled_ = false;
};

/// Form-encoded POSTs on libcurl's multi interface; no threads, the owner's loop calls `poll`.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<HttpRequest> post(const std::string& url, const FormFields& fields,
                                      HttpHandlers handlers);

    /// Moves transfers on and reports finished ones; never blocks.
    void poll();
    /// Blocks until a transfer has something to do or `maxMs` passed, then polls.
    void wait(int maxMs);
    int inFlight() const;

    void setTimeouts(long connectMs, long totalMs);
    /// The certificate authorities that https peers must chain to, as a PEM file, for requests posted from
    /// now on; empty (the default) leaves curl's system bundle.
    void setCaFile(std::string path);

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

} // namespace velmira
