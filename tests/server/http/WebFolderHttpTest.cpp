/*
 * Requests files from a real server started on a temporary web folder and compares the raw
 * replies. The fixture lays out the folder, with links that stay inside it and links that leave
 * it, before the server starts, and removes it after the server's teardown. Most tests send one
 * request per connection and parse the whole text, so exact headers, empty bodies and repeated
 * request fields stay visible. The last test instead leaves many connections unread and watches
 * the server's memory through /proc.
 */
#include "Loopback.h"
#include "ServerTest.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// The web folder served by the real server: a few files, a gzip twin, symbolic links in and out.
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct RawReply {
    int status = 0;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

class WebFolderHttp : public ServerTest {
protected:
    void SetUp() override {
        const char* database = std::getenv("VELMIRA_TEST_DB");
        if (database && *database) {
            GTEST_SKIP() << "the web folder does not touch the store: SQLite alone";
        }
        folder_ =
            fs::temp_directory_path() / ("velmira-webdir-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The name repeats when a process ID is reused, and creating a link fails if one from an
        // earlier run is still there.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "site");
        write("site/index.html", "<!doctype html>page");
        write("site/app.js", "plain script");
        write("site/velmira.wasm", "wasm bytes, plain");
        write("site/velmira.wasm.gz", "wasm bytes, gzip");
        write("outside.gz", "secret beside the folder");
        write("outside.js", "secret script");
        // Both targets lie in folder_ but beside site, the folder that is served, so following
        // either link would leak a file from outside.
        fs::create_symlink(folder_ / "outside.gz", folder_ / "site/app.js.gz");
        fs::create_symlink(folder_ / "outside.js", folder_ / "site/out.js");
        // A relative link target is resolved from the link's own directory, so this one stays
        // inside site.
        fs::create_symlink("app.js", folder_ / "site/in.js");
        // Comes last because extraFlags needs folder_ to be set, and the files should be in place
        // when the server starts.
        ServerTest::SetUp();
    }
    void TearDown() override {
        // TearDown also runs after a skip in SetUp. The path is still empty then, and the base
        // fixture was never set up.
        if (folder_.empty()) {
            return;
        }
        ServerTest::TearDown();
        fs::remove_all(folder_);
    }
    std::vector<std::string> extraFlags() const override { return {"--web", (folder_ / "site").string()}; }

    void write(const std::string& name, const std::string& text) const {
        // The temporary stream is closed at the end of the statement, so the content has left its
        // buffer when this returns.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    int dial(int receiveBuffer = 0) const {
        return velmira::test::connectLoopback(server_.port(), nullptr, receiveBuffer);
    }

    // "Connection: close" is what ends the read loop in fetch: without it the server could keep
    // the connection open after its reply.
    static std::string requestText(const std::string& method, const std::string& target,
                                   const std::vector<std::string>& headers = {}) {
        std::string text = method + " " + target + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n";
        for (const auto& header : headers) {
            text += header + "\r\n";
        }
        return text + "\r\n";
    }

    // One request on a connection of its own, read until the server closes it.
    RawReply fetch(const std::string& method, const std::string& target,
                   const std::vector<std::string>& headers = {}) const {
        int fd = dial();
        std::string request = requestText(method, target, headers);
        std::string text;
        // MSG_NOSIGNAL turns a connection closed by the server into a failed send instead of a
        // SIGPIPE that would end the test program. On failure the text stays empty and the parsed
        // status is 0.
        if (fd >= 0 && send(fd, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
            char buffer[65536];
            for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) {
                text.append(buffer, static_cast<size_t>(n));
            }
        }
        if (fd >= 0) {
            close(fd);
        }
        return parse(text);
    }

    // Answers status 0 when the text does not start as an HTTP/1.1 reply or its head is
    // incomplete. If a header name repeats, the last value wins.
    static RawReply parse(const std::string& text) {
        RawReply reply;
        size_t headEnd = text.find("\r\n\r\n");
        if (text.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos) {
            return reply;
        }
        // In "HTTP/1.1 304 Not Modified" the three digits start at index 9.
        reply.status = std::stoi(text.substr(9, 3));
        size_t at = text.find("\r\n") + 2;
        // headEnd is where the last header line's own line break begins, so after that line `at`
        // is headEnd + 2 and the loop stops.
        while (at < headEnd) {
            size_t end = text.find("\r\n", at);
            std::string line = text.substr(at, end - at);
            size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            for (char& c : name) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            reply.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
            at = end + 2;
        }
        reply.body = text.substr(headEnd + 4);
        return reply;
    }

    // Resident memory as Linux reports it in kB; 0 when the process or the line cannot be found.
    static size_t residentBytes(pid_t pid) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("VmRSS:", 0) == 0) {
                // For "VmRSS:    2048 kB" stoull skips the blanks and stops before the unit: 2048
                // * 1024 = 2097152 bytes.
                return std::stoull(line.substr(6)) * 1024;
            }
        }
        return 0;
    }

    fs::path folder_;
};

TEST_F(WebFolderHttp, TwinsAndLinksResolveInsideTheFolder) {
    struct Case {
        const char* target;
        int status;
        const char* body;
        const char* encoding;
    };
    const Case cases[] = {
        // The twin is a link out of the folder: the plain file is sent instead.
        {"/app.js", 200, "plain script", ""},
        {"/velmira.wasm", 200, "wasm bytes, gzip", "gzip"},
        {"/in.js", 200, "plain script", ""},
        {"/out.js", 404, "", ""},
    };
    for (const Case& c : cases) {
        RawReply reply = fetch("GET", c.target, {"Accept-Encoding: gzip"});
        EXPECT_EQ(reply.status, c.status) << c.target;
        EXPECT_EQ(reply.body, c.body) << c.target;
        // A missing header reads as "" through the map's operator[], so an empty encoding in the
        // table means that no Content-Encoding was sent.
        EXPECT_EQ(reply.headers["content-encoding"], c.encoding) << c.target;
    }
}

TEST_F(WebFolderHttp, HeadAndNotModifiedCarryTheLengthOfTheGet) {
    // The plain file has 17 bytes and its twin 16, so a length taken from the wrong one of the two
    // is noticed.
    for (const char* encoding : {"identity", "gzip"}) {
        std::string accept = std::string("Accept-Encoding: ") + encoding;
        RawReply get = fetch("GET", "/velmira.wasm", {accept});
        ASSERT_EQ(get.status, 200) << encoding;
        std::string length = std::to_string(get.body.size());
        EXPECT_EQ(get.headers["content-length"], length) << encoding;

        RawReply head = fetch("HEAD", "/velmira.wasm", {accept});
        EXPECT_EQ(head.status, 200) << encoding;
        EXPECT_EQ(head.headers["content-length"], length) << encoding;
        EXPECT_EQ(head.body, "") << encoding;

        // The tag comes from the GET with the same Accept-Encoding, so it belongs to the variant
        // being asked for again.
        RawReply unchanged = fetch("GET", "/velmira.wasm", {accept, "If-None-Match: " + get.headers["etag"]});
        EXPECT_EQ(unchanged.status, 304) << encoding;
        EXPECT_EQ(unchanged.headers["content-length"], length) << encoding;
        EXPECT_EQ(unchanged.body, "") << encoding;
    }
}

TEST_F(WebFolderHttp, IfNoneMatchTakesWeakTagsListsAndAStar) {
    std::string tag = fetch("GET", "/app.js").headers["etag"];
    ASSERT_EQ(tag.front(), '"');
    // The tag without its quotes: "abc" in quotes becomes bare abc. The last two cases below use
    // it to show that a tag missing one or both quotes matches nothing.
    std::string opaque = tag.substr(1, tag.size() - 2);
    struct Case {
        std::string header;
        int status;
    };
    // The "a,b" case has a comma inside the quotes, so splitting the field at every comma would
    // misread it.
    const Case cases[] = {
        {tag, 304},
        {"W/" + tag, 304},
        {"\"other\", " + tag, 304},
        {"W/\"other\"," + tag + ",\"more\"", 304},
        {"\"a,b\", W/" + tag, 304},
        {"*", 304},
        {"\"other\"", 200},
        {"W/\"other\", \"more\"", 200},
        {opaque, 200},
        {"\"" + opaque, 200},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fetch("GET", "/app.js", {"If-None-Match: " + c.header}).status, c.status) << c.header;
    }
    // Two header fields count as one list.
    EXPECT_EQ(fetch("GET", "/app.js", {"If-None-Match: \"other\"", "If-None-Match: " + tag}).status, 304);
}

// Readers that do not read hold their connection's reply; the file's bytes behind it are one shared
// copy, so the server's resident memory grows by about one file, not one a reader.
TEST_F(WebFolderHttp, SlowReadersShareOneCopyOfAFile) {
    constexpr size_t kSize = 12 * 1024 * 1024;
    constexpr int kReaders = 16;
    std::string art(kSize, '\0');
    for (size_t i = 0; i < kSize; ++i) {
        art[i] = static_cast<char>((i * 2654435761u) >> 13);
    }
    write("site/art.data", art);
    // One full delivery comes before the baseline, so memory the server keeps after a first
    // request is not counted as growth.
    ASSERT_EQ(fetch("GET", "/art.data").body.size(), kSize);
    size_t before = residentBytes(server_.pid());

    std::vector<int> readers;
    for (int i = 0; i < kReaders; ++i) {
        // With a small receive buffer the kernel can take only a little of the 12 MB, so the rest
        // of each reply stays pending on the server's side.
        int fd = dial(4096);
        ASSERT_GE(fd, 0);
        std::string request = requestText("GET", "/art.data");
        ASSERT_EQ(send(fd, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
        readers.push_back(fd);
    }
    // Each reply has begun once its first bytes are waiting on the reader's side.
    for (int fd : readers) {
        pollfd ready{fd, POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 30000), 1);
    }
    size_t after = residentBytes(server_.pid());
    // Converted before subtracting: if memory shrank, the unsigned difference would wrap to a huge
    // number. Growth of 18 MB gives 1.5 copies.
    double copies = (static_cast<double>(after) - static_cast<double>(before)) / kSize;
    std::printf("%d slow readers of a %zu MB file: the server grew by %.2f copies of it\n", kReaders,
                kSize >> 20, copies);
    // A private copy for each reader would come to about 16; the limit of 3 leaves 36 MB for the
    // shared copy, buffers and threads.
    EXPECT_LT(copies, 3.0);
    for (int fd : readers) {
        close(fd);
    }
}

} // namespace
