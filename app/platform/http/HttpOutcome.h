#pragma once

#include "platform/http/HttpClient.h"

#include <memory>
#include <string>

namespace velmira {

/// How a finished request ended, taken out of its transfer so that reporting it needs nothing of the
/// client.
struct HttpOutcome {
    HttpHandlers handlers;
    long status = 0;
    /// An HTTP answer below 400 came; else `message` says what went wrong.
    bool answered = false;
    std::string body;
    std::string message;
};

/// What each client defines for the request lifetime that the curl and the browser clients share
/// (HttpRequest.cpp): taking a transfer off its client, and the outcome out of a finished transfer.
void detachTransfer(HttpRequest::Transfer& transfer);
HttpOutcome takeOutcome(HttpRequest::Transfer& transfer);

} // namespace velmira
