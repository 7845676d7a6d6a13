/*
 * Reports a finished request's status, then its decoded answer or its error message, checking
 * between the two that the request still exists and is not cancelled.
 */
#include "platform/http/HttpOutcome.h"

namespace velmira {

void reportOutcome(HttpOutcome& o, const std::weak_ptr<HttpRequest>& request) {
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

} // namespace velmira
