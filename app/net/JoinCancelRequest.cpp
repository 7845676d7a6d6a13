/*
 * Posts the cancel request for an ID and keeps its handle in a process-wide list until it has
 * finished. Finished handles are swept out on a completion, on an error, before a new send and
 * before a count.
 */
#include "net/JoinCancelRequest.h"

#include "net/RequestVars.h"
#include "platform/backend/Platform.h"
#include "platform/http/HttpClient.h"
#include "state/CONFIG.h"
#include "toolkit/Quorin_Util.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace velmira {

namespace {

// Dropping a request would abort it, so each is held until it has finished.
std::vector<std::shared_ptr<HttpRequest>>& outstanding() {
    // Built on first use and shared by the functions below.
    static std::vector<std::shared_ptr<HttpRequest>> requests;
    return requests;
}

void dropFinished() {
    auto& held = outstanding();
    held.erase(
        std::remove_if(held.begin(), held.end(), [](const auto& request) { return request->finished(); }),
        held.end());
}

} // namespace

void JoinCancelRequest::send(const std::string& id) {
    if (!Quorin_Util::PLATFORM) {
        return;
    }
    dropFinished();
    HttpHandlers handlers;
    // The handlers capture nothing, so they hold no handle to their own request and cannot keep it
    // alive.
    handlers.complete = [](const FormVars&, const std::string&) { dropFinished(); };
    handlers.error = [](const std::string&) { dropFinished(); };
    outstanding().push_back(Quorin_Util::PLATFORM->http().post(
        CONFIG::USER_JOIN_STEP_1_CANCEL_URL, RequestVars().add("ID", id).fields(), handlers));
}

int JoinCancelRequest::pending() {
    // Sweeping first keeps requests that have already finished out of the count.
    dropFinished();
    return static_cast<int>(outstanding().size());
}

} // namespace velmira
