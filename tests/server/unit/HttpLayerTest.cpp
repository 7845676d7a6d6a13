// The HTTP layer on its own: real sockets on loopback, endpoints that are
// fakes, no store.

#include "LoopbackHttp.h"
#include "http/HttpServer.h"
#include "http/HttpText.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace velmira {
namespace {

using namespace std::chrono_literals;
using test::talk;

// talk() reads until the server closes, so `last` puts Connection: close on the request. With last
// = false the connection ends only if a later request or the server itself closes it; otherwise
// talk() sits out its 20 s timeout.
std::string post(const std::string& path, const std::string& body, bool last = true) {
    return "POST " + path + " HTTP/1.1\r\nHost: t\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n" + (last ? "Connection: close\r\n" : "") + "\r\n" + body;
}

// The search resumes one character after each hit, so overlapping matches count too: count("aaa",
// "aa") is 2.
size_t count(const std::string& text, const std::string& part) {
    size_t found = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

// A gate that a slow handler waits at until the test opens it.
class Gate {
public:
    // The arrival is counted and announced before the handler blocks, which is what lets
    // waitForWaiter() see it. waiting_ never goes down again.
    void wait() {
        std::unique_lock lock(mutex_);
        ++waiting_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return open_; });
    }
    // Gives up with false after 20 s, so a request that never reaches its handler fails the test
    // instead of hanging it.
    bool waitForWaiter() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 20s, [this] { return waiting_ > 0; });
    }
    // Nothing closes the gate again: later waiters pass straight through, and opening it twice, as
    // TearDown() often does, changes nothing.
    void open() {
        std::lock_guard lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waiting_ = 0;
    bool open_ = false;
};

// Fake endpoints: /echo answers its body, /slow waits at the gate, /quick is
// answered on the event loop, /throw fails; files answer /file.txt.
class HttpLayerTest : public ::testing::Test {
protected:
    void start(HttpLimits limits = {}) {
        HttpEndpoints endpoints;
        // Paths arrive here decoded and without their query: "/a%20b?x=1" is looked up as "/a b".
        endpoints.has = [](const std::string& path) {
            return path == "/echo" || path == "/slow" || path == "/quick" || path == "/throw" ||
                   path == "/a b";
        };
        endpoints.handle = [this](const std::string& path, std::string_view body,
                                  const std::string& client) -> HttpBody {
            if (path == "/throw") {
                throw std::runtime_error("handler failed");
            }
            if (path == "/slow") {
                gate_.wait();
            }
            // The answer repeats what the handler was given, so a test can read path, body and
            // client address back from the response.
            return std::make_shared<const std::string>("result=0&path=" + path +
                                                       "&body=" + std::string(body) + "&client=" + client);
        };
        // Sent with status 200 in place of the handler's answer when the body for a known endpoint
        // is over the limit.
        endpoints.refused = "result=3";
        endpoints.quick = [](const std::string& path) { return path == "/quick"; };
        endpoints.files = [](const HttpFileRequest& request) -> std::optional<HttpFileAnswer> {
            if (request.target != "/file.txt") {
                return std::nullopt;
            }
            return HttpFileAnswer{
                200, {{"Content-Type", "text/plain"}}, std::make_shared<const std::string>("file body")};
        };
        HttpServerOptions options;
        options.ioThreads = 1;
        // With a single work thread, one /slow request occupies the whole pool. The test of quick
        // endpoints depends on this.
        options.workThreads = 1;
        options.limits = limits;
        server_ = std::make_unique<HttpServer>(std::move(endpoints), options);
        // Port 0 lets the system choose a free port, and bind() returns the one chosen.
        port_ = server_->bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->run(); });
    }

    void TearDown() override {
        // The gate opens first. A test that ended early may have left a handler waiting there, and
        // the join below would then wait for a request that cannot finish.
        gate_.open();
        // A test that has stopped the server itself resets server_, which skips this block;
        // joining thread_ a second time would throw.
        if (server_) {
            server_->stop();
            thread_.join();
        }
    }

    // Declared before server_, so it is destroyed after it: the /slow handler reaches the gate
    // through `this`.
    Gate gate_;
    std::unique_ptr<HttpServer> server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(HttpLayerTest, AnswersEachRequestByItsRoute) {
    start();
    struct Case {
        std::string request;
        std::string expected; // a part of the answer
    };
    // An endpoint answers POST only, so GET /echo is looked up among the files and gets 404. A
    // chunked body and two differing Content-Length headers are both refused with 400. The length
    // 9 is that of "file body".
    const Case cases[] = {
        {post("/echo", "a=1"), "HTTP/1.1 200 OK\r\nContent-Type: application/x-www-form-urlencoded\r\n"},
        {post("/echo", "a=1"), "result=0&path=/echo&body=a=1&client=127.0.0.1"},
        {post("/a%20b?x=1", ""), "path=/a b&body="},
        {post("/nothing", ""), "HTTP/1.1 404 Not Found\r\n"},
        {post("/throw", ""), "HTTP/1.1 500 Internal Server Error\r\n"},
        {"GET /echo HTTP/1.1\r\nConnection: close\r\n\r\n",
         "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n"},
        {"GET /file.txt HTTP/1.1\r\nConnection: close\r\n\r\n",
         "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 9\r\nConnection: close\r\n\r\nfile "
         "body"},
        {"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
         "HTTP/1.1 400 Bad Request\r\n"},
        {"POST /echo HTTP/1.1\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab",
         "HTTP/1.1 400 Bad Request\r\n"},
    };
    for (const auto& c : cases) {
        // Each case has its own connection, so an answer cannot be affected by the case before it.
        EXPECT_NE(talk(port_, c.request).find(c.expected), std::string::npos) << c.request;
    }
}

TEST_F(HttpLayerTest, HeadOfAFileCarriesTheLengthWithoutTheBody) {
    start();
    std::string answer = talk(port_, "HEAD /file.txt HTTP/1.1\r\nConnection: close\r\n\r\n");
    EXPECT_NE(answer.find("Content-Length: 9\r\n"), std::string::npos) << answer;
    EXPECT_EQ(answer.find("file body"), std::string::npos) << answer;
}

TEST_F(HttpLayerTest, KeepsTheConnectionForPipelinedRequestsInOrder) {
    start();
    // The first is held until the others have arrived behind it.
    std::thread opener([this] {
        // The pause gives the two requests behind /slow time to be read. The gate is opened even
        // if the wait timed out, so that talk() can end.
        if (gate_.waitForWaiter()) {
            std::this_thread::sleep_for(50ms);
        }
        gate_.open();
    });
    // /quick does not need the busy work thread, so its answer could be ready before that of
    // /slow; it must still be sent second. Only the third request asks for the close, hence the
    // single Connection: close below.
    std::string answer =
        talk(port_, post("/slow", "n=1", false) + post("/quick", "n=2", false) + post("/echo", "n=3"));
    opener.join();
    // This has to hold before positions are compared: a missing "n=3" would give npos, which is
    // greater than any position, and the comparison would pass.
    ASSERT_EQ(count(answer, "HTTP/1.1 200 OK"), 3u) << answer;
    EXPECT_LT(answer.find("n=1"), answer.find("n=2"));
    EXPECT_LT(answer.find("n=2"), answer.find("n=3"));
    EXPECT_EQ(count(answer, "Connection: close"), 1u) << answer;
}

TEST_F(HttpLayerTest, QuickEndpointsAreAnsweredWhileTheWorkPoolIsBusy) {
    start();
    std::thread slow([this] { talk(port_, post("/slow", "")); });
    // Once the handler is at the gate the pool is known to be busy; sending /quick earlier would
    // prove nothing.
    ASSERT_TRUE(gate_.waitForWaiter());
    // The one work thread waits at the gate: only the event loop can answer this.
    EXPECT_NE(talk(port_, post("/quick", "q=1")).find("body=q=1"), std::string::npos);
    gate_.open();
    slow.join();
}

TEST_F(HttpLayerTest, RefusesABodyOverTheLimitByItsRoute) {
    HttpLimits limits;
    limits.maxBody = 16;
    start(limits);
    // One byte over the limit of 16.
    std::string big(17, 'x');
    // The request does not ask for a close, so the Connection: close in the answer is the server's
    // own decision. An unknown path gets 404 even with a body that is too large.
    std::string endpoint = talk(port_, post("/echo", big, false));
    EXPECT_NE(endpoint.find("HTTP/1.1 200 OK\r\n"), std::string::npos) << endpoint;
    EXPECT_NE(endpoint.find("Connection: close\r\n\r\nresult=3"), std::string::npos) << endpoint;
    EXPECT_NE(talk(port_, post("/nothing", big)).find("HTTP/1.1 404"), std::string::npos);
}

TEST_F(HttpLayerTest, TurnsAwayConnectionsOverTheCap) {
    HttpLimits limits;
    limits.maxConnections = 1;
    start(limits);
    std::string first;
    std::thread holder([&] { first = talk(port_, post("/slow", "")); });
    // The first connection must be counted before the second is opened, and a handler at the gate
    // proves that it is.
    ASSERT_TRUE(gate_.waitForWaiter());
    EXPECT_EQ(talk(port_, post("/echo", "")),
              "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    gate_.open();
    holder.join();
    EXPECT_NE(first.find("HTTP/1.1 200 OK"), std::string::npos) << first;
}

TEST_F(HttpLayerTest, StopFinishesTheRequestInFlight) {
    start();
    std::string answer;
    // Sent without Connection: close, so the header expected in the answer has to come from the
    // server that is stopping.
    std::thread client([&] { answer = talk(port_, post("/slow", "s=1", false)); });
    ASSERT_TRUE(gate_.waitForWaiter());
    // The request is still at the gate here, so stop() has to return without waiting for it. The
    // thread in run() ends only after the gate opens, and the client must still get its whole
    // answer.
    server_->stop();
    gate_.open();
    thread_.join();
    client.join();
    // Tells TearDown() that the server is already stopped and its thread joined.
    server_.reset();
    EXPECT_NE(answer.find("body=s=1"), std::string::npos) << answer;
    EXPECT_NE(answer.find("Connection: close"), std::string::npos) << answer;
}

TEST(HttpTextTest, DecodesPathsAndForwardedAddresses) {
    struct Case {
        std::string in;
        std::string path;
    };
    // The query is cut off and valid escapes are decoded, %2f to a slash included. Malformed ones
    // stay as they are: "/%41%2f%zz" becomes "/A/%zz".
    for (const auto& c : std::initializer_list<Case>{
             {"/a/b?c=%41", "/a/b"}, {"/%41%2f%zz", "/A/%zz"}, {"/end%4", "/end%4"}, {"", ""}}) {
        EXPECT_EQ(decodedPath(c.in), c.path) << c.in;
    }
    // Only the entry after the last comma counts, without its surrounding spaces. If it is not an
    // address the result is empty; an earlier valid entry is not used instead.
    for (const auto& c : std::initializer_list<Case>{{"10.0.0.1, 192.0.2.7 ", "192.0.2.7"},
                                                     {"::1", "::1"},
                                                     {"198.51.100.2,not-an-address", ""},
                                                     {"", ""}}) {
        EXPECT_EQ(lastForwarded(c.in), c.path) << c.in;
    }
    EXPECT_EQ(resultOf("result=3&x=1"), "3");
    EXPECT_EQ(resultOf("x=1"), "-");
    EXPECT_EQ(printable("a\nb"), "a?b");
}

} // namespace
} // namespace velmira
