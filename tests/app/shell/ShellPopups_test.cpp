/*
 * Exercises the two popup layers over the scenes: the questions for logout and exit in the first
 * layer, and the loadings and friend requests in the second. Helpers log a user in or send popup
 * events as a scene would, and the tests then tap buttons or use the back key. Results are read
 * from the popup and scene classes, the shared CONFIG state and the backend's exit flag. A
 * recurring check is who holds the back key once a popup closes, since it must return to the scene
 * below.
 */
#include "ShellHarness.h"

#include "platform/backend/Sound.h"
#include "platform/display/TextField.h"
#include "state/MESSAGE.h"

#include <tuple>

namespace velmira::test {
namespace {

// Returns a marker instead of failing when the text field is absent, so a comparison with the
// expected question shows what happened.
std::string questionText(ShellGame& game) {
    auto* descT = dynamic_cast<TextField*>(game.in("PopupSpClass", "descT"));
    return descT ? descT->text() : "<none>";
}

// The login bar shows its state by frame: 1 when logged out, 2 when logged in.
int barState(ShellGame& game) {
    return dynamic_cast<Clip*>(game.in("logInStateSp", "btSet_R"))->currentFrame();
}

void superPopFromScene(ShellGame& game, const std::string& scene, const std::string& type) {
    game.sendFromScene("MAKE_SUPER_POP", {{"scene", scene}, {"type", type}, {"desc", ""}});
}

// Puts a user straight into the shared state without a server. The event has to come last, because
// it makes the bar redraw from the values set before it.
void logIn(ShellGame& game) {
    CONFIG::USER_ID = "kim";
    CONFIG::USER_EMAIL = "kim@example.org";
    // Each list is text in which every name ends with #. Filling all four lets the logout tests
    // see that each one is emptied.
    CONFIG::RESET_DATA("lee#", "7#", "park#", "choi#");
    game.sendFromScene("CHANGE_LOGIN_STATE");
}

// Starts from the about scene so that the return to home is visible, then repeats the logout on
// home itself, where a new home must still be built.
TEST(LogoutQuestion, YesLogsOutAndShowsAFreshHome) {
    ShellGame game;
    game.tapIn("mainBT_Set_R", "bt_4");
    ASSERT_EQ(game.sceneClass(), "About");
    logIn(game);
    ASSERT_EQ(barState(game), 2);

    game.tapIn("logInStateSp", "bt");
    ASSERT_EQ(game.popClass(), "Pop_LogOut_Class");
    EXPECT_EQ(questionText(game), "Will you logout?");
    game.tapIn("PopupSpClass", "bt_0");

    EXPECT_EQ(game.popClass(), "");
    EXPECT_EQ(game.sceneClass(), "Index");
    EXPECT_EQ(CONFIG::USER_ID, "");
    EXPECT_EQ(CONFIG::USER_FLAG, 197);
    EXPECT_TRUE(CONFIG::USER_FRIEND_ARR.empty() && CONFIG::USER_CHECKED_POINT_LIST_ARR.empty() &&
                CONFIG::USER_FRIEND_ARR_TEMP.empty() && CONFIG::USER_FRIEND_TEMP_REQUEST_ARR.empty());
    EXPECT_EQ(barState(game), 1);

    // Owning the old home keeps its address in use, so the new scene cannot be mistaken for it. A
    // null stage then shows that it was really taken off the display.
    std::shared_ptr<Father> home = game.main->contentSP;
    logIn(game);
    game.tapIn("logInStateSp", "bt");
    game.tapIn("PopupSpClass", "bt_0");
    EXPECT_NE(game.main->contentSP, home) << "home replaces home";
    EXPECT_EQ(home->stage(), nullptr);
}

// Tries three questions with three ways of declining, nine games in all, each on the more-apps
// scene so that a stray jump to home would be noticed.
TEST(Questions, NoCloseButtonAndBackKeyLeaveTheSceneAsItWas) {
    struct Case {
        bool loggedIn;
        std::string button;
        std::string content;
        std::string text;
    };
    const Case cases[] = {
        {true, "bt", "Pop_LogOut_Class", MESSAGE::LOGOUT_DESC},
        {false, "bt_exit", "Pop_Exit_Class", MESSAGE::EXIT_DESC},
        {true, "bt_exit", "Pop_Exit_Class", MESSAGE::EXIT_DESC},
    };
    for (const auto& c : cases) {
        for (const std::string way : {"bt_1", "bt_pop_close", "back"}) {
            SCOPED_TRACE(c.content + " by " + way);
            ShellGame game;
            game.tapIn("mainBT_Set_R", "bt_3");
            if (c.loggedIn) {
                logIn(game);
            }
            Father* scene = game.main->contentSP.get();
            game.tapIn("logInStateSp", c.button);
            ASSERT_EQ(game.popClass(), c.content);
            EXPECT_EQ(questionText(game), c.text);
            if (way == "back") {
                game.back();
            } else {
                game.tapIn("PopupSpClass", way);
            }
            EXPECT_EQ(game.popClass(), "");
            EXPECT_EQ(game.main->contentSP.get(), scene);
            // The user must be logged in afterwards exactly when the case started that way;
            // declining changes nothing.
            EXPECT_EQ(CONFIG::USER_ID.empty(), !c.loggedIn);
            EXPECT_FALSE(game.backend.exitRequested());
            // the scene holds the back key again
            game.back();
            EXPECT_EQ(game.sceneClass(), "Index");
        }
    }
}

TEST(ExitQuestion, YesEndsTheAppWithTheUserInfoCleared) {
    ShellGame game;
    logIn(game);
    game.tapIn("logInStateSp", "bt_exit");
    game.tapIn("PopupSpClass", "bt_0");
    EXPECT_TRUE(game.backend.exitRequested());
    EXPECT_EQ(CONFIG::USER_ID, "");
    EXPECT_TRUE(CONFIG::USER_FRIEND_ARR.empty());
}

// The logout question needs a login and the exit question does not, so the flag also picks which
// of the two is measured.
TEST(Questions, SitCentredInTheirFrame) {
    for (bool loggedIn : {false, true}) {
        ShellGame game(480, 800);
        if (loggedIn) {
            logIn(game);
        }
        game.tapIn("logInStateSp", loggedIn ? "bt" : "bt_exit");
        const Rect yes = game.in("PopupSpClass", "bt_0")->bounds(nullptr);
        const Rect no = game.in("PopupSpClass", "bt_1")->bounds(nullptr);
        const Rect frame = game.in("PopupSpClass", "box_8_MC")->bounds(nullptr);
        // The gap left of "yes" must equal the gap right of "no", which centres the pair without
        // assuming any button width.
        EXPECT_NEAR(yes.x - frame.x, frame.right() - no.right(), 1e-6) << loggedIn;
    }
}

// Frame 2 is the pressed look and frame 1 the normal one. The action belongs to the release over a
// button, not to the press.
TEST(Questions, ButtonsFollowThePressProtocol) {
    ShellGame game;
    game.tapIn("logInStateSp", "bt_exit");
    auto* yes = dynamic_cast<Clip*>(game.in("PopupSpClass", "bt_0"));
    auto* no = dynamic_cast<Clip*>(game.in("PopupSpClass", "bt_1"));
    ASSERT_TRUE(yes && no);
    game.press(no);
    EXPECT_EQ(no->currentFrame(), 2);
    // A second press without a release in between must reset the first button, so that one button
    // at most looks pressed.
    game.press(yes);
    EXPECT_EQ(no->currentFrame(), 1);
    EXPECT_EQ(yes->currentFrame(), 2);
    // released away from every button: only the frames go back
    game.stage().pointerMove(2, 640);
    game.stage().pointerUp(2, 640);
    EXPECT_EQ(yes->currentFrame(), 1);
    EXPECT_EQ(game.popClass(), "Pop_Exit_Class");
    EXPECT_FALSE(game.backend.exitRequested());
    // pressed elsewhere and released over "no": the release runs no
    game.stage().pointerDown(2, 640);
    // "No" closes the popup although the press began on an empty spot, so the release alone
    // decides.
    game.release(no);
    EXPECT_EQ(game.popClass(), "");
}

class PopupFrame : public ::testing::TestWithParam<std::pair<int, int>> {};

// Checks the popup at full size and on a small display. The content keeps scale 1, while the frame
// stretches around it and the close button follows the stage scale.
TEST_P(PopupFrame, SpansTheDisplayAroundTheCentredContent) {
    auto [width, height] = GetParam();
    ShellGame game(width, height);
    game.tapIn("logInStateSp", "bt_exit");
    auto* host = game.main->popContentSP.get();
    ASSERT_NE(host, nullptr);
    DisplayObject* content = host->content();
    EXPECT_DOUBLE_EQ(content->scaleX(), 1);
    // The frame has 5 units free on each side, which leaves 10 less than the display width.
    EXPECT_LE(content->width(), width - 10) << "the content fits inside the frame";
    EXPECT_NEAR(content->x() * 2 + content->width(), width, 1e-6);
    EXPECT_NEAR(content->y() * 2 + content->height(), height, 1e-6);

    auto* frame = dynamic_cast<Clip*>(game.in("PopupSpClass", "PopBGMC"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->x(), 5);
    DisplayObject* middle = frame->getChildByName("box_8_MC");
    DisplayObject* right = frame->getChildByName("box_4_MC");
    // Measured inside the frame, which itself starts at 5. On a 480 wide display the right piece
    // ends at 470 there, or 475 on the stage, leaving the same 5 units as on the left.
    EXPECT_NEAR(right->x() + right->width(), width - 10, 1e-6);
    // The middle piece is what stretches, so that the frame grows with its content.
    EXPECT_NEAR(middle->height(), content->height(), 1e-6);
    Rect backdrop = game.in("PopupSpClass", "popBG_G")->bounds(nullptr);
    EXPECT_EQ(backdrop, (Rect{0, 0, double(width), double(height)}));

    auto* close = frame->getChildByNameAs<Clip>("bt_pop_close");
    EXPECT_DOUBLE_EQ(close->scaleX(), Quorin_Util::APP_STAGE_SCALE);
    // A negative y puts the button's top above the frame: -90 at scale 1 and -56.7 at scale 0.63.
    EXPECT_NEAR(close->y(), -90 * Quorin_Util::APP_STAGE_SCALE, 1e-9);
    // The button's right edge stays 5 units inside the frame's: at 465 when the frame is 470 wide.
    EXPECT_NEAR(close->x() + close->width() + 5, width - 10, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PopupFrame, ::testing::Values(std::pair{800, 1280}, std::pair{480, 800}));

} // namespace
} // namespace velmira::test

namespace velmira::test {
namespace {

// Stands in for the friend popups' question: a Father content with accept and refuse buttons.
class StandInQuestion : public Father {
public:
    // The artwork supplies bt_0 and bt_1, and the name set here is how tapIn finds the content.
    StandInQuestion() : Father("Pop_Alert_Two") { setName("StandInQuestion"); }
};

class FriendRequestQuestion : public ::testing::Test {
protected:
    void SetUp() override {
        realContent_ = PopupSuperSpClass::FRIEND_REQUEST_CONTENT;
        PopupSuperSpClass::FRIEND_REQUEST_CONTENT = [] { return Father::create<StandInQuestion>(); };
    }
    void TearDown() override { PopupSuperSpClass::FRIEND_REQUEST_CONTENT = realContent_; }

private:
    std::function<std::shared_ptr<Father>()> realContent_;
};

// Opens an exit question in the first layer and a loading in the second, then asks for the friend
// question. It must replace the loading and leave the exit question alone.
TEST_F(FriendRequestQuestion, AcceptAndRefuseStartTheirFriendLoadings) {
    const std::tuple<std::string, long long, std::string> cases[] = {
        {"bt_0", 0, "FRIEND_ACCEPT_LOADING"},
        {"bt_1", 1, "FRIEND_DEFUSE_LOADING"},
    };
    for (const auto& [button, friendValue, loading] : cases) {
        ShellGame game;
        // Holds the member whom the answer concerns. The button must add its friendValue, 0 to
        // accept or 1 to refuse, without losing this entry.
        CONFIG::DATA_OBJ = Record{{"memberID", "park"}};
        game.tapIn("logInStateSp", "bt_exit");
        superPopFromScene(game, "LOADING", "MY_ROOM_DATA_LOADING");
        game.sendFromScene("REQUIRE_DED_FRIEND_POP", {{"scene", "REQUIRE_DED_FRIEND_POP"}});
        ASSERT_EQ(game.superType(), "REQUIRE_DED_FRIEND");
        EXPECT_EQ(game.count("Pop_LoadingClass"), 0);
        EXPECT_EQ(game.popClass(), "Pop_Exit_Class") << "the first layer is not touched";
        game.tapIn("StandInQuestion", button);
        EXPECT_EQ(CONFIG::DATA_OBJ.integer("friendValue"), friendValue);
        EXPECT_EQ(CONFIG::DATA_OBJ.text("memberID"), "park");
        EXPECT_EQ(game.superType(), loading);
    }
}

// This question swallows the back key: the press counts as handled, yet the popup stays and the
// app goes on. Closing it by its button must hand the key back to home.
TEST_F(FriendRequestQuestion, TheBackKeyDoesNothingAndTheCloseButtonCloses) {
    ShellGame game;
    game.sendFromScene("REQUIRE_DED_FRIEND_POP", {{"scene", "REQUIRE_DED_FRIEND_POP"}});
    ASSERT_EQ(game.superType(), "REQUIRE_DED_FRIEND");
    EXPECT_TRUE(game.back());
    EXPECT_EQ(game.superType(), "REQUIRE_DED_FRIEND");
    EXPECT_FALSE(game.backend.exitRequested());
    game.tapIn("PopupSuperSpClass", "bt_pop_close");
    EXPECT_EQ(game.superType(), "");
    game.back();
    EXPECT_TRUE(game.backend.exitRequested()) << "the home scene holds the key again";
}

// The refresh event looks at the waiting requests each time: two names in the third list bring the
// question up, and an empty list takes it away.
TEST_F(FriendRequestQuestion, ComesAgainWhileRequestsAreWaiting) {
    ShellGame game;
    CONFIG::RESET_DATA("", "", "park#choi#", "");
    game.sendFromScene("RE_INPUT_KEY_MOUSE", {{"scene", "REFRESH_FRIEND_FUNCTION"}});
    EXPECT_EQ(game.superType(), "REQUIRE_DED_FRIEND");
    CONFIG::RESET_DATA("", "", "", "");
    game.sendFromScene("RE_INPUT_KEY_MOUSE", {{"scene", "REFRESH_FRIEND_FUNCTION"}});
    EXPECT_EQ(game.superType(), "");
    game.back();
    EXPECT_TRUE(game.backend.exitRequested());
}

TEST(PressProtocol, EveryPressClicks) {
    ShellGame game;
    ASSERT_NE(game.backend.sound(), nullptr);
    // Taken as a baseline, so that sounds played while the game started do not count.
    const int before = game.backend.sound()->playCount();
    game.press(game.in("mainBT_Set_R", "bt_0"));
    // Comes without a release of the first button, so the click has to belong to the press itself
    // and not to a completed tap.
    game.press(game.in("mainBT_Set_R", "bt_1"));
    EXPECT_EQ(game.backend.sound()->playCount(), before + 2);
}

} // namespace
} // namespace velmira::test
