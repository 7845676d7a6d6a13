#include "ShellHarness.h"

#include "net/Pop_LoadingClass.h"
#include "platform/display/TextField.h"
#include "state/MESSAGE.h"

namespace velmira::test {
namespace {

std::string alertText(ShellGame& game) {
    auto* host = game.main->popSubercontentSP.get();
    if (!host || !host->content()) {
        return "<none>";
    }
    auto* descT = dynamic_cast<Container*>(host->content())->getChildByNameAs<TextField>("descT");
    return descT ? descT->text() : "<no descT>";
}

void command(ShellGame& game, const std::string& scene, Record more = {}) {
    more.set("scene", scene);
    game.sendFromScene("RE_INPUT_KEY_MOUSE", more);
}

void superPop(ShellGame& game, const std::string& scene, const std::string& type,
              const std::string& desc = "") {
    game.sendFromScene("MAKE_SUPER_POP", {{"scene", scene}, {"type", type}, {"desc", desc}});
}

TEST(Router, CommandsThatShowAnAlertOverTheFirstLayer) {
    struct Case {
        std::string command;
        std::string text;
        bool keepsFirstLayer;
    };
    CONFIG::USER_EMAIL = "";
    const Case cases[] = {
        {"LOGIN_ID_NONE", MESSAGE::MEMBER_LOGIN_ID_NONE, true},
        {"LOGIN_PASS_FAIL", MESSAGE::MEMBER_LOGIN_PASS_FAIL, true},
        {"FIND_ID_FAIL", MESSAGE::FIND_ID_FAIL, true},
        {"FIND_PASS_FAIL", MESSAGE::FINDE_PASS_FAIL, true},
        {"RE_INPUT_ID", MESSAGE::ID_COMPARE_TRUE, true},
        {"LOGIN_OK", MESSAGE::MEMBER_LOGIN_OK, false},
        {"REGISTER_OK", MESSAGE::MEMBER_REGISTER_OK, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        ShellGame game;
        game.tapIn("logInStateSp", "bt_exit");
        superPop(game, "LOADING", "BLANK_LOADING");
        command(game, c.command);
        EXPECT_EQ(game.superType(), "ALERT");
        EXPECT_EQ(alertText(game), c.text);
        EXPECT_EQ(game.popClass() == "Pop_Exit_Class", c.keepsFirstLayer);
    }
}

TEST(Router, BuiltAlertTexts) {
    ShellGame game;
    command(game, "FIND_ID_OK", {{"id", "kim"}});
    EXPECT_EQ(alertText(game), "Your ID is\nkim!");
    CONFIG::USER_EMAIL = "kim@example.org";
    command(game, "FIND_PASS_OK");
    EXPECT_EQ(alertText(game), "kim@example.org\nSending the password to the email.");
    CONFIG::USER_EMAIL = "lee@example.org";
    command(game, "FIND_PASS_OK");
    EXPECT_EQ(alertText(game), "lee@example.org\nSending the password to the email.");
}

TEST(Router, LoginAndRegisterRefreshTheBar) {
    ShellGame game;
    CONFIG::USER_ID = "kim";
    command(game, "LOGIN_OK");
    auto* set = dynamic_cast<Clip*>(game.in("logInStateSp", "btSet_R"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->currentFrame(), 2);
    CONFIG::USER_ID = "";
    command(game, "REGISTER_OK");
    EXPECT_EQ(set->currentFrame(), 1);
}

TEST(Router, ClosingAnAlertReportsByItsType) {
    struct Case {
        std::string type;
        std::string heard;
    };
    const Case cases[] = {
        {"ALERT", "MAKE_SUPER_POP TERMINATE_SUPER_POP"},
        {"CHANGE_PASS_COMPLETE", "RE_INPUT_KEY_MOUSE CONTENTS_SP_FOCUS"},
        {"CHANGE_EMAIL_COMPLETE", "RE_INPUT_KEY_MOUSE CONTENTS_SP_FOCUS"},
        {"FRIEND_REQUIRE_COMPLETE", "RE_INPUT_KEY_MOUSE CONTENTS_SP_FOCUS"},
        {"REQUIRE_FRIEND_CANCEL_COMPLETE", "RE_INPUT_KEY_MOUSE CONTENTS_SP_FOCUS"},
        {"FRIEND_ACCEPT_COMPLETE", "RE_INPUT_KEY_MOUSE REFRESH_FRIEND_FUNCTION"},
        {"FRIEND_DEFUSE_COMPLETE", "RE_INPUT_KEY_MOUSE REFRESH_FRIEND_FUNCTION"},
        {"FRIEND_DELETE_COMPLETE", "RE_INPUT_KEY_MOUSE REFRESH_FRIEND_LIST_WINDOW"},
        {"INTERNET_ERROR_COMPLETE", "RE_INPUT_KEY_MOUSE REFRESH_INETERNET_ERROR_WINDOW"},
    };
    // The OK button, the close button and the back key all close the same way, whatever scene admitted it.
    const std::string ways[] = {"bt_0", "bt_pop_close", "back"};
    for (const auto& c : cases) {
        for (const auto& way : ways) {
            SCOPED_TRACE(c.type + " by " + way);
            ShellGame game;
            Heard heard(*game.main);
            superPop(game, way == "back" ? "ALERT2" : "ALERT", c.type, "text");
            ASSERT_EQ(game.superType(), c.type);
            if (way == "back") {
                EXPECT_TRUE(game.back());
            } else {
                game.tapIn("PopupSuperSpClass", way);
            }
            EXPECT_EQ(heard.last(), c.heard);
            EXPECT_EQ(game.superType(), "");
        }
    }
}

TEST(Router, ConfirmPopupsYesAndNo) {
    struct Case {
        std::string type;
        std::string yes;   // what reaches Main on yes
        std::string loads; // the loading popup that replaces the confirm popup, if any
        std::string friendValue;
        std::string no;
    };
    const std::string close = "MAKE_SUPER_POP TERMINATE_SUPER_POP";
    const Case cases[] = {
        {"RESET_ITME", "RE_INPUT_KEY_MOUSE CONTENTS_SP_FOCUS_RESET", "", "", close},
        {"RESET_DRESS", "RE_INPUT_KEY_MOUSE CHANGE_MY_ROOM_GO", "MY_ROOM_DATA_LOADING", "",
         "RE_INPUT_KEY_MOUSE REFRESH_DRESS_ROOM"},
        {"DRESS_STOP_BACK", "RE_INPUT_KEY_MOUSE CHANGE_MY_ROOM_GO_INDEX", "", "", close},
        {"DELETE_DRESS", "MAKE_SUPER_POP LOADING DELETE_MY_LIST", "DELETE_MY_LIST", "", close},
        {"ATTEND_SHOW_REQUIRE", "MAKE_SUPER_POP LOADING ATTEND_SHOW_LOADING", "ATTEND_SHOW_LOADING", "",
         close},
        {"ATTEND_SHOW_NO_REQUIRE", "MAKE_SUPER_POP LOADING ATTEND_NO_SHOW_LOADING", "ATTEND_NO_SHOW_LOADING",
         "", close},
        {"FASHION_SHOW_FRIEND_REQUIRE", "MAKE_SUPER_POP LOADING FRIEND_REQUIRE_LOADING",
         "FRIEND_REQUIRE_LOADING", "", close},
        {"FASHION_SHOW_FRIEND_REQUIRE_CANCEL", "MAKE_SUPER_POP LOADING FRIEND_CANCEL_LOADING",
         "FRIEND_CANCEL_LOADING", "3", close},
        {"FRIEND_DELETE_REQUIRE", "MAKE_SUPER_POP LOADING FRIEND_DELETE_LOADING", "FRIEND_DELETE_LOADING",
         "2", close},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        {
            ShellGame game;
            Heard heard(*game.main);
            superPop(game, "ALERT2", c.type, "Sure?");
            EXPECT_EQ(alertText(game), "Sure?");
            game.tapIn("PopupSuperSpClass", "bt_0");
            EXPECT_EQ(heard.last(), c.yes);
            if (!c.loads.empty()) {
                EXPECT_EQ(game.superType(), c.loads);
            } else if (c.type == "DRESS_STOP_BACK") {
                EXPECT_EQ(game.sceneClass(), "Index");
                EXPECT_EQ(game.superType(), "");
            }
            EXPECT_EQ(CONFIG::DATA_OBJ.text("friendValue"), c.friendValue);
        }
        {
            ShellGame game;
            Heard heard(*game.main);
            superPop(game, "ALERT2", c.type, "Sure?");
            game.tapIn("PopupSuperSpClass", "bt_1");
            EXPECT_EQ(heard.last(), c.no);
            EXPECT_EQ(game.superType(), "");
        }
    }
}

TEST(Router, CommandsThatCloseBothLayersAndHandTheKeyToTheScene) {
    for (const std::string command_ :
         {"CONTENTS_SP_FOCUS", "CONTENTS_SP_FOCUS_RESET", "REFRESH_DRESS_ROOM", "ATTEND_SHOW_UPDATE_DATA",
          "ATTEND_SHOW_NO_UPDATE_DATA", "CONTENTS_SP_FOCUS_ADD_POINT_COMPLETE", "REFRESH_FRIEND_FUNCTION"}) {
        SCOPED_TRACE(command_);
        ShellGame game;
        game.tapIn("logInStateSp", "bt_exit");
        superPop(game, "ALERT", "ALERT", "x");
        command(game, command_);
        EXPECT_EQ(game.popClass(), "");
        EXPECT_EQ(game.superType(), "");
        game.back();
        EXPECT_TRUE(game.backend.exitRequested()) << "the home scene holds the key and ends the app";
    }
}

TEST(Router, CommandsThatOpenALoadingPopup) {
    for (const std::string command_ : {"CHANGE_MY_ROOM_GO", "DELETE_MY_LIST_DATA"}) {
        ShellGame game;
        game.tapIn("logInStateSp", "bt_exit");
        command(game, command_);
        EXPECT_EQ(game.popClass(), "");
        EXPECT_EQ(game.superType(), "MY_ROOM_DATA_LOADING");
    }
}

TEST(Router, ANewLookSavedAsksToGoToMyRoom) {
    ShellGame game;
    superPop(game, "LOADING", "NEW_DRESS_ROOM_INFO");
    command(game, "NEW_DRESS_ROOM_UPDATE_DATA");
    EXPECT_EQ(game.superType(), "RESET_DRESS");
    EXPECT_EQ(alertText(game), "Character save! \nWill you go to my room?");
}

TEST(Router, ChangeCompleteAlertsKeepTheirOwnTypes) {
    ShellGame game;
    command(game, "CHANGE_PASS_COMPLETE");
    EXPECT_EQ(game.superType(), "CHANGE_PASS_COMPLETE");
    EXPECT_EQ(alertText(game), MESSAGE::CHANGE_MY_PASS);
    command(game, "CHANGE_EMAIL_COMPLETE");
    EXPECT_EQ(game.superType(), "CHANGE_EMAIL_COMPLETE");
    EXPECT_EQ(alertText(game), MESSAGE::CHANGE_MY_EMAIL);
}

TEST(Router, InternetErrorAlertLogsOutAndGoesHome) {
    ShellGame game;
    CONFIG::USER_ID = "kim";
    CONFIG::RESET_DATA("lee#", "4#", "", "");
    command(game, "LOGIN_OK");
    game.tapIn("PopupSuperSpClass", "bt_0");
    game.tapIn("mainBT_Set_R", "bt_3");
    ASSERT_EQ(game.sceneClass(), "MoreApps");
    game.tapIn("logInStateSp", "bt_exit");

    game.sendFromScene("INTERNET_ERROR");
    game.sendFromScene("INTERNET_ERROR");
    EXPECT_EQ(game.popClass(), "");
    EXPECT_EQ(game.count("PopupSuperSpClass"), 1);
    EXPECT_EQ(game.superType(), "INTERNET_ERROR_COMPLETE");
    EXPECT_EQ(alertText(game), "Internet connection is unstable. \nTry again!");

    game.tapIn("PopupSuperSpClass", "bt_0");
    EXPECT_EQ(game.superType(), "");
    EXPECT_EQ(game.sceneClass(), "Index");
    EXPECT_EQ(CONFIG::USER_ID, "");
    EXPECT_TRUE(CONFIG::USER_FRIEND_ARR.empty());
    EXPECT_EQ(dynamic_cast<Clip*>(game.in("logInStateSp", "btSet_R"))->currentFrame(), 1);
}

TEST(Router, TerminateCommandsHandTheBackKeyOn) {
    ShellGame game;
    // TERMINATE_POP with nothing open only gives the key to the scene.
    game.sendFromScene("MAKE_POP", {{"scene", "TERMINATE_POP"}});
    EXPECT_EQ(game.popClass(), "");

    game.tapIn("logInStateSp", "bt_exit");
    superPop(game, "ALERT", "ALERT", "over the exit question");
    game.back();
    EXPECT_EQ(game.superType(), "");
    ASSERT_EQ(game.popClass(), "Pop_Exit_Class");
    // The first-layer host holds the key again: the back key closes it, not the home scene.
    game.back();
    EXPECT_FALSE(game.backend.exitRequested());
    EXPECT_EQ(game.popClass(), "");
    game.back();
    EXPECT_TRUE(game.backend.exitRequested());
}

TEST(Router, LoadingPopupShowsNoFrameAndOnlyTheBackKeyClosesIt) {
    ShellGame game;
    game.tapIn("logInStateSp", "bt_exit");
    superPop(game, "LOADING", "FASHION_SHOW_DATA_LOADING");
    ASSERT_EQ(game.superType(), "FASHION_SHOW_DATA_LOADING");
    auto* loading = dynamic_cast<Pop_LoadingClass*>(game.main->popSubercontentSP->content());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->checkType(), "FASHION_SHOW_DATA_LOADING");
    EXPECT_FALSE(game.in("PopupSuperSpClass", "PopBGMC")->visible());
    game.back();
    EXPECT_EQ(game.superType(), "");
    EXPECT_EQ(game.popClass(), "Pop_Exit_Class");
}

TEST(Router, TerminateLoadingClosesBothLayers) {
    ShellGame game;
    game.tapIn("logInStateSp", "bt_exit");
    superPop(game, "LOADING", "BLANK_LOADING");
    game.sendFromScene("TERMINATE_LOADING", {{"scene", ""}});
    EXPECT_EQ(game.popClass(), "");
    EXPECT_EQ(game.superType(), "");
    game.back();
    EXPECT_TRUE(game.backend.exitRequested());
}

TEST(Router, ClosingALoginLoadingEarlyLeavesNobodyLoggedIn) {
    for (const std::string type : {"LOGIN_IDPASS_COMPARE", "JOIN_IDPASS_COMPARE"}) {
        ShellGame game;
        CONFIG::USER_ID = "kim";
        superPop(game, "LOADING", type);
        game.back();
        EXPECT_EQ(CONFIG::USER_ID, "") << type;
    }
}

TEST(Router, NamesOutsideTheTablesLeaveLayersEmpty) {
    ShellGame game;
    Heard heard(*game.main);
    game.sendFromScene("MAKE_POP", {{"scene", "NO_SUCH_POPUP"}});
    EXPECT_EQ(game.main->popSp->numChildren(), 0);
    for (const auto& [scene, type] : std::vector<std::pair<std::string, std::string>>{
             {"NO_SUCH_SCENE", "ALERT"}, {"ALERT", "NO_SUCH_TYPE"}, {"LOADING", ""}}) {
        superPop(game, scene, type, "x");
        EXPECT_EQ(game.main->popSuperSp->numChildren(), 0) << scene << " " << type;
    }
    command(game, "NO_SUCH_COMMAND");
    command(game, "");
    EXPECT_EQ(game.sceneClass(), "Index");

    // A name outside the scene table, or no scene at all, leaves the main layer empty, and the router
    // still works.
    for (const std::string scene : {"NOT_A_SCENE", ""}) {
        game.sendFromScene("CHANGE_MAINSP_CONTENTSP", {{"scene", "INDEX"}});
        game.sendFromScene("CHANGE_MAINSP_CONTENTSP", {{"scene", scene}});
        EXPECT_EQ(game.main->mainSp->numChildren(), 0);
        EXPECT_EQ(game.main->contentSP, nullptr);
        EXPECT_EQ(Quorin_Util::APP_SCENE, scene);
        game.tapIn("logInStateSp", "bt_exit");
        EXPECT_EQ(game.popClass(), "Pop_Exit_Class");
        game.back();
        game.sendFromBar("RE_INPUT_KEY_MOUSE", {{"scene", "CONTENTS_SP_FOCUS_RESET"}});
        game.back();
        EXPECT_FALSE(game.backend.exitRequested());
        UserEvent home("CHANGE_MAINSP_CONTENTSP", {{"scene", "INDEX"}}, true);
        game.main->dispatchEvent(home);
        EXPECT_EQ(game.sceneClass(), "Index");
    }
}

TEST(Router, AskingForTheSceneShownMakesAFreshOne) {
    ShellGame game;
    Father* first = game.main->contentSP.get();
    game.sendFromScene("CHANGE_MAINSP_CONTENTSP", {{"scene", "INDEX"}});
    EXPECT_NE(game.main->contentSP.get(), first);
    EXPECT_EQ(game.count("Index"), 1);
}

TEST(Router, AnEventFromAClosedPopupReachesNobody) {
    ShellGame game;
    game.tapIn("logInStateSp", "bt_exit");
    std::shared_ptr<DisplayObject> question = game.main->popContentSP->sharedChildAt(2);
    ASSERT_STREQ(question->className(), "Pop_Exit_Class");
    game.tapIn("PopupSpClass", "bt_1");
    ASSERT_EQ(game.popClass(), "");
    EXPECT_EQ(question->stage(), nullptr);

    Heard heard(*game.main);
    UserEvent::send(*question, "EXIT_APP");
    UserEvent::send(*question, "MAKE_POP", {{"scene", "EXIT"}});
    EXPECT_TRUE(heard.events.empty());
    EXPECT_FALSE(game.backend.exitRequested());
    EXPECT_EQ(game.popClass(), "");
}

} // namespace
} // namespace velmira::test
