/*
 * Gives each test a running server with its own directory and outbox, and wraps the form-encoded
 * endpoints in helpers. SetUp() chooses the database and calls restart(), which starts the process
 * and only then builds client_, because the port is unknown before. Requests go out through
 * postRaw(); call() adds encoding and decoding, and join(), saveLook() and the list helpers build
 * on call(). TearDown() expects exit status 0 and keeps the directory of a failed test, log
 * included.
 */
#include "ServerTest.h"

#include "api/ListFraming.h"

#include <cstdlib>
#include <random>

namespace {

std::string randomText(size_t length, const char* alphabet) {
    // One engine serves the whole process and is seeded once, so successive calls continue a
    // single sequence instead of repeating it.
    static std::mt19937_64 engine{std::random_device{}()};
    std::string alphabetText = alphabet;
    // The distribution includes both ends, hence the - 1; an empty alphabet would wrap around to a
    // huge bound.
    std::uniform_int_distribution<size_t> pick(0, alphabetText.size() - 1);
    std::string out;
    for (size_t i = 0; i < length; ++i) {
        out += alphabetText[pick(engine)];
    }
    return out;
}

} // namespace

void ServerTest::SetUp() {
    dir_ = std::filesystem::temp_directory_path() /
           ("velmira-http-" + randomText(12, "abcdefghijklmnopqrstuvwxyz"));
    std::filesystem::create_directories(dir_ / "outbox");
    const char* shared = std::getenv("VELMIRA_TEST_DB");
    // A variable that is set but empty counts as unset and selects SQLite.
    if (shared && *shared) {
        if (needsOwnDatabase()) {
            // The shared database's cluster is where the own one is made.
            setenv("VELMIRA_TEST_PG_URL", shared, 1);
            ownDatabase_ = std::make_unique<velmira::test::PgTestDatabase>();
        }
        dbUrl_ = ownDatabase_ ? ownDatabase_->url() : shared;
        // Four characters leave room for a role of four within the 8-character ID limit: prefix
        // "k3x9" and role "ann" make "k3x9ann".
        prefix_ = randomText(4, "abcdefghijklmnopqrstuvwxyz0123456789");
        // The leading 1 rules out a leading zero, so the number has nine digits whatever is drawn.
        goods_ = "1" + randomText(8, "0123456789");
    } else {
        sqlitePath_ = (dir_ / "velmira.db").string();
        dbUrl_ = "sqlite:" + sqlitePath_;
        // The SQLite file is new for this test, so fixed values cannot collide with those of
        // another.
        prefix_ = "t";
        goods_ = "1";
    }
    ASSERT_TRUE(restart()) << "server did not start; see " << (dir_ / "server.log");
}

bool ServerTest::restart(const std::vector<std::string>& flags, int descriptors) {
    // The old client is bound to the previous port, and the new server gets a port of its own.
    client_.reset();
    std::vector<std::string> all = {"--db",      dbUrl_, "--mail-outbox",  (dir_ / "outbox").string(),
                                    "--threads", "2",    "--work-threads", "8"};
    for (auto& flag : extraFlags()) {
        all.push_back(flag);
    }
    all.insert(all.end(), flags.begin(), flags.end());
    if (!server_.start(all, (dir_ / "server.log").string(), descriptors)) {
        return false;
    }
    client_ = client();
    return true;
}

void ServerTest::TearDown() {
    // Closes the kept-alive connection before the server is asked to stop.
    client_.reset();
    EXPECT_EQ(server_.terminate(), 0) << "server exit status";
    if (!HasFailure()) {
        std::filesystem::remove_all(dir_);
    }
}

std::unique_ptr<httplib::Client> ServerTest::client() const {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", server_.port());
    c->set_keep_alive(true);
    c->set_tcp_nodelay(true);
    c->set_read_timeout(30, 0);
    return c;
}

httplib::Result ServerTest::postRaw(const std::string& endpoint, const std::string& body) {
    return client_->Post(("/4_velmira/" + endpoint).c_str(), body, "application/x-www-form-urlencoded");
}

// `fields` is taken by value, so adding APPNAME leaves the caller's list alone.
velmira::FormVars ServerTest::call(const std::string& endpoint, Fields fields) {
    fields.emplace_back("APPNAME", "quorin_velmira");
    auto result = postRaw(endpoint, velmira::FormCodec::encode(fields));
    // The result must be tested before its status is read, since a transport failure leaves no
    // response. Either case records a failure and returns an empty form, so the test goes on and
    // its next check sees a missing "result".
    if (!result || result->status != 200) {
        ADD_FAILURE() << endpoint << ": no reply";
        return {};
    }
    auto form = velmira::FormCodec::decodeStrict(result->body);
    EXPECT_TRUE(form) << result->body;
    return form ? *form : velmira::FormVars{};
}

// compareinfo.php reserves the ID and insertinfo.php registers it, so the order is fixed. The
// checks are EXPECTs because a function that returns a value cannot use ASSERT; after a failure
// the caller still gets whatever token came back.
std::string ServerTest::join(const std::string& who, const std::string& pass, const std::string& flag) {
    EXPECT_EQ(call("compareinfo.php", {{"ID", id(who)}})["result"], "0") << who;
    auto reply =
        call("insertinfo.php", {{"ID", id(who)}, {"PASS", pass}, {"FLAG", flag}, {"EMAIL", email(who)}});
    EXPECT_EQ(reply["result"], "0") << who;
    EXPECT_EQ(reply["token"].size(), 64u);
    return reply["token"];
}

int64_t ServerTest::saveLook(const std::string& who, const std::string& token, const std::string& code) {
    auto reply = call("new_dress_room_update_info.php", {{"ID", id(who)},
                                                         {"TOKEN", token},
                                                         {"SAVEDATA", code},
                                                         {"FLAG", "5"},
                                                         {"SHOW_BOOL", "0"},
                                                         {"GOODS_TITLE", "Sorvane"},
                                                         {"GOODS_NO", goods_},
                                                         {"MOBILE", "1"}});
    EXPECT_EQ(reply["result"], "0");
    // The number is read from the first field of the first record, asking for one record only.
    // This relies on the list starting with the newest look; an empty list gives -1.
    auto list = records(myList(who, 0, 1)["myThumbImageList"]);
    return list.empty() ? -1 : std::stoll(list.front().at(0));
}

velmira::FormVars ServerTest::showList(int kind, const std::string& who, int64_t start, int64_t limit) {
    // Without a player the ID is sent empty, not as the bare prefix that id("") would give.
    return call("get_fashionshow_image_thumb_list.php", {{"ID", who.empty() ? "" : id(who)},
                                                         {"FASHION_SHOW_INDEX", goods_},
                                                         {"STARTINDEX", std::to_string(start)},
                                                         {"LIMITINDEX", std::to_string(limit)},
                                                         {"DATATYPE", std::to_string(kind)}});
}

velmira::FormVars ServerTest::myList(const std::string& who, int64_t start, int64_t limit) {
    return call("get_my_image_thumb_list_AIR.php", {{"ID", id(who)},
                                                    {"FASHION_SHOW_INDEX", goods_},
                                                    {"STARTINDEX", std::to_string(start)},
                                                    {"LIMITINDEX", std::to_string(limit)}});
}

// Directory order is unspecified, so a test that wants one particular mail has to make sure it is
// the only one.
std::vector<std::filesystem::path> ServerTest::outboxMails() const {
    std::vector<std::filesystem::path> mails;
    for (const auto& entry : std::filesystem::directory_iterator(dir_ / "outbox")) {
        mails.push_back(entry.path());
    }
    return mails;
}

// Split as the game splits: at the terminator first (dropping the last
// piece), then each record at the separator.
std::vector<std::vector<std::string>> ServerTest::records(const std::string& list) {
    // With ";" as `by`, "1;2;" gives "1", "2" and an empty tail. dropLast removes that tail, and
    // would also remove the "2" of an unterminated "1;2". Without dropLast an empty text still
    // gives one empty piece, so a record has at least one field. `by` must not be empty, or
    // `begin` would never advance.
    auto split = [](const std::string& text, const std::string& by, bool dropLast) {
        std::vector<std::string> pieces;
        size_t begin = 0;
        for (size_t at = text.find(by); at != std::string::npos; at = text.find(by, begin)) {
            pieces.push_back(text.substr(begin, at - begin));
            begin = at + by.size();
        }
        if (!dropLast) {
            pieces.push_back(text.substr(begin));
        }
        return pieces;
    };
    std::vector<std::vector<std::string>> out;
    for (const auto& record : split(list, std::string(velmira::ListLayout::RECORD_TERMINATOR), true)) {
        out.push_back(split(record, std::string(velmira::ListLayout::FIELD_SEPARATOR), false));
    }
    return out;
}
