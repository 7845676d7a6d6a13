// Readiness, the metrics text and the one-line log, in process: the HTTP
// layer on loopback sockets, a real SQLite store and a store whose database
// is gone.

#include "LoopbackHttp.h"
#include "api/Routes.h"
#include "http/OpsEndpoints.h"
#include "log/Log.h"
#include "mail/OutboxMailer.h"
#include "store/sqlite/SqliteStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace velmira {
namespace {

namespace fs = std::filesystem;
using test::talk;

// Every transaction fails as one does when the database has gone away,
// with the several lines of text such a driver gives.
class UnreachableStore : public Store {
public:
    // The failure comes at the start of a transaction, so no transaction object is ever needed.
    std::unique_ptr<ReadTransaction> beginRead() override { throw lost(); }
    std::unique_ptr<WriteTransaction> beginWrite() override { throw lost(); }
    bool answers() override { return false; }

private:
    // The inner line break, the tab and the final line break matter: the log test expects them to
    // be folded into one line.
    static StoreError lost() {
        return StoreError("connection lost: server closed the connection unexpectedly\n\tThis probably "
                          "means the server terminated abnormally\n");
    }
};

// Standard error goes to a file while this lives.
class CapturedStderr {
public:
    // Flushing first sends text already buffered to the old target, not into the file. saved_
    // keeps a duplicate of the original descriptor for the way back.
    explicit CapturedStderr(fs::path file) : file_(std::move(file)) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int fd = open(file_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Descriptor 2 now refers to the file by itself, so the extra descriptor can be closed.
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~CapturedStderr() { restore(); }
    // What was written, once standard error is back.
    std::string text() {
        restore();
        std::ifstream in(file_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    // Runs from text() and again from the destructor; saved_ = -1 marks the work as done, so the
    // second call does nothing.
    void restore() {
        if (saved_ >= 0) {
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }

    fs::path file_;
    int saved_ = -1;
};

// Gives each test an empty directory named after the process id, so that test processes running
// side by side do not share files.
class OpsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("velmira-ops-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs `endpoints` on loopback for the length of `use(port)`.
    template <typename Use> void serve(HttpEndpoints endpoints, Use use) {
        // `use` runs on the test's own thread while the server runs on another. The join comes
        // before the return, so endpoints may hold references to the caller's locals. A failed
        // ASSERT inside `use` leaves only `use`, and the server is still stopped.
        HttpServer server(std::move(endpoints), {});
        int port = server.bind("127.0.0.1", 0);
        ASSERT_GT(port, 0);
        std::thread running([&server] { server.run(); });
        use(port);
        server.stop();
        running.join();
    }

    fs::path dir_;
};

// Pattern for a UTC time in whole seconds, shared by the log line checks.
const char* const kTime = R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)";

TEST_F(OpsTest, ReadinessFollowsWhetherTheStoreAnswers) {
    SqliteStore sqlite((dir_ / "velmira.db").string());
    UnreachableStore gone;
    struct Case {
        Store& store;
        std::string readiness;
    };
    for (const Case& c : {Case{sqlite, "HTTP/1.1 200 OK"}, Case{gone, "HTTP/1.1 503 Service Unavailable"}}) {
        Metrics metrics;
        serve(opsEndpoints(metrics, [&c] { return c.store.answers(); }), [&](int port) {
            std::string ready = talk(port, "GET /readyz HTTP/1.1\r\nConnection: close\r\n\r\n");
            // rfind with position 0 looks only at the start, so this asks whether the answer
            // begins with the expected status line.
            EXPECT_EQ(ready.rfind(c.readiness, 0), 0u) << ready;
            bool answers = c.readiness.find("200") != std::string::npos;
            // Including the blank line before the body pins the body down completely; "ready"
            // alone would also match the end of "not ready".
            EXPECT_TRUE(ready.ends_with(answers ? "\r\n\r\nready\n" : "\r\n\r\nnot ready\n")) << ready;
            std::string live = talk(port, "GET /healthz HTTP/1.1\r\nConnection: close\r\n\r\n");
            EXPECT_EQ(live.rfind("HTTP/1.1 200 OK", 0), 0u) << "alive whatever the store does: " << live;
            std::string posted =
                talk(port, "POST /metrics HTTP/1.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            // /metrics is there for GET only, so a POST finds nothing.
            EXPECT_EQ(posted.rfind("HTTP/1.1 404", 0), 0u) << posted;
        });
    }
}

TEST_F(OpsTest, AStoreFailureIsResultThreeCountedAndLoggedOnOneLine) {
    UnreachableStore gone;
    PasswordHasher hasher(true);
    OutboxMailer mailer(dir_ / "outbox", "velmira@localhost");
    ServiceContext context(gone, hasher, mailer, [] { return int64_t{1'000'000}; });
    Metrics metrics;
    context.countInto(metrics);
    Routes routes(context);
    const std::string login = "/4_velmira/login.php";

    CapturedStderr captured(dir_ / "stderr");
    // The scope lends its id to log lines written while the request is handled, and it ends with
    // the lambda, before the output is checked.
    Reply reply = [&] {
        RequestScope scope("5eed0001-7");
        return routes.handle(login, "APPNAME=quorin_velmira&ID=kim1&PASS=pass1234");
    }();
    EXPECT_EQ(reply.body(), "result=3");
    // The line break after the 1 rules out a longer number such as 10.
    EXPECT_NE(metrics.text().find("velmira_store_errors_total{endpoint=\"" + login + "\"} 1\n"),
              std::string::npos);
    // regex_match has to cover the whole output, so a second line would fail. The "\n\t" in the
    // store's message has become one space and its trailing line break is gone.
    EXPECT_TRUE(std::regex_match(
        captured.text(),
        std::regex(std::string("^") + kTime +
                   " error id=5eed0001-7 store error on /4_velmira/login.php: connection lost: server closed "
                   "the connection unexpectedly This probably means the server terminated abnormally\n$")));
}

TEST_F(OpsTest, TheAccessLineCarriesTheIdOfTheHandlersLogLines) {
    HttpEndpoints endpoints;
    endpoints.has = [](const std::string&) { return true; };
    endpoints.handle = [](const std::string&, std::string_view, const std::string&) {
        logLine(LogLevel::Info, "handling");
        return std::make_shared<const std::string>("result=0");
    };
    std::string text;
    {
        // serve() joins the server's thread before text() reads the file, so an access line
        // written after the client got its answer is still included.
        CapturedStderr captured(dir_ / "stderr");
        serve(endpoints, [](int port) {
            talk(port, "POST /x HTTP/1.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        });
        text = captured.text();
    }
    std::smatch event;
    // The id is captured from the handler's own line and then built into the pattern for the
    // access line, which proves that both carry the same one.
    ASSERT_TRUE(std::regex_search(text, event, std::regex(std::string(kTime) + " info id=(\\S+) handling\n")))
        << text;
    // The 8 is the size of the body "result=0" in bytes; the time taken varies, so any value
    // passes.
    EXPECT_TRUE(std::regex_search(text, std::regex(std::string(kTime) + " id=" + event[1].str() +
                                                   " 127\\.0\\.0\\.1 POST /x 200 result=0 8 \\S+ms\n")))
        << text;
    // A "-" would have satisfied \S+ in both patterns, so it is ruled out separately.
    EXPECT_NE(event[1].str(), "-");
}

TEST(MetricsTest, WritesCumulativeBucketsAndEscapedLabels) {
    Metrics metrics;
    // Each bucket also counts everything below it: 0.0004 falls under 0.0005, 0.003 is added by
    // 0.005, and 20 is above the 10 bucket and shows only in +Inf. That gives 1, 2, 2 and 3.
    for (double seconds : {0.0004, 0.003, 20.0}) {
        metrics.request("a\"b\\c", 200, "0", seconds);
    }
    std::string text = metrics.text();
    const std::string series = "velmira_http_request_duration_seconds";
    // The label value a"b\c with its quote and its backslash each escaped by a backslash.
    const std::string label = "endpoint=\"a\\\"b\\\\c\"";
    for (const std::string& line :
         {series + "_bucket{" + label + ",le=\"0.0005\"} 1", series + "_bucket{" + label + ",le=\"0.005\"} 2",
          series + "_bucket{" + label + ",le=\"10\"} 2", series + "_bucket{" + label + ",le=\"+Inf\"} 3",
          series + "_count{" + label + "} 3",
          "velmira_http_requests_total{" + label + ",status=\"200\",result=\"0\"} 3",
          std::string("# TYPE velmira_http_request_duration_seconds histogram")}) {
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\n" << text;
    }
}

} // namespace
} // namespace velmira
