#include "ServerScene.h"

#include "net/JoinCancelRequest.h"

namespace velmira::test {
namespace {

using Lines = std::vector<std::string>;

class AccountScenes : public ServerScene {};

TEST_F(AccountScenes, JoinRefusesATakenIdThenRegistersAndLogsIn) {
    typeAccount("mina", "pass1", "mina@velmira.test");
    load("JOIN_IDPASS_COMPARE");
    EXPECT_EQ(log.summary(), Lines{"RE_INPUT_KEY_MOUSE REGISTER_FLAG"});
    EXPECT_EQ(game.superType(), "");
    EXPECT_EQ(CONFIG::USER_ID, "mina");

    // The same ID again while the first join holds it: only the ID is cleared.
    log.events.clear();
    load("JOIN_IDPASS_COMPARE");
    EXPECT_EQ(log.summary(), Lines{"RE_INPUT_KEY_MOUSE RE_INPUT_ID"});
    EXPECT_EQ(alertText(), MESSAGE::ID_COMPARE_TRUE);
    EXPECT_EQ(CONFIG::USER_ID, "");
    EXPECT_EQ(CONFIG::USER_PASS_0, "pass1");
    EXPECT_EQ(CONFIG::USER_EMAIL, "mina@velmira.test");
    game.back();

    CONFIG::USER_ID = "mina";
    CONFIG::USER_FLAG = 42;
    log.events.clear();
    load("JOIN_COMPLETE");
    EXPECT_EQ(log.summary(), Lines{"RE_INPUT_KEY_MOUSE REGISTER_OK"});
    EXPECT_EQ(alertText(), MESSAGE::MEMBER_REGISTER_OK);
    EXPECT_EQ(loginBarState(), 2);
    EXPECT_FALSE(CONFIG::USER_TOKEN.empty());
    game.back();

    CONFIG::USER_INFO_INIT();
    EXPECT_EQ(CONFIG::USER_TOKEN, "");
    login("mina", "pass1");
    EXPECT_EQ(CONFIG::USER_EMAIL, "mina@velmira.test");
    EXPECT_EQ(CONFIG::USER_FLAG, 42);
    EXPECT_TRUE(CONFIG::USER_FRIEND_ARR.empty());
    EXPECT_FALSE(CONFIG::USER_TOKEN.empty());
}

TEST_F(AccountScenes, JoinCancelFreesTheIdAndReportsNothing) {
    typeAccount("mina", "pass1", "mina@velmira.test");
    load("JOIN_IDPASS_COMPARE");
    JoinCancelRequest::send(CONFIG::USER_ID);
    CONFIG::USER_INFO_INIT();
    ASSERT_TRUE(settle(game));
    EXPECT_EQ(game.superType(), "");

    typeAccount("mina", "pass1", "mina@velmira.test");
    log.events.clear();
    load("JOIN_IDPASS_COMPARE");
    EXPECT_EQ(log.summary(), Lines{"RE_INPUT_KEY_MOUSE REGISTER_FLAG"});
}

TEST_F(AccountScenes, RefusalsShowTheirAlertAndLeaveNobodyLoggedIn) {
    join("mina", "pass1");
    struct Case {
        std::string type;
        std::string id, pass, email;
        std::string command;
        std::string alert;
    };
    const Case cases[] = {
        {"LOGIN_IDPASS_COMPARE", "nobody", "pass1", "", "LOGIN_ID_NONE", MESSAGE::MEMBER_LOGIN_ID_NONE},
        {"LOGIN_IDPASS_COMPARE", "mina", "wrong1", "", "LOGIN_PASS_FAIL", MESSAGE::MEMBER_LOGIN_PASS_FAIL},
        {"FIND_ID", "", "", "none@velmira.test", "FIND_ID_FAIL", MESSAGE::FIND_ID_FAIL},
        {"FIND_PASS", "", "", "none@velmira.test", "FIND_PASS_FAIL", MESSAGE::FINDE_PASS_FAIL},
    };
    for (const auto& c : cases) {
        typeAccount(c.id, c.pass, c.email);
        log.events.clear();
        load(c.type);
        EXPECT_EQ(log.summary(), Lines{"RE_INPUT_KEY_MOUSE " + c.command}) << c.command;
        EXPECT_EQ(alertText(), c.alert) << c.command;
        EXPECT_EQ(CONFIG::USER_ID, "") << c.command;
        EXPECT_EQ(CONFIG::USER_TOKEN, "") << c.command;
        EXPECT_EQ(loginBarState(), 1) << c.command;
        game.back();
    }
}

TEST_F(AccountScenes, FindIdAndPasswordByEmail) {
    join("mina", "pass1");
    typeAccount("", "", "mina@velmira.test");
    load("FIND_ID");
    EXPECT_EQ(log.events.back().obj.text("id"), "mina");
    EXPECT_EQ(alertText(), "Your ID is\nmina!");
    EXPECT_EQ(CONFIG::USER_EMAIL, "mina@velmira.test");
    game.back();

    log.events.clear();
    load("FIND_PASS");
    EXPECT_EQ(log.summary(), Lines{"RE_INPUT_KEY_MOUSE FIND_PASS_OK"});
    EXPECT_EQ(alertText(), MESSAGE::FIND_PASS_OK());
    EXPECT_FALSE(std::filesystem::is_empty(dir() + "/outbox"));
}

TEST_F(AccountScenes, ChangePasswordAndEmailForTheLoggedInPlayer) {
    join("mina", "pass1");
    CONFIG::USER_PASS_0 = "pass2";
    load("CHANGE_PASS_LOADING");
    EXPECT_EQ(game.superType(), "CHANGE_PASS_COMPLETE");
    EXPECT_EQ(alertText(), MESSAGE::CHANGE_MY_PASS);
    game.back();

    CONFIG::USER_EMAIL = "new@velmira.test";
    load("CHANGE_EMAIL_LOADING");
    EXPECT_EQ(game.superType(), "CHANGE_EMAIL_COMPLETE");
    EXPECT_EQ(alertText(), MESSAGE::CHANGE_MY_EMAIL);
    game.back();

    login("mina", "pass2");
    EXPECT_EQ(CONFIG::USER_EMAIL, "new@velmira.test");
}

TEST_F(AccountScenes, UnhandledCodeLeavesTheLoadingPopupUpUntilTheBackKey) {
    join("mina", "pass1");
    // Without the session token the server refuses, and a refused change has no branch.
    CONFIG::USER_TOKEN = "not-the-token";
    CONFIG::USER_PASS_0 = "pass2";
    log.events.clear();
    load("CHANGE_PASS_LOADING");
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(game.superType(), "CHANGE_PASS_LOADING");
    EXPECT_EQ(CONFIG::USER_PASS_0, "pass2");
    game.back();
    EXPECT_EQ(game.superType(), "");
    EXPECT_EQ(game.count("Pop_LoadingClass"), 0);
}

TEST_F(AccountScenes, CodeThreeOfAnAccountRequestClearsTheUserInfoAndStaysUp) {
    // An ID the server's rules refuse outright.
    typeAccount("NO!", "pass1", "x@velmira.test");
    load("LOGIN_IDPASS_COMPARE");
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(game.superType(), "LOGIN_IDPASS_COMPARE");
    EXPECT_EQ(CONFIG::USER_ID, "");
    EXPECT_EQ(CONFIG::USER_EMAIL, "");
    game.back();
    EXPECT_EQ(game.superType(), "");
}

TEST_F(AccountScenes, LoginClosedEarlyLogsNobodyIn) {
    join("mina", "pass1");
    CONFIG::USER_INFO_INIT();
    for (const std::string type : {"LOGIN_IDPASS_COMPARE", "JOIN_IDPASS_COMPARE"}) {
        typeAccount(type == "JOIN_IDPASS_COMPARE" ? "free" : "mina", "pass1");
        log.events.clear();
        startLoading(game, type);
        game.back();
        EXPECT_EQ(CONFIG::USER_ID, "") << type;
        ASSERT_TRUE(settle(game));
        EXPECT_TRUE(log.events.empty()) << type;
        EXPECT_EQ(CONFIG::USER_ID, "") << type;
        EXPECT_EQ(CONFIG::USER_EMAIL, "") << type;
        EXPECT_EQ(CONFIG::USER_TOKEN, "") << type;
        EXPECT_EQ(loginBarState(), 1) << type;
        EXPECT_EQ(game.superType(), "") << type;
    }
}

TEST_F(AccountScenes, ServerNotListeningGivesOneAlertAndClosingItLogsOut) {
    join("mina", "pass1");
    int failures = 0;
    game.main->addEventListener("INTERNET_ERROR", [&failures](Event&) { ++failures; });
    CONFIG::setContentsURL("http://127.0.0.1:1");
    load("MY_ROOM_DATA_LOADING");
    game.wait(100);
    settle(game);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(game.superType(), "INTERNET_ERROR_COMPLETE");
    EXPECT_EQ(alertText(), MESSAGE::INTERNET_ERROR);
    EXPECT_EQ(CONFIG::USER_ID, "mina");

    game.tapIn("PopupSuperSpClass", "bt_0");
    EXPECT_EQ(CONFIG::USER_ID, "");
    EXPECT_EQ(CONFIG::USER_TOKEN, "");
    EXPECT_EQ(game.superType(), "");
    EXPECT_EQ(game.sceneClass(), "Index");
    EXPECT_EQ(loginBarState(), 1);
}

} // namespace
} // namespace velmira::test
