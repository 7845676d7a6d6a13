#include "Loopback.h"
#include "ServerTest.h"

#include <chrono>
#include <fstream>
#include <poll.h>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

// Clients that try to wear the server down: each test keeps to a few hundred
// loopback connections and a few seconds.
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class AttackHttp : public ServerTest {
protected:
    // A raw connection, from `from` (another loopback address) when given;
    // `receiveBuffer` shrinks the client's window. -1 on failure.
    int dial(const char* from = nullptr, int receiveBuffer = 0) const {
        return velmira::test::connectLoopback(server_.port(), from, receiveBuffer);
    }

    // Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a closed peer into a
    // false return, where SIGPIPE would end the test process.
    static bool sendAll(int fd, const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            done += static_cast<size_t>(n);
        }
        return true;
    }

    // What arrives until the peer closes, `mark` has arrived `count` times, or `wait` passes.
    static std::string receive(int fd, std::chrono::milliseconds wait, const std::string& mark = "",
                               int count = 1) {
        std::string text;
        auto end = Clock::now() + wait;
        // Counts from the start of text each time, so a mark split over two reads is still found.
        auto seen = [&] {
            int found = 0;
            for (size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += mark.size()) {
                ++found;
            }
            return found;
        };
        // The empty mark is tested first: seen would never finish with it, since its search
        // position would not advance.
        while (mark.empty() || seen() < count) {
            // The time left is measured against a fixed end, so a peer that sends a little at a
            // time cannot stretch the wait. What has arrived by then is returned.
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
            pollfd ready{fd, POLLIN, 0};
            if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0) {
                break;
            }
            char buffer[16384];
            ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) {
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    }

    static std::string post(const std::string& endpoint, const std::string& body,
                            const std::string& extra = "") {
        return "POST /4_velmira/" + endpoint + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra +
               "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    std::string listBody() const {
        return "APPNAME=quorin_velmira&FASHION_SHOW_INDEX=" + goods_ +
               "&STARTINDEX=0&LIMITINDEX=100&DATATYPE=1";
    }

    // The server's resident memory in KiB, from /proc.
    long residentKiB() const {
        std::ifstream status("/proc/" + std::to_string(server_.pid()) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            // stol skips the padding after the six characters of the label and stops at the unit.
            // -1 means that no such line could be read.
            if (line.rfind("VmRSS:", 0) == 0) {
                return std::stol(line.substr(6));
            }
        }
        return -1;
    }

    // How long a fresh client waits for a list reply; a minute when it gets none.
    std::chrono::milliseconds probe() {
        // The clock starts before the client is made, so connecting counts as well. A failed or
        // refused list gives 60 s, which is over each bound used here and so fails the
        // expectation.
        auto start = Clock::now();
        auto c = client();
        c->set_read_timeout(60, 0);
        auto result = c->Post("/4_velmira/get_fashionshow_image_thumb_list.php", listBody(),
                              "application/x-www-form-urlencoded");
        if (!result || result->body.rfind("result=0", 0) != 0) {
            return 60s;
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    }

    // Saves looks so that a list reply runs to many kilobytes.
    void fillTheShow(int looks) {
        std::string ann = join("ann");
        for (int i = 0; i < looks; ++i) {
            int64_t no = saveLook("ann", ann);
            call("set_attend_image.php",
                 {{"ID", id("ann")}, {"TOKEN", ann}, {"LIST_NO", std::to_string(no)}});
        }
    }

    static void closeAll(std::vector<int>& fds) {
        for (int fd : fds) {
            close(fd);
        }
        fds.clear();
    }
};

TEST_F(AttackHttp, ClientsThatNeverReadTheirRepliesHoldNoThread) {
    fillTheShow(30);
    client_.reset();
    server_.terminate();
    // With one thread of each kind, a single blocked write would hold up everyone. The cap of 100
    // lets in the 70 stalled connections that come from one address.
    ASSERT_TRUE(restart({"--threads", "1", "--work-threads", "1", "--max-per-address", "100"}));
    // Each connection pipelines more replies than its window and the server's
    // buffers hold, and reads none of them.
    std::string burst;
    for (int i = 0; i < 200; ++i) {
        burst += post("get_fashionshow_image_thumb_list.php", listBody());
    }
    std::vector<int> stalled;
    for (int i = 0; i < 70; ++i) {
        int fd = dial("127.0.0.2", 2048);
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, burst));
        stalled.push_back(fd);
    }
    std::this_thread::sleep_for(300ms);
    // A probe that waited behind the stalled clients would wait for their 10 s write deadline; the bound
    // leaves room for a sanitizer build on a busy machine.
    for (int i = 0; i < 10; ++i) {
        EXPECT_LT(probe(), 4000ms) << "probe " << i << " waited behind the stalled clients";
    }
    closeAll(stalled);
}

TEST_F(AttackHttp, ABodyOverTheLimitIsRefusedOnItsLengthAndNeverBuffered) {
    client_.reset();
    server_.terminate();
    ASSERT_TRUE(restart({"--max-per-address", "1000"}));
    long before = residentKiB();
    ASSERT_GT(before, 0);
    constexpr int kClients = 300;
    // The head promises 1,048,576 bytes and no body is sent with it, so the server has only the
    // length to judge by at first.
    std::string head = "POST /4_velmira/login.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                       "application/x-www-form-urlencoded\r\nContent-Length: 1048576\r\n\r\n";
    std::string chunk(64 * 1024, 'a');
    std::vector<int> clients;
    for (int i = 0; i < kClients; ++i) {
        int fd = dial();
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, head));
        clients.push_back(fd);
    }
    // All of them keep sending the body the server refused; at worst it holds
    // all of it.
    int refused = 0;
    for (int fd : clients) {
        // The results of both sends are ignored, as the server may already have closed the
        // connection. The blank line in the search text shows that "result=3" opens the body and
        // is not part of a header.
        sendAll(fd, chunk);
        refused += receive(fd, 2000ms, "result=3").find("\r\n\r\nresult=3") != std::string::npos;
        sendAll(fd, chunk);
    }
    long during = residentKiB();
    EXPECT_EQ(refused, kClients);
    // Held bodies would take 300 MiB; a thread sanitizer's shadow memory grows with every allocation.
#ifdef __SANITIZE_THREAD__
    constexpr long kGrowthLimitKiB = 4 * 48 * 1024;
#else
    // This is 48 MiB; the sanitizer build is allowed four times as much, 192 MiB.
    constexpr long kGrowthLimitKiB = 48 * 1024;
#endif
    EXPECT_LT(during - before, kGrowthLimitKiB)
        << "KiB grown with " << kClients << " one-MiB bodies under way";
    closeAll(clients);
    EXPECT_LT(probe(), 3000ms);
}

TEST_F(AttackHttp, DrippedHeadsUnderALowDescriptorLimitLeaveRoomForOthers) {
    client_.reset();
    server_.terminate();
    // 300 dials meet a limit of 256 descriptors, and the 2 s request timeout is shorter than the 3
    // s of dripping below.
    ASSERT_TRUE(restart({"--request-timeout", "2"}, 256));
    // Two addresses open more connections than the server has descriptors,
    // and drip their heads in a byte at a time.
    std::vector<int> drips;
    for (const char* from : {"127.0.0.2", "127.0.0.3"}) {
        for (int i = 0; i < 150; ++i) {
            int fd = dial(from);
            if (fd >= 0) {
                sendAll(fd, "POST /4_velmira/login.php HTTP/1.1\r\n");
                drips.push_back(fd);
            }
        }
    }
    ASSERT_GT(drips.size(), 256u);
    auto start = Clock::now();
    int turnedAway = 0;
    while (Clock::now() - start < 3s) {
        for (int fd : drips) {
            // One byte a round keeps the connection active, so a timeout for idle connections
            // alone would not end it.
            sendAll(fd, "X");
        }
        EXPECT_LT(probe(), 3000ms) << "a client from another address waited";
        std::this_thread::sleep_for(100ms);
    }
    // By now every dripping head has run past its deadline, or was turned
    // away at once for its address holding too many.
    int open = 0;
    for (int fd : drips) {
        // Reading first takes any answer out of the socket, so it cannot be mistaken for the state
        // that poll reports next. A closed connection counts as readable, so a poll of 0 together
        // with a send that works means it is still open.
        std::string answer = receive(fd, 10ms);
        turnedAway += answer.rfind("HTTP/1.1 503", 0) == 0;
        pollfd ready{fd, POLLIN, 0};
        open += poll(&ready, 1, 0) == 0 && send(fd, "X", 1, MSG_NOSIGNAL) == 1;
    }
    EXPECT_GT(turnedAway, 0) << "the per-address cap refuses with a 503";
    EXPECT_EQ(open, 0) << "dripping heads still open after their deadline";
    closeAll(drips);
}

TEST_F(AttackHttp, OutOfDescriptorsTheOpenConnectionsAreStillServed) {
    client_.reset();
    server_.terminate();
    // Both caps are far above the 250 dials, so the 128 descriptors run out first.
    ASSERT_TRUE(restart({"--max-connections", "5000", "--max-per-address", "5000"}, 128));
    auto kept = client();
    // Sent before the other dials, so this connection already has its descriptor when they run
    // out.
    ASSERT_TRUE(kept->Post("/4_velmira/get_fashionshow_image_thumb_list.php", listBody(),
                           "application/x-www-form-urlencoded"));
    std::vector<int> drips;
    for (int i = 0; i < 250; ++i) {
        int fd = dial("127.0.0.2");
        if (fd >= 0) {
            sendAll(fd, "POST /4_velmira/login.php HTTP/1.1\r\n");
            drips.push_back(fd);
        }
    }
    for (int i = 0; i < 10; ++i) {
        for (int fd : drips) {
            sendAll(fd, "X");
        }
        auto start = Clock::now();
        auto result = kept->Post("/4_velmira/get_fashionshow_image_thumb_list.php", listBody(),
                                 "application/x-www-form-urlencoded");
        EXPECT_TRUE(result && result->body.rfind("result=0", 0) == 0);
        EXPECT_LT(Clock::now() - start, 3000ms) << "request " << i << " on the open connection";
        std::this_thread::sleep_for(100ms);
    }
    // Unfinished heads give way, so a new client gets in too.
    EXPECT_LT(probe(), 5000ms);
    closeAll(drips);
}

TEST_F(AttackHttp, ARequestNearTheKeepAliveCloseIsAnsweredOrNeverCarriedOut) {
    std::string ann = join("ann");
    client_.reset();
    server_.terminate();
    ASSERT_TRUE(restart({"--threads", "1", "--work-threads", "1"}));
    // Each connection makes one request, waits about as long as the server
    // keeps an idle connection (2 s), and then saves a look.
    constexpr int kClients = 24;
    std::vector<std::thread> clients;
    std::mutex mutex;
    std::set<std::string> answered;
    for (int i = 0; i < kClients; ++i) {
        clients.emplace_back([&, i] {
            int fd = dial();
            if (fd < 0 || !sendAll(fd, post("get_fashionshow_image_thumb_list.php", listBody())) ||
                receive(fd, 5000ms, "\r\n\r\nresult=").empty()) {
                ADD_FAILURE() << "the first request of client " << i;
                return;
            }
            // The waits run from 1900 ms to 2245 ms in steps of 15 ms, so the saves fall on both
            // sides of the 2 s close.
            std::this_thread::sleep_for(1900ms + i * 15ms);
            std::string title = "race" + std::to_string(i);
            std::string save = velmira::FormCodec::encode({{"APPNAME", "quorin_velmira"},
                                                           {"ID", id("ann")},
                                                           {"TOKEN", ann},
                                                           {"SAVEDATA", kCode},
                                                           {"GOODS_TITLE", title},
                                                           {"GOODS_NO", goods_},
                                                           {"MOBILE", "1"}});
            // A send that works proves nothing, as the server may close while the bytes are on the
            // way. A title counts as answered only when result=0 came back.
            if (sendAll(fd, post("new_dress_room_update_info.php", save)) &&
                receive(fd, 5000ms, "\r\n\r\nresult=0").find("\r\n\r\nresult=0") != std::string::npos) {
                std::lock_guard lock(mutex);
                answered.insert(title);
            }
            close(fd);
        });
    }
    for (auto& c : clients) {
        c.join();
    }
    client_ = client();
    std::set<std::string> stored;
    for (const auto& record : records(myList("ann", 0, 100)["myThumbImageList"])) {
        // Index 6 of a record holds the title, the same text that the threads collected.
        stored.insert(record.at(6));
    }
    // Equality checks both directions: a title only in stored was saved without an answer, and one
    // only in answered was lost. The list limit of 100 leaves room for the 24 saves.
    EXPECT_EQ(stored, answered) << "a save was carried out without its answer, or answered and lost";
}

TEST_F(AttackHttp, AmbiguousFramingIsRefusedAndNothingSmuggledRuns) {
    std::string smuggled = post("compareinfo.php", "APPNAME=quorin_velmira&ID=" + id("smug"));
    std::string length = std::to_string(smuggled.size());
    struct Case {
        const char* what;
        std::string fields;
    };
    // What follows each head is a complete request of its own. In the first case a server that
    // believed the length 0 would run it as a second request.
    const Case cases[] = {
        {"two differing Content-Length", "Content-Length: 0\r\nContent-Length: " + length + "\r\n"},
        {"a space before the colon", "Content-Length : " + length + "\r\n"},
        {"a bare LF inside a field", "X-Note: a\nContent-Length: " + length + "\r\n"},
        {"a chunked body", "Transfer-Encoding: chunked\r\n"},
    };
    for (const auto& c : cases) {
        int fd = dial();
        ASSERT_GE(fd, 0);
        ASSERT_TRUE(sendAll(fd, "POST /4_velmira/findid.php HTTP/1.1\r\nHost: 127.0.0.1\r\n" + c.fields +
                                    "\r\n" + smuggled));
        // Without a mark this reads until the server closes or 2 s pass, so a second reply would
        // be caught. The search for it starts at 1 to step over the first status line.
        std::string reply = receive(fd, 2000ms);
        close(fd);
        EXPECT_EQ(reply.rfind("HTTP/1.1 400 ", 0), 0u) << c.what << ": " << reply;
        EXPECT_EQ(reply.find("HTTP/1.1", 1), std::string::npos) << c.what << ": a second reply";
    }
    // compareinfo.php reserves the ID it is asked about, so 0 here means that no earlier request
    // had asked for it.
    EXPECT_EQ(call("compareinfo.php", {{"ID", id("smug")}})["result"], "0") << "the smuggled request ran";
}

TEST_F(AttackHttp, OnlyTheTrustedProxyNamesTheClient) {
    client_.reset();
    server_.terminate();
    ASSERT_TRUE(restart({"--trust-proxy", "127.0.0.1", "--max-per-address", "2"}));
    std::string forwarded = "X-Forwarded-For: 198.51.100.9, 203.0.113.7\r\n";
    std::vector<int> fds;
    // The proxy's own connections are not capped as one address's.
    for (int i = 0; i < 3; ++i) {
        fds.push_back(dial("127.0.0.1"));
        ASSERT_TRUE(
            sendAll(fds.back(), post("findid.php", "APPNAME=quorin_velmira&EMAIL=a%40b.cd", forwarded)));
        EXPECT_NE(receive(fds.back(), 2000ms, "\r\n\r\nresult=").find("HTTP/1.1 200 "), std::string::npos);
    }
    // Anyone else's header is not believed, and a third connection of theirs is refused.
    for (int i = 0; i < 3; ++i) {
        fds.push_back(dial("127.0.0.2"));
        sendAll(fds.back(), post("findid.php", "APPNAME=quorin_velmira&EMAIL=a%40b.cd", forwarded));
        std::string reply = receive(fds.back(), 2000ms, "\r\n\r\n");
        EXPECT_EQ(reply.rfind(i < 2 ? "HTTP/1.1 200 " : "HTTP/1.1 503 ", 0), 0u) << i << ": " << reply;
    }
    closeAll(fds);
    // The server is stopped before its log is read, so no more lines can be added during the
    // count.
    ASSERT_EQ(server_.terminate(), 0);
    std::ifstream log(dir_ / "server.log");
    std::string line;
    int fromProxy = 0;
    int fromOther = 0;
    while (std::getline(log, line)) {
        if (line.find(" POST /4_velmira/findid.php ") != std::string::npos) {
            fromProxy += line.find(" 203.0.113.7 POST") != std::string::npos;
            fromOther += line.find(" 127.0.0.2 POST") != std::string::npos;
        }
    }
    EXPECT_EQ(fromProxy, 3);
    // Two and not three, because the connection refused with a 503 leaves no such request line.
    EXPECT_EQ(fromOther, 2);
    ASSERT_TRUE(restart());
}

} // namespace
