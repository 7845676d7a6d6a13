#include "platform/http/HttpClient.h"

#include "platform/http/HttpOutcome.h"

namespace velmira {

namespace {

// The status, then the answer or the error. The handlers run from the outcome's copies: any of them may
// release the request, and then the rest stay silent.
void report(HttpOutcome& o, const std::weak_ptr<HttpRequest>& request) {
    if (o.handlers.status)
        o.handlers.status(o.status);
    auto alive = request.lock();
    if (!alive || alive->cancelled())
        return;
    alive.reset();
    if (o.answered) {
        if (o.handlers.complete)
            o.handlers.complete(FormCodec::decode(o.body), o.body);
    } else if (o.handlers.error) {
        o.handlers.error(o.message);
    }
}

} // namespace

// The destructor is each client's own: it ends a transfer that only that client knows.

void HttpRequest::cancel() {
    cancelled_ = true;
    if (transfer_)
        detachTransfer(*transfer_);
}

void HttpRequest::finish(const std::weak_ptr<HttpRequest>& weak) {
    auto request = weak.lock();
    if (!request || request->cancelled_ || request->finished_)
        return;
    detachTransfer(*request->transfer_);
    request->finished_ = true;
    HttpOutcome outcome = takeOutcome(*request->transfer_);
    request.reset();
    report(outcome, weak);
}

} // namespace velmira
