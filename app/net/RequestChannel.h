#pragma once

#include "net/RequestVars.h"
#include "net/ServerReply.h"

#include <functional>
#include <memory>
#include <string>

namespace velmira {

class HttpClient;
class HttpRequest;

// At most one request to the content server at a time. Sending lets go of the previous request, whose late
// completion is then never handled; so does releasing the channel or destroying it.
class RequestChannel {
public:
    using ReplyHandler = std::function<void(const ServerReply&)>;
    // A transport error, or the HTTP status 0; one broken connection may report both.
    using FailureHandler = std::function<void()>;

    RequestChannel() = default;
    ~RequestChannel();
    RequestChannel(const RequestChannel&) = delete;
    RequestChannel& operator=(const RequestChannel&) = delete;

    void send(HttpClient& http, const std::string& url, const RequestVars& vars, ReplyHandler onReply,
              FailureHandler onFailure);
    void release();
    // Whether a request is out and has not reported yet.
    bool busy() const;

private:
    std::shared_ptr<HttpRequest> request_;
};

} // namespace velmira
