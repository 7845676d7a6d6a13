// The browser's HTTP client: the same requests and reports as the curl client, through emscripten's
// fetch, same origin. The browser calls back between frames; the reports wait for poll(), so they
// reach the game on its own loop as on the desktop.
#include "platform/http/HttpClient.h"

#include "platform/http/HttpOutcome.h"

#include <emscripten/fetch.h>

#include <cstring>
#include <utility>
#include <vector>

namespace velmira {

struct HttpRequest::Transfer {
    emscripten_fetch_t* fetch = nullptr;
    std::string postData;
    HttpHandlers handlers;
    std::weak_ptr<HttpClient::Impl> client;
    // Set by the browser's callback and read by poll(), which is how the report gets postponed.
    bool done = false;
    long status = 0;
    std::string body;

    ~Transfer() {
        if (fetch)
            emscripten_fetch_close(fetch);
    }
};

struct HttpClient::Impl {
    struct Entry {
        std::weak_ptr<HttpRequest> request;
        // Not owned: the request holds the transfer, and its cancel() removes this entry before
        // the transfer is destroyed.
        HttpRequest::Transfer* transfer;
    };
    std::vector<Entry> active;
    long totalTimeoutMs = 30000;
};

namespace {

// Serves success and failure alike, since takeOutcome judges by the status alone. The body is
// copied because detachTransfer closes the fetch, freeing its data, before the outcome is taken.
void finished(emscripten_fetch_t* fetch) {
    auto* t = static_cast<HttpRequest::Transfer*>(fetch->userData);
    t->done = true;
    t->status = fetch->status;
    if (fetch->data && fetch->numBytes > 0)
        t->body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
}

} // namespace

HttpRequest::~HttpRequest() {
    cancel();
}

// Closing aborts a fetch still under way and frees it; the null pointer keeps the Transfer
// destructor from closing it again. Once the client is gone there is no table to update, and the
// destructor does the closing.
void detachTransfer(HttpRequest::Transfer& t) {
    auto client = t.client.lock();
    if (!client)
        return;
    std::erase_if(client->active, [&](const auto& entry) { return entry.transfer == &t; });
    if (t.fetch) {
        emscripten_fetch_close(t.fetch);
        t.fetch = nullptr;
    }
}

// A status of 200 counts as answered, 404 becomes the error "HTTP status 404", and 0 means no HTTP
// answer came.
HttpOutcome takeOutcome(HttpRequest::Transfer& t) {
    const bool reached = t.status > 0;
    return {std::move(t.handlers), t.status, reached && t.status < 400, std::move(t.body),
            reached ? "HTTP status " + std::to_string(t.status)
                    : std::string("the browser could not reach the server")};
}

HttpClient::HttpClient() : impl_(std::make_shared<Impl>()) {}

HttpClient::~HttpClient() = default;

// Fetch takes one timeout for the whole request, so the connect limit goes unused.
void HttpClient::setTimeouts(long, long totalMs) {
    impl_->totalTimeoutMs = totalMs;
}

// The browser checks certificates against its own authorities.
void HttpClient::setCaFile(std::string) {}

std::shared_ptr<HttpRequest> HttpClient::post(const std::string& url, const FormFields& fields,
                                              HttpHandlers handlers) {
    std::shared_ptr<HttpRequest> request(new HttpRequest());
    auto t = std::make_unique<HttpRequest::Transfer>();
    t->postData = FormCodec::encode(fields);
    t->handlers = std::move(handlers);
    t->client = impl_;

    static const char* const headers[] = {"Content-Type", "application/x-www-form-urlencoded; charset=utf-8",
                                          nullptr};
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "POST");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.requestHeaders = headers;
    attr.requestData = t->postData.data();
    attr.requestDataSize = t->postData.size();
    attr.timeoutMSecs = static_cast<unsigned long>(impl_->totalTimeoutMs);
    // The callback gets this raw address, which stays the same when the unique_ptr moves into the
    // request below.
    attr.userData = t.get();
    attr.onsuccess = finished;
    attr.onerror = finished;
    request->transfer_ = std::move(t);
    request->transfer_->fetch = emscripten_fetch(&attr, url.c_str());
    impl_->active.push_back({request, request->transfer_.get()});
    return request;
}

int HttpClient::inFlight() const {
    return static_cast<int>(impl_->active.size());
}

// The browser never lets a page block; the loop comes back on the next frame.
void HttpClient::wait(int) {
    poll();
}

void HttpClient::poll() {
    std::shared_ptr<Impl> impl = impl_;
    // Finished requests are gathered first because finish() erases from active and a handler may
    // post, and either would invalidate a loop over it. The local impl keeps the table alive if a
    // handler destroys the client.
    std::vector<std::weak_ptr<HttpRequest>> done;
    for (auto& entry : impl->active)
        if (entry.transfer->done)
            done.push_back(entry.request);
    for (auto& request : done)
        HttpRequest::finish(request);
}

} // namespace velmira
