/*
 * Carries one request at a time: send drops the current one, posts the next and adapts the HTTP
 * callbacks to the caller's two handlers.
 */
#include "net/RequestChannel.h"

#include "platform/http/HttpClient.h"

namespace velmira {

RequestChannel::~RequestChannel() {
    release();
}

void RequestChannel::send(HttpClient& http, const std::string& url, const RequestVars& vars,
                          ReplyHandler onReply, FailureHandler onFailure) {
    release();
    HttpHandlers handlers;
    handlers.complete = [onReply](const FormVars& decoded, const std::string&) {
        onReply(ServerReply(decoded));
    };
    handlers.error = [onFailure](const std::string&) { onFailure(); };
    handlers.status = [onFailure](long status) {
        // Other statuses are ignored here, so an HTTP error code alone does not call onFailure.
        if (status == 0) {
            onFailure();
        }
    };
    request_ = http.post(url, vars.fields(), std::move(handlers));
}

void RequestChannel::release() {
    if (request_) {
        // The member is emptied before cancelling, so code reached from cancel already sees an
        // idle channel.
        std::shared_ptr<HttpRequest> released = std::move(request_);
        request_.reset();
        released->cancel();
    }
}

bool RequestChannel::busy() const {
    return request_ && !request_->finished() && !request_->cancelled();
}

} // namespace velmira
