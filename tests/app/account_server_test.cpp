// The change popups, reached here by their popup events until the my room opens them, against the real
// content server on a fresh SQLite file.

#ifdef VELMIRA_SERVER_BINARY

#include "ServerProcess.h"
#include "ShellHarness.h"

#include "platform/TextField.h"
#include "state/MESSAGE.h"

#include <filesystem>
#include <unistd.h>

namespace vm::test {
namespace {

namespace fs = std::filesystem;

// Gives each test its own directory, database and server process, with a ShellGame pointed at that
// server. The server starts first, because its port is needed for the contents URL. The helpers
// work through taps and typed text, as a player would.
class AccountServer : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("velmira-accounts-" + std::to_string(getpid()));
        // Cleared before use, so a directory left under the same process id cannot bring in an old
        // database.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        ASSERT_TRUE(server_.start(
            {"--db", "sqlite:" + (dir_ / "velmira.db").string(), "--mail-outbox", (dir_ / "outbox").string()},
            (dir_ / "server.log").string()));
        game_ = std::make_unique<ShellGame>();
        CONFIG::setContentsURL("http://127.0.0.1:" + std::to_string(server_.port()));
    }
    void TearDown() override {
        // The game first: its kept-alive connections would hold up the server's shutdown.
        game_.reset();
        server_.terminate();
        fs::remove_all(dir_);
    }

    void type(const std::string& name, const std::string& text) {
        game().tap(game().in("PopupSpClass", name));
        game().stage().textInput(text);
    }
    // Waits up to 10 seconds for the network to go quiet, so the caller can read the alert
    // straight away. A failed ASSERT leaves only this helper; the test goes on.
    void tap(const std::string& host, const std::string& name) {
        game().tapIn(host, name);
        ASSERT_TRUE(game().backend.idle(10000));
    }
    std::string alertText() {
        auto* descT = dynamic_cast<TextField*>(game().in("PopupSuperSpClass", "descT"));
        return descT ? descT->text() : "<none>";
    }
    void open(const std::string& scene) { game().sendFromScene("MAKE_POP", {{"scene", scene}}); }

    // Registers a member in two steps: the first OK sends the join data and brings the flag popup,
    // the second sends the chosen flag. flag_0 is tapped because the flag popup refuses to go on
    // without a choice.
    void join(const std::string& id, const std::string& pass, const std::string& email) {
        open("JOIN");
        type("idT", id);
        type("passT_0", pass);
        type("passT_1", pass);
        type("emailT", email);
        tap("PopupSpClass", "bt_0");
        ASSERT_EQ(game().popClass(), "Pop_FlagClass");
        game().tapIn("flagGridMC", "flag_0");
        tap("PopupSpClass", "bt_0");
        ASSERT_EQ(alertText(), MESSAGE::MEMBER_REGISTER_OK);
        game().tapIn("PopupSuperSpClass", "bt_0");
    }
    // Logs out the way the player does, from the login bar.
    void logOut() {
        game().tapIn("logInStateSp", "bt");
        game().tapIn("PopupSpClass", "bt_0");
        ASSERT_EQ(CONFIG::USER_ID, "");
    }
    std::string logIn(const std::string& id, const std::string& pass) {
        open("ID");
        type("idT", id);
        type("passT", pass);
        tap("PopupSpClass", "bt_0");
        // Read before the back presses, which take the alert away. The text is returned unchecked,
        // so a caller can expect either success or failure.
        std::string text = alertText();
        game().back();
        game().back();
        return text;
    }

    fs::path dir_;
    ServerProcess server_;
    std::unique_ptr<ShellGame> game_;
    ShellGame& game() { return *game_; }
};

TEST_F(AccountServer, ChangedPasswordIsTheOneThatLogsIn) {
    join("kimlee", "abcd12", "kim@example.org");
    open("CHANGE_PASS");
    type("passT_0", "new345");
    type("passT_1", "new345");
    tap("PopupSpClass", "bt_0");
    EXPECT_EQ(game().superType(), "CHANGE_PASS_COMPLETE");
    EXPECT_EQ(alertText(), MESSAGE::CHANGE_MY_PASS);
    game().tapIn("PopupSuperSpClass", "bt_0");
    // Confirming the alert also closes the change popup beneath it.
    EXPECT_EQ(game().popClass(), "");
    EXPECT_EQ(game().superType(), "");

    logOut();
    // The old password has to fail as well as the new one succeed; otherwise a server that accepts
    // both would pass.
    EXPECT_EQ(logIn("kimlee", "abcd12"), MESSAGE::MEMBER_LOGIN_PASS_FAIL);
    EXPECT_EQ(logIn("kimlee", "new345"), MESSAGE::MEMBER_LOGIN_OK);
    EXPECT_EQ(CONFIG::USER_ID, "kimlee");
}

TEST_F(AccountServer, ChangedEmailFindsTheId) {
    join("kimlee", "abcd12", "kim@example.org");
    open("CHANGE_EMAIL");
    type("emailT", "lee@example.net");
    tap("PopupSpClass", "bt_0");
    EXPECT_EQ(game().superType(), "CHANGE_EMAIL_COMPLETE");
    EXPECT_EQ(alertText(), MESSAGE::CHANGE_MY_EMAIL);
    game().back();
    EXPECT_EQ(game().popClass(), "");
    EXPECT_EQ(CONFIG::USER_EMAIL, "lee@example.net");

    logOut();
    open("FIND");
    // The old address must no longer find the member, and the new one must return the id.
    type("emailT", "kim@example.org");
    tap("PopupSpClass", "bt_0");
    EXPECT_EQ(alertText(), MESSAGE::FIND_ID_FAIL);
    game().back();
    open("FIND");
    type("emailT", "lee@example.net");
    tap("PopupSpClass", "bt_0");
    EXPECT_EQ(alertText(), MESSAGE::FIND_ID_OK("kimlee"));
    game().back();
    game().back();
    // Changing the address leaves the password alone, and after this login CONFIG holds the new
    // address.
    EXPECT_EQ(logIn("kimlee", "abcd12"), MESSAGE::MEMBER_LOGIN_OK);
    EXPECT_EQ(CONFIG::USER_EMAIL, "lee@example.net");
}

} // namespace
} // namespace vm::test

#endif
