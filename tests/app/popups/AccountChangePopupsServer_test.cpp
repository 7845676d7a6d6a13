// The change popups, opened by their popup events until the my room opens them, against the real server.

#include "ServerScene.h"

#include "platform/display/TextField.h"

namespace velmira::test {
namespace {

// Lets a test work the popups as a player does, by taps and typed text, and then read the outcome
// from the alert, the popup names and CONFIG.
class ChangePopups : public ServerScene {
protected:
    void open(const std::string& scene) { game.sendFromScene("MAKE_POP", {{"scene", scene}}); }
    // The tap has to come first: the text is given to the stage, not to a field, so it goes
    // wherever the focus is.
    void type(const std::string& name, const std::string& text) {
        game.tap(game.in("PopupSpClass", name));
        game.stage().textInput(text);
    }
    void confirm() {
        game.tapIn("PopupSpClass", "bt_0");
        // A failed ASSERT leaves only this helper; the calling test runs on and fails at its own
        // checks.
        ASSERT_TRUE(settle(game));
    }
    // The login popup as the player fills it; the alert it ends with.
    std::string logInByPopup(const std::string& id, const std::string& pass) {
        open("ID");
        type("idT", id);
        type("passT", pass);
        confirm();
        // Read before the two steps back, which leave the alert it comes from.
        const std::string text = alertText();
        game.back();
        game.back();
        return text;
    }
    void logOutByBar() {
        game.tapIn("logInStateSp", "bt");
        game.tapIn("PopupSpClass", "bt_0");
        ASSERT_EQ(CONFIG::USER_ID, "");
    }
};

TEST_F(ChangePopups, TheNewPasswordIsTheOneThatLogsIn) {
    join("kimlee", "abcd12");
    open("CHANGE_PASS");
    type("passT_0", "new345");
    type("passT_1", "new345");
    confirm();
    EXPECT_EQ(game.superType(), "CHANGE_PASS_COMPLETE");
    EXPECT_EQ(alertText(), MESSAGE::CHANGE_MY_PASS);
    game.tapIn("PopupSuperSpClass", "bt_0");
    EXPECT_EQ(game.popClass(), "");
    EXPECT_EQ(game.superType(), "");

    logOutByBar();
    // The old password is tried first, while nobody is logged in, so the later success can only
    // come from the new one.
    EXPECT_EQ(logInByPopup("kimlee", "abcd12"), MESSAGE::MEMBER_LOGIN_PASS_FAIL);
    EXPECT_EQ(logInByPopup("kimlee", "new345"), MESSAGE::MEMBER_LOGIN_OK);
    EXPECT_EQ(CONFIG::USER_ID, "kimlee");
}

TEST_F(ChangePopups, TheNewAddressFindsTheId) {
    join("kimlee", "abcd12");
    open("CHANGE_EMAIL");
    type("emailT", "lee@example.net");
    confirm();
    EXPECT_EQ(game.superType(), "CHANGE_EMAIL_COMPLETE");
    EXPECT_EQ(alertText(), MESSAGE::CHANGE_MY_EMAIL);
    game.back();
    EXPECT_EQ(game.popClass(), "");
    EXPECT_EQ(CONFIG::USER_EMAIL, "lee@example.net");

    logOutByBar();
    open("FIND");
    // The address from joining must no longer find the id, which shows that the change replaced it
    // and did not add a second one.
    type("emailT", "kimlee@velmira.test");
    confirm();
    EXPECT_EQ(alertText(), MESSAGE::FIND_ID_FAIL);
    game.back();
    open("FIND");
    type("emailT", "lee@example.net");
    confirm();
    EXPECT_EQ(alertText(), MESSAGE::FIND_ID_OK("kimlee"));
    game.back();
    game.back();
    EXPECT_EQ(logInByPopup("kimlee", "abcd12"), MESSAGE::MEMBER_LOGIN_OK);
    EXPECT_EQ(CONFIG::USER_EMAIL, "lee@example.net");
}

} // namespace
} // namespace velmira::test
