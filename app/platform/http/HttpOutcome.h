#pragma once

#include "platform/http/HttpClient.h"

#include <memory>
#include <string>

namespace velmira {

/// How a finished request ended, taken out of its transfer so that reporting it needs nothing of the
/// client: the curl and the browser clients both report through `reportOutcome`.
struct HttpOutcome {
    HttpHandlers handlers;
    long status = 0;
    /// An HTTP answer below 400 came; else `message` says what went wrong.
    bool answered = false;
    std::string body;
    std::string message;
};

/// The status, then the answer or the error. The handlers run from the outcome's copies: any of them may
/// release the request, and then the rest stay silent.
void reportOutcome(HttpOutcome& outcome, const std::weak_ptr<HttpRequest>& request);

} // namespace velmira
