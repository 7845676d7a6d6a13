/*
 * Runs form-encoded POSTs on one curl multi handle and turns finished transfers into outcomes for
 * their requests to report. post() builds a Transfer, owned by the request it returns, and enters
 * it in the client's table under its easy handle. poll() lets curl move data, looks up completed
 * handles in that table and passes their requests to HttpRequest::finish, which calls
 * detachTransfer and then takeOutcome. Transfers refer back to the client weakly, so either side
 * may go first.
 */
#include "platform/http/HttpClient.h"

#include "platform/http/HttpOutcome.h"

#include <curl/curl.h>

#include <mutex>
#include <utility>
#include <vector>

namespace velmira {

struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // curl reads these bytes in place without copying them, so they must stay unchanged while the
    // transfer runs.
    std::string postData;
    std::string body;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpHandlers handlers;
    std::weak_ptr<HttpClient::Impl> client;
    bool attached = false;
    CURLcode code = CURLE_OK;

    // The easy handle goes first because it still points at the header list. It must already be
    // out of the multi handle, which the request's cancel() sees to.
    ~Transfer() {
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
    }
};

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    struct Entry {
        std::weak_ptr<HttpRequest> request;
        HttpRequest::Transfer* transfer;
    };
    std::map<CURL*, Entry> active;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::string caFile;

    // Requests may outlive the client, so their transfers are marked detached before the multi
    // handle goes. The raw pointer is followed only while its request exists.
    ~Impl() {
        for (auto& [easy, entry] : active) {
            curl_multi_remove_handle(multi, easy);
            if (!entry.request.expired())
                entry.transfer->attached = false;
        }
        curl_multi_cleanup(multi);
    }
};

namespace {

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

HttpRequest::~HttpRequest() {
    cancel();
}

// Serves cancel() and finish() alike, so a repeated call, or one after the client's end, does
// nothing. The easy handle itself survives, and takeOutcome can still query it.
void detachTransfer(HttpRequest::Transfer& t) {
    auto client = t.client.lock();
    if (!client || !t.attached)
        return;
    curl_multi_remove_handle(client->multi, t.easy);
    client->active.erase(t.easy);
    t.attached = false;
}

HttpClient::HttpClient() : impl_(std::make_shared<Impl>()) {
    initCurlOnce();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() = default;

void HttpClient::setTimeouts(long connectMs, long totalMs) {
    impl_->connectTimeoutMs = connectMs;
    impl_->totalTimeoutMs = totalMs;
}

void HttpClient::setCaFile(std::string path) {
    impl_->caFile = std::move(path);
}

std::shared_ptr<HttpRequest> HttpClient::post(const std::string& url, const FormFields& fields,
                                              HttpHandlers handlers) {
    std::shared_ptr<HttpRequest> request(new HttpRequest());
    auto t = std::make_unique<HttpRequest::Transfer>();
    t->easy = curl_easy_init();
    t->postData = FormCodec::encode(fields);
    t->handlers = std::move(handlers);
    t->client = impl_;
    t->headers = curl_slist_append(nullptr, "Content-Type: application/x-www-form-urlencoded; charset=utf-8");
    // A header name without a value removes curl's own Expect header, so a larger body is not held
    // back for a 100 Continue.
    t->headers = curl_slist_append(t->headers, "Expect:");

    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postData.c_str());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->postData.size()));
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t->body);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, impl_->connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, impl_->totalTimeoutMs);
    // curl sends a request again, on a new connection, when a reused connection closes before any answer:
    // a save the server carried out would be carried out twice. A connection that is never reused is never
    // retried, so every request gets one of its own.
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    if (!impl_->caFile.empty())
        curl_easy_setopt(e, CURLOPT_CAINFO, impl_->caFile.c_str());

    // Moving the unique_ptr leaves the Transfer at its address, so the pointers given to curl
    // above stay valid.
    request->transfer_ = std::move(t);
    if (curl_multi_add_handle(impl_->multi, e) == CURLM_OK) {
        request->transfer_->attached = true;
        impl_->active[e] = {request, request->transfer_.get()};
    }
    return request;
}

int HttpClient::inFlight() const {
    return static_cast<int>(impl_->active.size());
}

void HttpClient::wait(int maxMs) {
    if (!impl_->active.empty())
        curl_multi_poll(impl_->multi, nullptr, 0, maxMs, nullptr);
    poll();
}

// A 404 arrives as CURLE_OK, so answered is false and the message is "HTTP status 404". A timeout
// leaves the status at 0 and takes curl's error text, or the generic text for the code when the
// buffer is empty.
HttpOutcome takeOutcome(HttpRequest::Transfer& t) {
    const CURLcode code = t.code;
    HttpOutcome o;
    o.handlers = std::move(t.handlers);
    if (code == CURLE_OK)
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &o.status);
    o.answered = code == CURLE_OK && o.status > 0 && o.status < 400;
    o.body = std::move(t.body);
    if (code == CURLE_OK)
        o.message = "HTTP status " + std::to_string(o.status);
    else
        o.message = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
    return o;
}

void HttpClient::poll() {
    // A handler may end the client itself; the transfer table outlives it until this call returns.
    std::shared_ptr<Impl> impl = impl_;
    if (impl->active.empty())
        return;
    int running = 0;
    curl_multi_perform(impl->multi, &running);
    // Reporting waits until the message queue is read: finishing removes handles, which
    // invalidates curl's messages, and handlers may post or cancel. A finished request that an
    // earlier handler drops is skipped through its weak reference.
    std::vector<std::weak_ptr<HttpRequest>> finished;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        auto it = impl->active.find(msg->easy_handle);
        if (it != impl->active.end()) {
            it->second.transfer->code = msg->data.result;
            finished.push_back(it->second.request);
        }
    }
    for (auto& request : finished)
        HttpRequest::finish(request);
}

} // namespace velmira
