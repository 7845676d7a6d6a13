/*
 * Runs velmira::HttpClient against real servers on the loopback interface and checks which
 * handlers run, how often and with what. A typical test starts a server, posts with handlers that
 * write into a Seen, turns the client's loop through runUntilIdle, and only then reads the Seen.
 * The pointer that post returns is kept in a local until the end, because letting go of it
 * silences the request. The https test makes its own certificates first, and the FormCodec test at
 * the end needs no server at all.
 */
#include "platform/http/HttpClient.h"

#include "ClosingServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A real HTTP server on a loopback port, answering what each test asks for.
class LocalServer {
public:
    // The routes are registered before the listening thread starts, so the first request already
    // finds them all.
    LocalServer() {
        // Read through a content reader: the library refuses form bodies over 8 KiB otherwise.
        server_.Post("/echo",
                     [](const httplib::Request&, httplib::Response& res, const httplib::ContentReader& read) {
                         std::string body;
                         // The reader may hand the body over in several pieces, so they are
                         // appended; returning true asks for the next one.
                         read([&](const char* data, size_t length) {
                             body.append(data, length);
                             return true;
                         });
                         // Only the length goes back, which is enough to show that no byte of a
                         // long body was lost.
                         res.set_content("result=0&len=" + std::to_string(body.size()),
                                         "application/x-www-form-urlencoded");
                     });
        // The values are escaped again on the way out. Without that, the "&" in "kim & lee" would
        // end the name field in the reply and the test would blame the client.
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("result=0&name=" + velmira::FormCodec::escape(req.get_param_value("name")) +
                                "&pass=" + velmira::FormCodec::escape(req.get_param_value("pass")),
                            "text/plain");
        });
        // The body is a well-formed reply on purpose: complete must stay silent because of the
        // status 500, not because the body fails to decode.
        server_.Post("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("result=3", "text/plain");
        });
        // The delay keeps a request in flight long enough for a test to release it before the
        // answer arrives.
        server_.Post("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(300ms);
            res.set_content("result=0", "text/plain");
        });
        // The system picks a free port, so test runs side by side do not collide. Binding comes
        // before the thread starts, so port_ is set before url() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // The constructor returns only once the loop is running, so the destructor's stop() meets
        // a server that is already listening.
        while (!server_.is_running())
            std::this_thread::sleep_for(1ms);
    }
    // stop() has to come first: listen_after_bind() returns only when the server stops, so join()
    // alone would wait forever. Leaving out join() would end the program, as a std::thread must
    // not be destroyed while joinable.
    ~LocalServer() {
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// Collects what the handlers of one request reported. The statuses are a list and the other
// reports are counted, so a handler that runs twice shows up as a failure instead of overwriting a
// flag.
struct Seen {
    std::vector<long> statuses;
    int completes = 0;
    int errors = 0;
    velmira::FormVars vars;
    std::string error;
};

// The handlers keep a reference to seen, so it must outlive every request that may still report to
// it. The order of the braces is status, complete, error.
velmira::HttpHandlers recordInto(Seen& seen) {
    return {[&seen](long status) { seen.statuses.push_back(status); },
            [&seen](const velmira::FormVars& vars, const std::string&) {
                ++seen.completes;
                seen.vars = vars;
            },
            [&seen](const std::string& message) {
                ++seen.errors;
                seen.error = message;
            }};
}

// Gives up after five seconds, so a request that never ends fails the checks that follow instead
// of hanging the test run. The steady clock keeps the limit unaffected by changes to the system
// time.
void runUntilIdle(velmira::HttpClient& client) {
    auto deadline = std::chrono::steady_clock::now() + 5s;
    while (client.inFlight() > 0 && std::chrono::steady_clock::now() < deadline)
        client.wait(50);
}

TEST(HttpClient, PostsFormFieldsAndDecodesTheReply) {
    LocalServer server;
    velmira::HttpClient client;
    Seen seen;
    // The values hold the characters with a meaning in form bodies: "&" parts fields, "=" parts
    // name and value, "+" stands for a space and "%" starts an escape. Each must come back as
    // plain text.
    auto request =
        client.post(server.url("/form"), {{"name", "kim & lee"}, {"pass", "a+b=c%"}}, recordInto(seen));
    EXPECT_EQ(seen.completes, 0) << "nothing reports before the loop polls";
    runUntilIdle(client);
    EXPECT_EQ(seen.statuses, std::vector<long>{200});
    EXPECT_EQ(seen.completes, 1);
    EXPECT_EQ(seen.errors, 0);
    EXPECT_EQ(seen.vars["result"], "0");
    EXPECT_EQ(seen.vars["name"], "kim & lee");
    EXPECT_EQ(seen.vars["pass"], "a+b=c%");
    EXPECT_TRUE(request->finished());
}

TEST(HttpClient, LongBodiesTravelWhole) {
    LocalServer server;
    velmira::HttpClient client;
    Seen seen;
    // The numbers 0 to 2999 have 10 + 180 + 2700 + 8000 = 10890 digits, and with 3000 "#" signs
    // the list is 13890 characters long before escaping, well over the 8 KiB the echo route is
    // built to get past.
    std::string list;
    for (int i = 0; i < 3000; ++i)
        list += std::to_string(i) + "#";
    auto request = client.post(server.url("/echo"), {{"list", list}}, recordInto(seen));
    runUntilIdle(client);
    ASSERT_EQ(seen.completes, 1);
    // The server counts raw body bytes, so the expected length is the 5 characters of "list=" plus
    // the escaped value, not the plain one.
    EXPECT_EQ(seen.vars["len"], std::to_string(5 + velmira::FormCodec::escape(list).size()));
}

TEST(HttpClient, ReportsFailuresAsStatusThenError) {
    LocalServer server;
    struct Case {
        const char* what;
        std::string url;
        long status;
    };
    // The first two cases get an HTTP answer and report its code; /nothing-here is a path without
    // a route. The last two never get one, so their status is 0. The third relies on nothing
    // listening on port 1.
    const Case cases[] = {
        {"server error", server.url("/fail"), 500},
        {"not found", server.url("/nothing-here"), 404},
        {"nobody listening", "http://127.0.0.1:1/x", 0},
        {"not an http url", "file:///etc/passwd", 0},
    };
    for (const Case& c : cases) {
        // A new client for each case keeps a connection or an error of one case out of the next.
        velmira::HttpClient client;
        Seen seen;
        auto request = client.post(c.url, {{"APPNAME", "quorin_velmira"}}, recordInto(seen));
        runUntilIdle(client);
        EXPECT_EQ(seen.statuses, std::vector<long>{c.status}) << c.what;
        EXPECT_EQ(seen.completes, 0) << c.what;
        EXPECT_EQ(seen.errors, 1) << c.what;
        EXPECT_FALSE(seen.error.empty()) << c.what;
    }
}

// A server that carried out a request and hung up before answering must not get it a second time: the
// transport never sends a request again on its own, neither after a fresh connection nor after one that
// an earlier answer kept alive.
TEST(HttpClient, ARequestThatGetsNoAnswerIsSentOnceAndReportedAsAnError) {
    for (bool keptAlive : {false, true}) {
        velmira::test::ClosingServer server(keptAlive);
        velmira::HttpClient client;
        if (keptAlive) {
            // The first exchange must be over before this block ends, because its Seen and its
            // request go out of scope here, ahead of the second post.
            Seen first;
            auto request = client.post(server.url() + "/first", {{"step", "1"}}, recordInto(first));
            runUntilIdle(client);
            ASSERT_EQ(first.completes, 1) << "the first request is answered";
        }
        Seen seen;
        auto request = client.post(server.url() + "/save", {{"step", "2"}}, recordInto(seen));
        runUntilIdle(client);
        // The client is idle by now, but a repeated request could still be on its way to the
        // server; the pause lets it arrive before the bodies are counted.
        std::this_thread::sleep_for(100ms);
        auto bodies = server.bodies();
        // Only bodies equal to "step=2" count, so the "step=1" of the kept-alive round does not
        // disturb the result.
        EXPECT_EQ(std::count(bodies.begin(), bodies.end(), "step=2"), 1) << "kept alive: " << keptAlive;
        EXPECT_EQ(seen.completes, 0);
        EXPECT_EQ(seen.errors, 1);
    }
}

TEST(HttpClient, AReleasedRequestNeverReports) {
    LocalServer server;
    velmira::HttpClient client;
    Seen released, kept;
    auto dropped = client.post(server.url("/slow"), {}, recordInto(released));
    auto request = client.post(server.url("/slow"), {}, recordInto(kept));
    // One turn of the loop before the release, so it is a request the client has already polled
    // that gets dropped.
    client.poll();
    dropped.reset();
    // The count falls at the release itself, without another poll, and the second request carries
    // on untouched.
    EXPECT_EQ(client.inFlight(), 1);
    runUntilIdle(client);
    EXPECT_TRUE(released.statuses.empty());
    EXPECT_EQ(released.completes + released.errors, 0);
    EXPECT_EQ(kept.completes, 1);
}

TEST(HttpClient, ReleasingFromTheStatusHandlerSilencesTheRest) {
    LocalServer server;
    velmira::HttpClient client;
    Seen seen;
    // Declared before the handler that captures it by reference: the handler drops the last
    // pointer held by the test while the client is still in the middle of calling it.
    std::shared_ptr<velmira::HttpRequest> request;
    velmira::HttpHandlers handlers = recordInto(seen);
    handlers.status = [&](long status) {
        seen.statuses.push_back(status);
        request.reset();
    };
    request = client.post(server.url("/form"), {}, handlers);
    runUntilIdle(client);
    EXPECT_EQ(seen.statuses.size(), 1u);
    EXPECT_EQ(seen.completes + seen.errors, 0);
}

TEST(HttpClient, AHandlerMayStartTheNextRequest) {
    LocalServer server;
    velmira::HttpClient client;
    Seen first, second;
    // Holds the second request outside the handler. A local inside the lambda would be released on
    // return, and the request would never report.
    std::shared_ptr<velmira::HttpRequest> next;
    velmira::HttpHandlers handlers = recordInto(first);
    handlers.complete = [&](const velmira::FormVars&, const std::string&) {
        ++first.completes;
        next = client.post(server.url("/form"), {{"name", "again"}}, recordInto(second));
    };
    auto request = client.post(server.url("/form"), {}, handlers);
    // One call covers both requests: the second is posted while the first is completing, so
    // inFlight() must not read 0 between them or the loop would stop early.
    runUntilIdle(client);
    EXPECT_EQ(first.completes, 1);
    EXPECT_EQ(second.completes, 1);
    EXPECT_EQ(second.vars["name"], "again");
}

// A throw-away certificate authority and a server certificate it signed for 127.0.0.1 and localhost, made
// with the openssl tool in a temporary folder.
class TestCertificates {
public:
    // Ends in one of three states: missing() has a text when the surroundings lack something,
    // made() is true when all went well, and neither holds when openssl is there but a command
    // failed. The test skips on the first and fails on the last.
    TestCertificates() {
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer
        // of the test's own.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmira-tls-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            missing_ = "no temporary folder";
            return;
        }
        // Set only once the folder exists; an empty dir_ tells the destructor that there is
        // nothing to remove.
        dir_ = pattern;
        if (std::system("openssl version >/dev/null 2>&1") != 0) {
            missing_ = "the openssl command line tool is not installed";
            return;
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before openssl reads it.
        std::ofstream(dir_ / "tls.cnf") << "[req]\n"
                                           "distinguished_name = dn\n"
                                           "prompt = no\n"
                                           "[dn]\n"
                                           "CN = Velmira throw-away CA\n"
                                           "[ca]\n"
                                           "basicConstraints = critical, CA:TRUE\n"
                                           "keyUsage = critical, keyCertSign, cRLSign\n"
                                           "subjectKeyIdentifier = hash\n"
                                           "[server]\n"
                                           "basicConstraints = CA:FALSE\n"
                                           "keyUsage = critical, digitalSignature\n"
                                           "extendedKeyUsage = serverAuth\n"
                                           "subjectAltName = IP:127.0.0.1, DNS:localhost\n";
        // With -nodes the private keys are stored without a passphrase, so no command stops to ask
        // for one.
        const std::string key = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
        // Three steps joined by "&&": a self-signed authority, a key and signing request for the
        // server, and the server certificate signed by that authority. The first failure ends the
        // chain, so made_ is true only if all three succeed.
        const std::string commands = "cd '" + dir_.string() + "' && (" +
                                     "openssl req -x509 -config tls.cnf -extensions ca" + key +
                                     " -keyout ca.key -out ca.pem -days 2" +
                                     " && openssl req -new -config tls.cnf -subj /CN=localhost" + key +
                                     " -keyout server.key -out server.csr" +
                                     " && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key" +
                                     " -set_serial 2 -days 2 -extfile tls.cnf -extensions server" +
                                     " -out server.pem) >/dev/null 2>&1";
        made_ = std::system(commands.c_str()) == 0;
    }
    ~TestCertificates() {
        if (!dir_.empty()) {
            // The overload with an error code does not throw on a failed removal, which matters
            // inside a destructor.
            std::error_code ignored;
            std::filesystem::remove_all(dir_, ignored);
        }
    }
    /// Why the certificates cannot be made here; empty when the tools are at hand.
    const std::string& missing() const { return missing_; }
    bool made() const { return made_; }
    std::string file(const char* name) const { return (dir_ / name).string(); }

private:
    std::filesystem::path dir_;
    std::string missing_;
    bool made_ = false;
};

// The https counterpart of LocalServer. It may fail to start, so a test has to ask running()
// before it uses url().
class LocalTlsServer {
public:
    explicit LocalTlsServer(const TestCertificates& certificates)
        : server_(certificates.file("server.pem").c_str(), certificates.file("server.key").c_str()) {
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("result=0&name=" + velmira::FormCodec::escape(req.get_param_value("name")),
                            "text/plain");
        });
        // Without a usable certificate and key no thread is started; running() then stays false
        // and the destructor has nothing to stop.
        if (!server_.is_valid())
            return;
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~LocalTlsServer() {
        if (!thread_.joinable())
            return;
        server_.stop();
        thread_.join();
    }
    bool running() const { return thread_.joinable(); }
    std::string url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::SSLServer server_;
    int port_ = 0;
    std::thread thread_;
};

TEST(HttpClient, PostsOverHttpsToAServerSignedByTheGivenAuthority) {
    TestCertificates certificates;
    if (!certificates.missing().empty())
        GTEST_SKIP() << "no https test: " << certificates.missing();
    ASSERT_TRUE(certificates.made()) << "openssl could not make the test certificates";
    LocalTlsServer server(certificates);
    ASSERT_TRUE(server.running()) << "the https test server did not start with the test certificates";

    velmira::HttpClient trusting;
    trusting.setCaFile(certificates.file("ca.pem"));
    Seen seen;
    auto request = trusting.post(server.url("/form"), {{"name", "kim & lee"}}, recordInto(seen));
    runUntilIdle(trusting);
    EXPECT_EQ(seen.statuses, std::vector<long>{200});
    EXPECT_EQ(seen.completes, 1);
    EXPECT_EQ(seen.errors, 0) << seen.error;
    EXPECT_EQ(seen.vars["result"], "0");
    EXPECT_EQ(seen.vars["name"], "kim & lee");

    velmira::HttpClient systemDefaults;
    Seen refused;
    auto untrusted = systemDefaults.post(server.url("/form"), {{"name", "kim"}}, recordInto(refused));
    EXPECT_EQ(refused.errors, 0) << "nothing reports before the loop polls";
    runUntilIdle(systemDefaults);
    // The connection is refused before any HTTP answer exists, so the status is 0, just as for a
    // server that cannot be reached; the error text checked below tells the two apart.
    EXPECT_EQ(refused.statuses, std::vector<long>{0});
    EXPECT_EQ(refused.completes, 0);
    EXPECT_EQ(refused.errors, 1);
    EXPECT_NE(refused.error.find("certificate"), std::string::npos) << refused.error;
}

TEST(FormCodec, AnyBytesSurviveTheRoundTripAndAnyBodyDecodes) {
    // A fixed seed gives the same bytes on each run, so a failing round can be repeated. Plain "%"
    // is used because the standard distributions may differ between libraries.
    std::mt19937 random(20261223);
    auto bytes = [&](int most) {
        // Lengths run from 0 to most inclusive: with 40 the remainder is taken by 41, so empty
        // values are tried too.
        std::string text(static_cast<size_t>(random() % static_cast<unsigned>(most + 1)), '\0');
        for (char& c : text)
            c = static_cast<char>(random() % 256);
        return text;
    };
    for (int round = 0; round < 500; ++round) {
        std::string name = "v" + std::to_string(round);
        std::string value = bytes(40);
        velmira::FormVars back =
            velmira::FormCodec::decode(velmira::FormCodec::encode({{name, value}, {"result", "0"}}));
        ASSERT_EQ(back[name], value) << "round " << round;
        ASSERT_EQ(back["result"], "0");
        // The result is dropped on purpose: random bytes have no right answer, and the check is
        // that decoding returns at all.
        velmira::FormCodec::decode(bytes(200));
    }
}

} // namespace
