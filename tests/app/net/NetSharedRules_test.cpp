// The game's side of the rules it shares with the content server, over the same case tables the server's
// tests run: what the game reads from a reply, what it writes in a request, and the friend update it sends.
#include "NetHarness.h"
#include "common/HashList.h"
#include "platform/http/HttpClient.h"
#include "tests/common/FormCodecCases.h"
#include "tests/common/FriendActionCases.h"

#include <gtest/gtest.h>
#include <httplib.h>

namespace velmira::test {
namespace {

using namespace std::chrono_literals;

// Answers /body/N with the body of form case N, and keeps the last body posted to /record as it arrived.
class BodyServer {
public:
    // Both routes are registered before the port is bound. The constructor returns once the server
    // reports that it is running, so a test can post straight away.
    BodyServer() {
        // The digits in the path are a row number: /body/3 answers with the body of case 3. A
        // number past the table makes at() throw instead of reading beyond it.
        server_.Post(R"(/body/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(formBodyCases().at(std::stoul(req.matches[1])).body,
                            "application/x-www-form-urlencoded");
        });
        // Taking a content reader hands the handler the raw bytes. The table compares the request
        // exactly as written, which a body already split into form parameters would not allow.
        server_.Post("/record", [this](const httplib::Request&, httplib::Response& res,
                                       const httplib::ContentReader& read) {
            std::string body;
            // The body may arrive in several pieces, so each one is appended. Returning true asks
            // for the next, while false would abort the read.
            read([&](const char* data, size_t length) {
                body.append(data, length);
                return true;
            });
            // This handler runs on a server thread while last() is called from the test, so both
            // take the same lock.
            std::lock_guard<std::mutex> lock(mutex_);
            last_ = body;
            res.set_content("result=0", "application/x-www-form-urlencoded");
        });
        // Binding happens before the thread starts, so port_ is already set when url() is first
        // used and no two servers compete for a fixed number.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    // stop() makes the listening call return so that join() can finish. Destroying a thread that
    // was not joined would terminate the process.
    ~BodyServer() {
        server_.stop();
        thread_.join();
    }
    // The /record handler holds a pointer to this object, so a copy would have a handler writing
    // into the original.
    BodyServer(const BodyServer&) = delete;
    BodyServer& operator=(const BodyServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string last() {
        std::lock_guard<std::mutex> lock(mutex_);
        return last_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::string last_;
};

// Posts through the game's HTTP client and waits for its report; the decoded reply, or nothing.
std::optional<FormVars> post(HttpClient& client, const std::string& url, const FormFields& fields) {
    // Stays empty when the complete handler has not run by the deadline, which is how callers
    // recognise a failed post.
    std::optional<FormVars> decoded;
    HttpHandlers handlers;
    handlers.complete = [&](const FormVars& vars, const std::string&) { decoded = vars; };
    auto request = client.post(url, fields, std::move(handlers));
    // Limits the wait to five seconds, so a reply that never comes fails the test instead of
    // hanging it. A steady clock ignores changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (client.inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        client.wait(50);
    }
    return decoded;
}

TEST(SharedFormCodec, TheGameReadsEveryReplyBodyLeniently) {
    BodyServer server;
    HttpClient client;
    for (size_t i = 0; i < formBodyCases().size(); ++i) {
        const auto& c = formBodyCases()[i];
        // The same index picks the row on the server and the expected variables here, so the two
        // sides cannot drift apart.
        const auto vars = post(client, server.url("/body/" + std::to_string(i)), {});
        // Stops before an empty optional is dereferenced below.
        ASSERT_TRUE(vars) << c.what;
        EXPECT_EQ(*vars, c.vars) << c.what;
    }
}

TEST(SharedFormCodec, TheGameWritesRequestsAsTheTableSays) {
    BodyServer server;
    HttpClient client;
    for (const auto& c : formFieldsCases()) {
        // The handler stores the body before it answers, so once the reply is decoded last() holds
        // this case's request. Without the assertion, a failed post would be compared with the
        // previous body.
        ASSERT_TRUE(post(client, server.url("/record"), c.fields)) << c.what;
        EXPECT_EQ(server.last(), c.body) << c.what;
    }
}

const char* loadingTypeOf(FriendAction action) {
    switch (action) {
    case FriendAction::Accept:
        return "FRIEND_ACCEPT_LOADING";
    case FriendAction::Refuse:
        return "FRIEND_DEFUSE_LOADING";
    case FriendAction::Delete:
        return "FRIEND_DELETE_LOADING";
    case FriendAction::Cancel:
        // Cancel leaves the switch for the final return, so the function returns a string for any
        // value passed in.
        break;
    }
    return "FRIEND_CANCEL_LOADING";
}

// The friend refresh answers with the lists before; the update the game then sends carries the six after.
TEST(SharedFriendActions, TheGameSendsTheUpdateOfTheTable) {
    RecordingServer server;
    ShellGame game;
    CONFIG::setContentsURL(server.baseUrl());
    for (const auto& c : friendActionCases()) {
        // The identity is set again for each case because CONFIG is global and outlives a round.
        // "me" is the player and "you" the other side.
        CONFIG::USER_ID = "me";
        CONFIG::USER_TOKEN = "tok-1";
        server.reply("get_friend_data.php",
                     FormCodec::encode({{"result", "0"},
                                        {"friend", HashList::encode(c.playerNow.friends)},
                                        {"checkedPointList", ""},
                                        {"friendTemp", HashList::encode(c.playerNow.received)},
                                        {"friendTempRequest", HashList::encode(c.playerNow.sent)},
                                        {"yourfriend", HashList::encode(c.otherNow.friends)},
                                        {"yourfriendTemp", HashList::encode(c.otherNow.received)},
                                        {"yourfriendTempRequest", HashList::encode(c.otherNow.sent)}}));
        // The number sent as friendValue and the loading type chosen below come from the same
        // action and have to agree.
        CONFIG::DATA_OBJ = Record{{"memberID", "you"}, {"friendValue", static_cast<long long>(c.action)}};
        // Drops what earlier cases recorded, so the count below covers this round alone.
        server.forget();
        startLoading(game, loadingTypeOf(c.action));
        ASSERT_TRUE(settle(game)) << c.what;
        const auto received = server.received();
        // The refresh comes first and the update second. Exactly two requests must exist before
        // index 1 is read as the update.
        ASSERT_EQ(received.size(), 2u) << c.what;
        const FormVars& update = received[1].vars;
        // The pairs refer to the vectors of the case without copying them, which works because the
        // case outlives this array.
        const std::pair<const char*, const std::vector<std::string>&> lists[] = {
            {"USER_FRIEND_DATA", c.after.player.friends}, {"USER_FRIEND_TEMP", c.after.player.received},
            {"USER_FRIEND_REQUEST", c.after.player.sent}, {"FRIEND_DATA", c.after.other.friends},
            {"FRIEND_TEMP", c.after.other.received},      {"FRIEND_REQUEST", c.after.other.sent}};
        for (const auto& [name, items] : lists) {
            // Checked before at(), which would throw on an absent name without telling which case
            // and list were concerned.
            ASSERT_TRUE(update.count(name)) << c.what << ": " << name;
            EXPECT_EQ(update.at(name), HashList::encode(items)) << c.what << ": " << name;
        }
    }
}

} // namespace
} // namespace velmira::test
