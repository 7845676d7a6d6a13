/*
 * Sends a running server bad input, many clients at once, kills and half-finished requests, and
 * checks that it answers by its protocol and loses nothing it has acknowledged. Most requests go
 * through the fixture's HTTP client; where the timing of single writes matters, the tests use a
 * raw loopback socket. Several tests stop the server and then read its log or its database file
 * directly, and start it again before they end. Threads in these tests share only atomics, or data
 * that is read after they are joined.
 */
#include "Loopback.h"
#include "ServerTest.h"

#include <atomic>
#include <barrier>
#include <fstream>
#include <set>
#include <sqlite3.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The limit on join checks counts per address, and forty joins in one test from loopback could
// otherwise run into it.
class RobustnessHttp : public ServerTest {
protected:
    // Its crowds of players all join from one address.
    std::vector<std::string> extraFlags() const override { return {"--join-checks-per-minute", "1000"}; }
};

// The two failure texts can never equal a result digit, so a comparison with "0" or "3" fails and
// prints what came back.
std::string resultOf(const httplib::Result& result) {
    if (!result) {
        return "no reply";
    }
    auto form = velmira::FormCodec::decodeStrict(result->body);
    return form && form->count("result") ? form->at("result") : "bad reply: " + result->body;
}

} // namespace

TEST_F(RobustnessHttp, BadBodiesAnswerThree) {
    std::string ann = join("ann");
    struct Case {
        const char* what;
        // A std::string and not a char pointer, because one case carries a NUL byte inside its
        // body.
        std::string body;
    };
    // The large case pads the form with 65 * 1024 = 66560 bytes, past the limit of 65536. The
    // binary case gives its length, since a plain literal would end at the NUL: 26 characters of
    // text, three raw bytes and the literal's own terminator make 30.
    const Case cases[] = {
        {"no APPNAME", "ID=" + id("bob")},
        {"another APPNAME", "APPNAME=other&ID=" + id("bob")},
        {"a broken escape", "APPNAME=quorin_velmira&ID=%zz"},
        {"a body over 64 KiB",
         "APPNAME=quorin_velmira&ID=" + id("bob") + "&PAD=" + std::string(65 * 1024, 'a')},
        {"binary bytes", std::string("APPNAME=quorin_velmira&ID=\0\xff\xfe", 30)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resultOf(postRaw("compareinfo.php", c.body)), "3") << c.what;
    }
    // Three of the bodies above named bob's ID, so a 0 here shows that a refused form leaves no
    // reservation.
    EXPECT_EQ(call("compareinfo.php", {{"ID", id("bob")}})["result"], "0") << "none of them reserved the ID";
    EXPECT_EQ(
        client_->Post("/4_velmira/nothing.php", "APPNAME=quorin_velmira", "application/x-www-form-urlencoded")
            ->status,
        404);
    // A huge body is cut off, the connection closed, and the server carries on.
    auto huge = client()->Post("/4_velmira/login.php", std::string(4 * 1024 * 1024, 'a'), "text/plain");
    // The server may close the connection while the client is still sending, so having no reply is
    // as good as a 3. The request has a client of its own, so the fixture's connection is not the
    // one cut off.
    EXPECT_TRUE(!huge || resultOf(huge) == "3");
    EXPECT_EQ(call("login.php", {{"ID", id("ann")}, {"PASS", "pass1234"}})["result"], "0");
}

TEST_F(RobustnessHttp, EveryEndpointRefusesAFormWithoutItsFields) {
    join("ann");
    const char* endpoints[] = {"compareinfo.php",
                               "cancel_register_member.php",
                               "insertinfo.php",
                               "login.php",
                               "findid.php",
                               "findpass.php",
                               "set_change_my_pass.php",
                               "set_change_my_email.php",
                               "new_dress_room_update_info.php",
                               "get_my_image_thumb_list_AIR.php",
                               "set_attend_image.php",
                               "set_attend_image_no.php",
                               "set_delete_my_list.php",
                               "get_fashionshow_image_thumb_list.php",
                               "set_fashionshow_point_add.php",
                               "set_fashionshow_friend_add.php",
                               "get_friend_data.php",
                               "set_fashionshow_friend_accepte.php"};
    for (const char* endpoint : endpoints) {
        // A 3 is the protocol's answer to a form that cannot be used, so each endpoint has to
        // notice the missing fields before it does any work.
        EXPECT_EQ(call(endpoint, {})["result"], "3") << endpoint << " with no fields";
        // Every field any endpoint reads, filled with text of the wrong shape.
        Fields junk;
        for (const char* name : {"ID",
                                 "PASS",
                                 "EMAIL",
                                 "FLAG",
                                 "TOKEN",
                                 "SAVEDATA",
                                 "GOODS_NO",
                                 "GOODS_TITLE",
                                 "MOBILE",
                                 "LIST_NO",
                                 "FASHION_SHOW_INDEX",
                                 "STARTINDEX",
                                 "LIMITINDEX",
                                 "DATATYPE",
                                 "ADDED_POINT_USER_ID",
                                 "VELMIRA_LIST_NO",
                                 "ADD_POINT_VALUE",
                                 "ADDED_USER_ID",
                                 "USER_ID",
                                 "FRIEND_ID"}) {
            // The value mixes a control byte, a quote with SQL and a byte that is not valid UTF-8,
            // so it fits none of the fields, be they numbers, IDs or codes.
            junk.emplace_back(name, "\x01'; DROP TABLE accounts; --\xff");
        }
        EXPECT_EQ(call(endpoint, junk)["result"], "3") << endpoint << " with junk";
    }
    // Logging in needs the accounts table and ann's row, so this shows that none of the SQL text
    // was executed.
    EXPECT_EQ(call("login.php", {{"ID", id("ann")}, {"PASS", "pass1234"}})["result"], "0");
}

// The log must never show the password or the token. The escaped newline in the path must not
// break a line in two either: decoded as it stands, it would leave a line beginning with "forged".
TEST_F(RobustnessHttp, TheAccessLogHoldsNoSecretsAndNoForgedLines) {
    std::string token = join("ann", "secret12");
    call("login.php", {{"ID", id("ann")}, {"PASS", "secret12"}});
    client_->Post("/4_velmira/x%0Aforged%20line.php", "APPNAME=quorin_velmira",
                  "application/x-www-form-urlencoded");
    client_.reset();
    // The log is read only after the server has exited, so lines it was still holding back have
    // been written by then.
    ASSERT_EQ(server_.terminate(), 0);
    std::ifstream log(dir_ / "server.log");
    std::string line;
    int requests = 0;
    while (std::getline(log, line)) {
        EXPECT_EQ(line.find("secret12"), std::string::npos) << line;
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_NE(line.rfind("forged", 0), 0u) << line;
        requests += line.find(" POST /4_velmira/") != std::string::npos;
    }
    // Two requests come from join(), one is the login and one is the path with the newline, which
    // makes four.
    EXPECT_EQ(requests, 4) << "one line per request";
    ASSERT_TRUE(restart());
}

// A vote from a player who has scored many looks carries a long
// CHECKED_POINT_LIST: well over the 8 KiB that form parsers often cap at.
TEST_F(RobustnessHttp, BodiesUpTo64KiBAreRead) {
    std::string ann = join("ann");
    std::string bob = join("bob");
    int64_t no = saveLook("ann", ann);
    // The look has to be entered in the show before another player can give it points.
    ASSERT_EQ(call("set_attend_image.php",
                   {{"ID", id("ann")}, {"TOKEN", ann}, {"LIST_NO", std::to_string(no)}})["result"],
              "0");
    std::string longList;
    // Each step appends the current length, giving "0#2#4#6#8#10#13#" and so on past 40 KiB. There
    // must be room left for escaping: with each '#' sent as %23 the text grows to about 54 KiB,
    // still below the limit.
    while (longList.size() < 40 * 1024) {
        longList += std::to_string(longList.size()) + "#";
    }
    auto reply = call("set_fashionshow_point_add.php", {{"ID", id("bob")},
                                                        {"TOKEN", bob},
                                                        {"ADDED_POINT_USER_ID", id("ann")},
                                                        {"VELMIRA_LIST_NO", std::to_string(no)},
                                                        {"CHECKED_POINT_LIST", longList},
                                                        {"ADD_POINT_VALUE", "2"}});
    EXPECT_EQ(reply["result"], "0");
    // The points field is listed after the long one, so a total of 2 shows that the form was read
    // beyond it.
    EXPECT_EQ(reply["newTotalPoint"], "2");
}

// Forty votes for one look arrive together. If two of them read the same old total and both wrote
// back, one would be lost, and the sum or the number of votes in the list would come out too low.
TEST_F(RobustnessHttp, FortyPlayersScoreOneEntryAtTheSameMoment) {
    constexpr int kPlayers = 40;
    std::string ann = join("ann");
    int64_t no = saveLook("ann", ann);
    ASSERT_EQ(call("set_attend_image.php",
                   {{"ID", id("ann")}, {"TOKEN", ann}, {"LIST_NO", std::to_string(no)}})["result"],
              "0");
    std::vector<std::string> tokens;
    for (int i = 0; i < kPlayers; ++i) {
        tokens.push_back(join("p" + std::to_string(10 + i)));
    }
    // Each thread gets its own client and its own body, both built before the first thread starts,
    // so the vectors are not changed while threads read them.
    std::vector<std::unique_ptr<httplib::Client>> clients;
    std::vector<std::string> bodies;
    int expectedSum = 0;
    for (int i = 0; i < kPlayers; ++i) {
        clients.push_back(client());
        clients.back()->Post("/4_velmira/findid.php", "APPNAME=quorin_velmira&EMAIL=a%40b.cd",
                             "application/x-www-form-urlencoded"); // connect before the start
        // Points run from 1 to 5 and begin again: eight rounds of 15 make an expected sum of 120.
        int points = i % 5 + 1;
        expectedSum += points;
        bodies.push_back(velmira::FormCodec::encode({{"APPNAME", "quorin_velmira"},
                                                     {"ID", id("p" + std::to_string(10 + i))},
                                                     {"TOKEN", tokens[static_cast<size_t>(i)]},
                                                     {"ADDED_POINT_USER_ID", id("ann")},
                                                     {"VELMIRA_LIST_NO", std::to_string(no)},
                                                     {"CHECKED_POINT_LIST", ""},
                                                     {"ADD_POINT_VALUE", std::to_string(points)}}));
    }
    // The barrier opens when all forty have arrived, so the number of threads must equal its
    // count; with fewer the test would hang.
    std::barrier start(kPlayers);
    std::atomic<int> answeredOk{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < kPlayers; ++i) {
        // The index is captured by value, since the loop changes i while the threads are already
        // running.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            auto result = clients[static_cast<size_t>(i)]->Post("/4_velmira/set_fashionshow_point_add.php",
                                                                bodies[static_cast<size_t>(i)],
                                                                "application/x-www-form-urlencoded");
            if (resultOf(result) == "0") {
                ++answeredOk;
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(answeredOk.load(), kPlayers);
    auto list = records(showList(1)["myThumbImageList"]);
    ASSERT_EQ(list.size(), 1u);
    // Field 5 of the record holds the sum of the points and field 6 the number of votes.
    EXPECT_EQ(list[0][5], std::to_string(expectedSum));
    EXPECT_EQ(list[0][6], std::to_string(kPlayers));
}

// A reply of 0 is a promise that the save is stored. The test notes the title of each save so
// answered, kills the process in the middle of the stream and looks for every title after a
// restart.
TEST_F(RobustnessHttp, EveryAnsweredWriteSurvivesSigkill) {
    if (!usesSqlite()) {
        GTEST_SKIP() << "the kill test reads the SQLite file itself";
    }
    std::string ann = join("ann");
    std::atomic<bool> stop{false};
    // A plain vector is enough: only the writer appends to it, and the main thread reads it after
    // the join.
    std::vector<std::string> answered; // titles of the saves answered 0
    std::thread writer([&] {
        auto c = client();
        for (int i = 0; !stop; ++i) {
            std::string title = "look" + std::to_string(i);
            auto result = c->Post("/4_velmira/new_dress_room_update_info.php",
                                  velmira::FormCodec::encode({{"APPNAME", "quorin_velmira"},
                                                              {"ID", id("ann")},
                                                              {"TOKEN", ann},
                                                              {"SAVEDATA", kCode},
                                                              {"GOODS_TITLE", title},
                                                              {"GOODS_NO", goods_},
                                                              {"MOBILE", "1"}}),
                                  "application/x-www-form-urlencoded");
            // No reply means that the server is gone. The last title is left out, as its save may
            // or may not have been stored.
            if (!result) {
                break;
            }
            if (resultOf(result) == "0") {
                answered.push_back(title);
            }
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The kill comes before the stop flag, so that the writer is still sending when the process
    // dies.
    server_.kill();
    stop = true;
    writer.join();
    // With hardly any answered saves the checks below would pass without proving much.
    ASSERT_GT(answered.size(), 5u) << "the stream never got going";

    sqlite3* db = nullptr;
    // The file is examined before the restart, so what is checked is what the killed process left
    // behind, after SQLite's own recovery on opening it.
    ASSERT_EQ(sqlite3_open(sqlitePath_.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);

    ASSERT_TRUE(restart());
    auto reply = myList("ann", 0, 100);
    int64_t total = std::stoll(reply["listTotal"]);
    // At least, not exactly: a save may have been stored whose reply never arrived.
    EXPECT_GE(total, static_cast<int64_t>(answered.size()));
    std::set<std::string> stored;
    // Reads the list in pages of 100; a total of 250 is read from 0, 100 and 200. Field 6 of each
    // record is the title.
    for (int64_t start = 0; start < total; start += 100) {
        for (const auto& record : records(myList("ann", start, 100)["myThumbImageList"])) {
            stored.insert(record.at(6));
        }
    }
    for (const auto& title : answered) {
        EXPECT_TRUE(stored.count(title)) << title << " was answered 0 but is gone";
    }
}

// The headers go out at once, SIGTERM follows after 100 ms and the body after 300 ms.
// Content-Length has promised that body, so the server must wait for it, answer and only then exit
// with 0.
TEST_F(RobustnessHttp, SigtermFinishesTheRequestInFlightAndExitsZero) {
    // Half a request is on the wire when SIGTERM arrives; the rest follows.
    const int fd = velmira::test::connectLoopback(server_.port());
    ASSERT_GE(fd, 0);
    std::string body = "APPNAME=quorin_velmira&ID=" + id("ann");
    std::string head = "POST /4_velmira/compareinfo.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
                       "application/x-www-form-urlencoded\r\nContent-Length: " +
                       std::to_string(body.size()) + "\r\n\r\n";
    ASSERT_EQ(write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    std::thread finisher([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(write(fd, body.data(), body.size()), static_cast<ssize_t>(body.size()));
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The idle client goes first, so that the half-sent request is the connection the shutdown has
    // to wait for.
    client_.reset();
    int status = server_.terminate();
    // The thread writes to the socket, so it must be done before the descriptor is closed below.
    finisher.join();
    std::string reply;
    char buffer[512];
    // Reads until the server's side is closed. What it sent before exiting is still waiting in the
    // socket after the process has ended.
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        reply.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    EXPECT_EQ(status, 0);
    EXPECT_NE(reply.find("\r\n\r\nresult=0"), std::string::npos) << reply;
    ASSERT_TRUE(restart());
    // After the restart the ID is taken, so the request answered during the shutdown also reached
    // the database.
    EXPECT_EQ(call("compareinfo.php", {{"ID", id("ann")}})["result"], "1") << "the reservation was stored";
}

// Eight connections send 60 requests each, and after SIGTERM the log must hold exactly 480 lines
// for them: one missing would mean entries lost at exit, and one broken in two would fail the
// checks on each line.
TEST_F(RobustnessHttp, EveryRequestOfManyConnectionsIsLoggedBySigterm) {
    constexpr int kConnections = 8;
    constexpr int kRequests = 60;
    std::vector<std::thread> threads;
    std::atomic<int> answered{0};
    for (int c = 0; c < kConnections; ++c) {
        threads.emplace_back([&] {
            auto connection = client();
            for (int i = 0; i < kRequests; ++i) {
                auto result = connection->Post("/4_velmira/get_fashionshow_image_thumb_list.php",
                                               "APPNAME=quorin_velmira&FASHION_SHOW_INDEX=" + goods_ +
                                                   "&STARTINDEX=0&LIMITINDEX=100&DATATYPE=1",
                                               "application/x-www-form-urlencoded");
                // The comparison adds 1 or 0, and the counter is atomic because eight threads add
                // to it.
                answered += resultOf(result) == "0";
            }
        });
    }
    for (auto& t : threads) {
        t.join();
    }
    ASSERT_EQ(answered.load(), kConnections * kRequests);
    client_.reset();
    ASSERT_EQ(server_.terminate(), 0);
    std::ifstream log(dir_ / "server.log");
    std::string line;
    int logged = 0;
    while (std::getline(log, line)) {
        if (line.find(" POST /4_velmira/get_fashionshow_image_thumb_list.php ") != std::string::npos) {
            EXPECT_NE(line.find(" 200 result=0 "), std::string::npos) << line;
            // An access line ends in its duration in ms, so a final 's' shows that the line was
            // not cut short.
            EXPECT_EQ(line.back(), 's') << "one whole line: " << line;
            ++logged;
        }
    }
    EXPECT_EQ(logged, kConnections * kRequests);
    ASSERT_TRUE(restart());
}

TEST_F(RobustnessHttp, AClientThatWaitsForContinueAndPipelinesIsAnswered) {
    const int fd = velmira::test::connectLoopback(server_.port());
    ASSERT_GE(fd, 0);
    // Builds only the head; the caller sends the body itself, together with it or later. The extra
    // text must bring its own line end, since Content-Length follows it directly.
    auto request = [](const std::string& body, const std::string& extra) {
        return "POST /4_velmira/compareinfo.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
               "application/x-www-form-urlencoded\r\n" +
               extra + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
    };
    // Reads until `count` replies ("\r\n\r\n" and, past it, "result=" with its digit) have arrived.
    auto readReplies = [fd](int count, const std::string& mark) {
        std::string text;
        char buffer[512];
        auto seen = [&] {
            int found = 0;
            for (size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += mark.size()) {
                // A mark counts only when at least one byte follows it, so the digit after
                // "result=" has arrived before the reading stops.
                found += at + mark.size() < text.size();
            }
            return found;
        };
        while (seen() < count) {
            ssize_t n = read(fd, buffer, sizeof buffer);
            // A closed connection or an error ends the wait, and the caller's check then fails on
            // the short text.
            if (n <= 0) {
                break;
            }
            text.append(buffer, static_cast<size_t>(n));
        }
        return text;
    };
    // libcurl asks before a large body: the body follows only once the server agrees.
    std::string body = "APPNAME=quorin_velmira&ID=" + id("ann");
    std::string head = request(body, "Expect: 100-continue\r\n");
    ASSERT_EQ(write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
    // The mark leaves out the last newline, which is the one byte that must follow it, so the
    // whole interim reply is in hand. Comparing the full text also shows that no final answer came
    // before the body was sent.
    EXPECT_EQ(readReplies(1, "Continue\r\n\r"), "HTTP/1.1 100 Continue\r\n\r\n");
    ASSERT_EQ(write(fd, body.data(), body.size()), static_cast<ssize_t>(body.size()));
    EXPECT_NE(readReplies(1, "\r\n\r\nresult=").find("\r\n\r\nresult=0"), std::string::npos);
    // Two requests in one write, answered in order on the same connection.
    std::string bob = "APPNAME=quorin_velmira&ID=" + id("bob");
    // The second form has no APPNAME, so its answer is 3 where bob's is 0, and the two replies can
    // be told apart.
    std::string both = request(bob, "") + bob + request("ID=x", "") + "ID=x";
    ASSERT_EQ(write(fd, both.data(), both.size()), static_cast<ssize_t>(both.size()));
    std::string replies = readReplies(2, "\r\n\r\nresult=");
    // The socket is closed before the ASSERT, which would otherwise return with it still open.
    close(fd);
    size_t first = replies.find("\r\n\r\nresult=0");
    ASSERT_NE(first, std::string::npos) << replies;
    // The search starts at the first reply, so a 3 that came before the 0 would not count.
    EXPECT_NE(replies.find("\r\n\r\nresult=3", first), std::string::npos) << replies;
}
