/*
 * Opens the account popups in a ShellGame by event, taps and types into them as a player would,
 * and checks which popup is on show, what its fields hold, what lies above it and what reached
 * CONFIG. The popup sits in the host PopupSpClass, while alerts and loading popups sit in the
 * separate host PopupSuperSpClass, so the tests can read the fields under an alert. CONFIG is
 * static state shared by all tests, so a test that needs a stored value sets it after building its
 * ShellGame. Most failure cases check that CONFIG kept its old value, and the accepted ones that
 * it took the new.
 */
#include "NetHarness.h"

#include "platform/display/TextField.h"
#include "popups/Pop_AccountClass.h"
#include "popups/Pop_FlagClass.h"
#include "state/MESSAGE.h"

#include <filesystem>

namespace velmira::test {
namespace {

// The cast gives null when the object under that name is not a TextField, so a caller that follows
// the pointer directly depends on the popup having that field.
TextField* fieldIn(ShellGame& game, const std::string& name) {
    return dynamic_cast<TextField*>(game.in("PopupSpClass", name));
}

std::string textIn(ShellGame& game, const std::string& name) {
    TextField* field = fieldIn(game, name);
    return field ? field->text() : "<none>";
}

// Taps the field, as a finger would, and types text into it.
void typeInto(ShellGame& game, const std::string& name, const std::string& text) {
    // The tap has to come first: the text goes to the stage and not to a named field, so it lands
    // in the field that holds the focus.
    game.tap(fieldIn(game, name));
    game.stage().textInput(text);
}

void tapButton(ShellGame& game, const std::string& name) {
    game.tapIn("PopupSpClass", name);
}

std::string alertText(ShellGame& game) {
    // Looks in the upper host, because descT belongs to the alert and not to the popup that caused
    // it.
    auto* descT = dynamic_cast<TextField*>(game.in("PopupSuperSpClass", "descT"));
    return descT ? descT->text() : "<none>";
}

void open(ShellGame& game, const std::string& scene) {
    // Goes through the MAKE_POP event instead of building a popup directly, so the choice of class
    // for a scene name is tested along with the popup.
    game.sendFromScene("MAKE_POP", {{"scene", scene}});
}

void shoot(ShellGame& game, const std::string& name) {
    std::filesystem::create_directories("account-shots");
    // The stage size is part of the file name, so the runs at 800x1280 and 480x800 do not
    // overwrite each other's pictures.
    const std::string size = std::to_string(int(game.stage().stageWidth())) + "x" +
                             std::to_string(int(game.stage().stageHeight()));
    game.backend.renderNow();
    std::string error;
    // A picture that cannot be written fails the test; its content is compared with nothing and is
    // meant for the eye.
    EXPECT_TRUE(game.backend.savePng("account-shots/" + name + "-" + size + ".png", error)) << error;
}

// One row per popup. masked runs parallel to fields, so both need the same length: the test reads
// masked[i] while it loops over fields. buttons counts bt_0 upward and leaves out the host's
// bt_pop_close, so 3 means bt_0, bt_1 and bt_2.
struct PopupCase {
    std::string scene;
    std::string content;
    std::vector<std::string> fields;
    std::vector<bool> masked;
    int buttons;
};

const std::vector<PopupCase>& popupCases() {
    static const std::vector<PopupCase> cases = {
        {"ID", "Pop_LoginClass", {"idT", "passT"}, {false, true}, 3},
        {"JOIN", "Pop_JoinClass", {"idT", "passT_0", "passT_1", "emailT"}, {false, true, true, false}, 2},
        {"FIND", "Pop_FindClass", {"emailT"}, {false}, 3},
        {"CHANGE_PASS", "Pop_Change_PassClass", {"passT_0", "passT_1"}, {true, true}, 2},
        {"CHANGE_EMAIL", "Pop_Change_EmailClass", {"emailT"}, {false}, 2},
    };
    return cases;
}

// The parameter is the display's width, then its height.
class AccountPopups : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(AccountPopups, OpenEmptyWithTheirFieldsAndFitTheDisplay) {
    auto [width, height] = GetParam();
    for (const auto& c : popupCases()) {
        SCOPED_TRACE(c.scene);
        // A new game for each row, so every popup opens on a display where no earlier row has left
        // anything.
        ShellGame game(width, height);
        // An id is stored before the popup opens, so the empty idT of the login popup shows that
        // it does not fill itself from CONFIG.
        CONFIG::USER_ID = "kim";
        open(game, c.scene);
        ASSERT_EQ(game.popClass(), c.content);
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            TextField* field = fieldIn(game, c.fields[i]);
            // An assertion and not an expectation, because the lines after it follow the pointer.
            ASSERT_NE(field, nullptr) << c.fields[i];
            EXPECT_TRUE(field->isInput());
            EXPECT_EQ(field->text(), "");
            EXPECT_EQ(field->displayAsPassword(), c.masked[i]) << c.fields[i];
        }
        for (int i = 0; i < c.buttons; ++i) {
            auto* button = dynamic_cast<Clip*>(game.in("PopupSpClass", "bt_" + std::to_string(i)));
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->currentFrame(), 1);
        }
        // The bounds are compared with the display's own edges, so they are taken without a
        // reference object and not relative to the popup's host.
        Rect box = game.main->popContentSP->content()->bounds(nullptr);
        EXPECT_GE(box.x, 0);
        EXPECT_LE(box.x + box.width, width);
        Rect close = game.in("PopupSpClass", "bt_pop_close")->bounds(nullptr);
        EXPECT_GE(close.y, 0);
        EXPECT_LE(close.x + close.width, width);
        // Lets the focus timer run out first, so the picture shows the popup with its first field
        // focused.
        game.wait(Pop_AccountClass::FOCUS_DELAY_MS);
        shoot(game, c.content);
    }
}

TEST_P(AccountPopups, FlagPopupWithItsCloseButtonStaysOnTheDisplay) {
    auto [width, height] = GetParam();
    ShellGame game(width, height);
    CONFIG::USER_ID = "kimlee";
    open(game, "FLAG");
    ASSERT_EQ(game.popClass(), "Pop_FlagClass");
    Rect close = game.in("PopupSpClass", "bt_pop_close")->bounds(nullptr);
    EXPECT_GE(close.y, 0);
    Rect frame = game.in("PopupSpClass", "PopBGMC")->bounds(nullptr);
    EXPECT_LE(frame.y + frame.height, height);
    Rect content = game.main->popContentSP->content()->bounds(nullptr);
    // With ten flags in a row these are the outer ones: 0 and 9 end the first row, 190 starts the
    // twentieth and 196 is the last flag looked at in it. If they lie inside the content, so do
    // the flags between them.
    for (int i : {0, 9, 190, 196}) {
        Rect flag = game.in("flagGridMC", "flag_" + std::to_string(i))->bounds(nullptr);
        EXPECT_GE(flag.x, content.x);
        EXPECT_LE(flag.x + flag.width, content.x + content.width);
        EXPECT_LE(flag.y + flag.height, content.y + content.height);
    }
    EXPECT_EQ(textIn(game, "idT"), "kimlee");
    shoot(game, "Pop_FlagClass");
    game.tapIn("flagGridMC", "flag_120");
    shoot(game, "Pop_FlagClass-picked");
}

INSTANTIATE_TEST_SUITE_P(Sizes, AccountPopups, ::testing::Values(std::pair{800, 1280}, std::pair{480, 800}));

// Each row fails at the first rule it breaks. The first has both fields blank and expects the id's
// message, so the id is judged before the password; "kim" and "abc" are each one character short
// of four.
TEST(LoginPopup, ChecksIdThenPasswordAndSendsNothingOnAFailure) {
    struct Case {
        std::string id, pass, message;
    };
    const Case cases[] = {
        {"", "", MESSAGE::ID_BLANK},
        {"kim", "abcd", MESSAGE::ID_SHORT},
        {"kimlee", "", MESSAGE::PASS_BLANK},
        {"kimlee", "abc", MESSAGE::PASS_SHORT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id + "/" + c.pass);
        ShellGame game;
        open(game, "ID");
        typeInto(game, "idT", c.id);
        typeInto(game, "passT", c.pass);
        tapButton(game, "bt_0");
        EXPECT_EQ(game.superType(), "ALERT");
        EXPECT_EQ(alertText(game), c.message);
        // Refused input must not reach CONFIG, not even the id of a row whose id was good and
        // whose password failed.
        EXPECT_EQ(CONFIG::USER_ID, "");
        EXPECT_EQ(CONFIG::USER_PASS_0, "");
        // Closing the alert has to bring back the same popup with both texts intact, so the player
        // can correct them instead of typing again.
        game.tapIn("PopupSuperSpClass", "bt_0");
        EXPECT_EQ(game.superType(), "");
        EXPECT_EQ(textIn(game, "idT"), c.id);
        EXPECT_EQ(textIn(game, "passT"), c.pass);
    }
}

TEST(LoginPopup, AcceptedInputIsStoredAndTheLoginRequested) {
    ShellGame game;
    open(game, "ID");
    // The id field drops the capital K while typing but keeps the space, so "im lee" is what the
    // popup checks and stores.
    typeInto(game, "idT", "Kim lee");
    typeInto(game, "passT", "se cret");
    EXPECT_EQ(fieldIn(game, "passT")->displayText(), "*******");
    tapButton(game, "bt_0");
    // The accepted input raises a loading popup above the login popup, which stays open beneath
    // it, as the last check of this test shows.
    EXPECT_EQ(game.superType(), "LOGIN_IDPASS_COMPARE");
    EXPECT_EQ(CONFIG::USER_ID, "im lee");
    EXPECT_EQ(CONFIG::USER_PASS_0, "se cret");
    // The login has one password field but fills both password slots with it, unlike the join,
    // where each slot has its own field.
    EXPECT_EQ(CONFIG::USER_PASS_1, "se cret");
    EXPECT_EQ(game.popClass(), "Pop_LoginClass");
}

TEST(LoginPopup, JoinAndFindClearTheUserInfoAndTakeItsPlace) {
    for (const auto& [button, content] : {std::pair{"bt_1", "Pop_JoinClass"}, {"bt_2", "Pop_FindClass"}}) {
        ShellGame game;
        open(game, "ID");
        // Stored after the login popup is open, so it must be the button that clears the values
        // and not the opening of the popup.
        CONFIG::USER_ID = "kim";
        CONFIG::USER_EMAIL = "kim@example.org";
        tapButton(game, button);
        EXPECT_EQ(game.popClass(), content);
        // The login popup has to be gone from the display, not merely covered by its successor.
        EXPECT_EQ(game.count("Pop_LoginClass"), 0);
        EXPECT_EQ(CONFIG::USER_ID, "");
        EXPECT_EQ(CONFIG::USER_EMAIL, "");
    }
}

// The rows fix the order id, first password, second password, comparison, email. In the second row
// the email is blank too, yet the password's message comes up; in the fourth "abcd1" and "abcd2"
// differ and "bad" is no address, and the mismatch wins.
TEST(JoinPopup, ChecksInOrderAndAMismatchEmptiesOnlyThePasswords) {
    struct Case {
        std::string id, pass0, pass1, email, message;
        // False just for the mismatch: there the player cannot see which of the two masked texts
        // was mistyped, so both are emptied while id and email stay.
        bool passwordsKept;
    };
    const Case cases[] = {
        {"kim", "abcd", "abcd", "kim@example.org", MESSAGE::ID_SHORT, true},
        {"kimlee", "", "abcd", "", MESSAGE::PASS_0_BLANK, true},
        {"kimlee", "abcd", "abc", "", MESSAGE::PASS_1_SHORT, true},
        {"kimlee", "abcd1", "abcd2", "bad", MESSAGE::PASS_NOT_COMPARE, false},
        {"kimlee", "abcd", "abcd", "kim@example.o", MESSAGE::EMAIL_FAIL_NEED_DESC, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ShellGame game;
        open(game, "JOIN");
        typeInto(game, "idT", c.id);
        typeInto(game, "passT_0", c.pass0);
        typeInto(game, "passT_1", c.pass1);
        typeInto(game, "emailT", c.email);
        tapButton(game, "bt_0");
        EXPECT_EQ(game.superType(), "ALERT");
        EXPECT_EQ(alertText(game), c.message);
        EXPECT_EQ(CONFIG::USER_ID, "");
        EXPECT_EQ(textIn(game, "idT"), c.id);
        EXPECT_EQ(textIn(game, "emailT"), c.email);
        EXPECT_EQ(textIn(game, "passT_0"), c.passwordsKept ? c.pass0 : "");
        EXPECT_EQ(textIn(game, "passT_1"), c.passwordsKept ? c.pass1 : "");
    }
}

TEST(JoinPopup, OpensEmptyOnClearedUserInfoAndSendsStepOne) {
    ShellGame game;
    CONFIG::USER_ID = "old";
    // Old values from another account, there to show that opening the join popup clears them
    // before anything is typed.
    CONFIG::USER_FLAG = 5;
    open(game, "JOIN");
    EXPECT_EQ(CONFIG::USER_ID, "");
    // 197 stands for no flag chosen. It cannot be 0, because 0 is the index of a real flag.
    EXPECT_EQ(CONFIG::USER_FLAG, 197);
    typeInto(game, "idT", "kimlee");
    typeInto(game, "passT_0", "abcd");
    typeInto(game, "passT_1", "abcd");
    typeInto(game, "emailT", "Kim-Lee@example.org");
    tapButton(game, "bt_0");
    EXPECT_EQ(game.superType(), "JOIN_IDPASS_COMPARE");
    EXPECT_EQ(CONFIG::USER_ID, "kimlee");
    EXPECT_EQ(CONFIG::USER_PASS_0, "abcd");
    EXPECT_EQ(CONFIG::USER_PASS_1, "abcd");
    EXPECT_EQ(CONFIG::USER_EMAIL, "KimLee@example.org");
}

TEST(JoinPopup, CancelClosesIt) {
    ShellGame game;
    open(game, "JOIN");
    tapButton(game, "bt_1");
    EXPECT_EQ(game.popClass(), "");
    game.back();
    EXPECT_EQ(game.sceneClass(), "Index");
}

TEST(FocusTimer, PutsTheFocusOnTheFirstFieldAfterASecond) {
    for (const auto& [scene, target] : {std::pair{"ID", "idT"},
                                        {"JOIN", "idT"},
                                        {"FIND", "emailT"},
                                        {"CHANGE_PASS", "passT_0"},
                                        {"CHANGE_EMAIL", "emailT"}}) {
        SCOPED_TRACE(scene);
        ShellGame game;
        open(game, scene);
        // The two waits bracket the delay: 10 ms before its end there is no focus yet, and 20 ms
        // later, 10 ms past it, the first field has it.
        game.wait(Pop_AccountClass::FOCUS_DELAY_MS - 10);
        EXPECT_EQ(game.stage().focus(), nullptr);
        game.wait(20);
        EXPECT_EQ(game.stage().focus(), fieldIn(game, target));
    }
}

TEST(FocusTimer, AButtonPressOrALeftPopupKeepsTheFocusWhereItIs) {
    {
        SCOPED_TRACE("a press on a button");
        ShellGame game;
        open(game, "ID");
        // Half a second is less than the delay, so the timer is still running when the button is
        // pressed.
        game.wait(500);
        game.press(game.in("PopupSpClass", "bt_0"));
        // The finger slides away before it lifts, so the button does not act and no alert opens.
        // What keeps the focus away is therefore the press alone.
        game.stage().pointerMove(2, 2);
        game.stage().pointerUp(2, 2);
        game.wait(1000);
        EXPECT_EQ(game.stage().focus(), nullptr);
    }
    {
        SCOPED_TRACE("the popup closed by the back key");
        ShellGame game;
        open(game, "JOIN");
        game.wait(500);
        game.back();
        game.wait(1000);
        EXPECT_EQ(game.stage().focus(), nullptr);
    }
    {
        SCOPED_TRACE("the popup replaced");
        ShellGame game;
        open(game, "ID");
        auto* login = dynamic_cast<Pop_AccountClass*>(game.main->popContentSP->content());
        // Holds the replaced popup alive past its removal. Without this reference its destruction
        // could hide a timer that still runs; with it, the test shows that leaving the display is
        // enough to stop the timer.
        std::shared_ptr<DisplayObject> kept = login->shared_from_this();
        open(game, "FLAG");
        game.wait(1500);
        EXPECT_EQ(game.stage().focus(), nullptr);
        EXPECT_EQ(kept->stage(), nullptr);
    }
    {
        SCOPED_TRACE("the player tapped the password field first");
        ShellGame game;
        open(game, "ID");
        // The tap gives passT the focus before the delay ends. A timer that still fired would pull
        // it over to idT in the middle of typing.
        typeInto(game, "passT", "ab");
        game.wait(1500);
        EXPECT_EQ(game.stage().focus(), fieldIn(game, "passT"));
    }
}

TEST(FindPopup, BothButtonsCheckAndSendTheSameAddress) {
    // Both buttons take the same path through check, alert and storing; they differ in the type of
    // popup that they raise.
    for (const auto& [button, type] : {std::pair{"bt_0", "FIND_ID"}, {"bt_1", "FIND_PASS"}}) {
        SCOPED_TRACE(type);
        ShellGame game;
        open(game, "FIND");
        typeInto(game, "emailT", "kim@example");
        tapButton(game, button);
        EXPECT_EQ(alertText(game), MESSAGE::EMAIL_FAIL_DOT);
        EXPECT_EQ(CONFIG::USER_EMAIL, "");
        game.back();
        // Typed without a new tap: after the alert closes, emailT still has its text and the
        // focus, so ".org" completes "kim@example".
        game.stage().textInput(".org");
        tapButton(game, button);
        EXPECT_EQ(game.superType(), type);
        EXPECT_EQ(CONFIG::USER_EMAIL, "kim@example.org");
        EXPECT_EQ(game.popClass(), "Pop_FindClass");
    }
    ShellGame game;
    open(game, "FIND");
    tapButton(game, "bt_2");
    EXPECT_EQ(game.popClass(), "");
}

TEST(ChangePopups, CheckTheirFieldsStoreTheValueAndAskForTheRequest) {
    {
        ShellGame game;
        CONFIG::USER_ID = "kimlee";
        // The password in use before the change. It has to survive the mismatch below and may be
        // replaced once both fields agree.
        CONFIG::USER_PASS_0 = CONFIG::USER_PASS_1 = "old1";
        open(game, "CHANGE_PASS");
        typeInto(game, "passT_0", "new12");
        typeInto(game, "passT_1", "new13");
        tapButton(game, "bt_0");
        EXPECT_EQ(alertText(game), MESSAGE::PASS_NOT_COMPARE);
        EXPECT_EQ(textIn(game, "passT_0"), "");
        EXPECT_EQ(textIn(game, "passT_1"), "");
        EXPECT_EQ(CONFIG::USER_PASS_0, "old1");
        game.back();
        // Both passwords are typed in full again, because the mismatch emptied the fields. The
        // email further down needs just its two last letters, since a refused address stays in its
        // field.
        typeInto(game, "passT_0", "new12");
        typeInto(game, "passT_1", "new12");
        tapButton(game, "bt_0");
        EXPECT_EQ(game.superType(), "CHANGE_PASS_LOADING");
        EXPECT_EQ(CONFIG::USER_PASS_0, "new12");
        EXPECT_EQ(CONFIG::USER_PASS_1, "new12");
    }
    {
        ShellGame game;
        CONFIG::USER_ID = "kimlee";
        CONFIG::USER_EMAIL = "kim@example.org";
        open(game, "CHANGE_EMAIL");
        typeInto(game, "emailT", "lee@example.o");
        tapButton(game, "bt_0");
        EXPECT_EQ(alertText(game), MESSAGE::EMAIL_FAIL_NEED_DESC);
        EXPECT_EQ(CONFIG::USER_EMAIL, "kim@example.org");
        game.back();
        game.stage().textInput("rg");
        tapButton(game, "bt_0");
        EXPECT_EQ(game.superType(), "CHANGE_EMAIL_LOADING");
        EXPECT_EQ(CONFIG::USER_EMAIL, "lee@example.org");
    }
    for (const std::string scene : {"CHANGE_PASS", "CHANGE_EMAIL"}) {
        ShellGame game;
        open(game, scene);
        auto* ok = game.in("PopupSpClass", "bt_0");
        // The popup's own buttons are scaled with the app, so their size follows the display.
        EXPECT_DOUBLE_EQ(ok->scaleX(), Quorin_Util::APP_STAGE_SCALE);
        tapButton(game, "bt_1");
        EXPECT_EQ(game.popClass(), "");
    }
}

TEST(FlagPopup, AFlagMustBeChosenAndIndexZeroCounts) {
    ShellGame game;
    CONFIG::USER_ID = "kimlee";
    open(game, "FLAG");
    auto* flag = dynamic_cast<Pop_FlagClass*>(game.main->popContentSP->content());
    ASSERT_NE(flag, nullptr);
    // The grid may hold nothing besides the flags, or this count would be off.
    EXPECT_EQ(game.in("flagGridMC", "flag_0")->parent()->numChildren(), Pop_FlagClass::keyTotalFlag);
    // Samples both sides of a row break: flag 9 stands at x 630, y 0, and flag 10 at x 0, y 50.
    // Frames count from 1, so flag 196 shows frame 197.
    for (int i : {0, 9, 10, 196}) {
        auto* thumb = dynamic_cast<Clip*>(game.in("flagGridMC", "flag_" + std::to_string(i)));
        EXPECT_EQ(thumb->currentFrame(), i + 1);
        EXPECT_DOUBLE_EQ(thumb->x(), (i % 10) * 70.0);
        EXPECT_DOUBLE_EQ(thumb->y(), (i / 10) * 50.0);
    }
    auto* preview = dynamic_cast<Clip*>(game.in("PopupSpClass", "flagMC"));
    // The preview follows the same rule of index plus one, so the value 197 for no choice shows
    // frame 198.
    EXPECT_EQ(preview->currentFrame(), 198);

    tapButton(game, "bt_0");
    EXPECT_EQ(alertText(game), MESSAGE::FLAG_NO_SELECT);
    game.back();

    game.tapIn("flagGridMC", "flag_42");
    EXPECT_EQ(preview->currentFrame(), 43);
    game.press(game.in("flagGridMC", "flag_7"));
    game.stage().pointerMove(2, 2);
    game.stage().pointerUp(2, 2);
    EXPECT_EQ(flag->selectFlagIndex(), 42) << "a release elsewhere chooses nothing";
    // Index 0 is a real choice. A check that took zero for nothing chosen would raise the alert
    // here instead of going on to JOIN_COMPLETE.
    game.tapIn("flagGridMC", "flag_0");
    EXPECT_EQ(preview->currentFrame(), 1);
    tapButton(game, "bt_0");
    EXPECT_EQ(game.superType(), "JOIN_COMPLETE");
    EXPECT_EQ(CONFIG::USER_FLAG, 0);
}

TEST(FlagPopup, CancelCloseAndBackReleaseTheIdAndShowAnEmptyJoin) {
    // One server serves all three rounds, which is why its record is emptied in each of them
    // before the popup is left.
    RecordingServer recorder;
    for (const std::string way : {"bt_1", "bt_pop_close", "back"}) {
        SCOPED_TRACE(way);
        ShellGame game;
        CONFIG::setContentsURL(recorder.baseUrl());
        CONFIG::USER_ID = "kimlee";
        CONFIG::USER_PASS_0 = CONFIG::USER_PASS_1 = "abcd";
        CONFIG::USER_EMAIL = "kim@example.org";
        open(game, "FLAG");
        game.tapIn("flagGridMC", "flag_3");
        // Drops whatever was received while the popup opened and a flag was picked, so the single
        // request counted below comes from leaving.
        recorder.forget();
        if (way == "back") {
            game.back();
        } else {
            tapButton(game, way);
        }
        EXPECT_EQ(game.popClass(), "Pop_JoinClass");
        EXPECT_EQ(CONFIG::USER_ID, "");
        EXPECT_EQ(CONFIG::USER_EMAIL, "");
        EXPECT_EQ(CONFIG::USER_FLAG, 197);
        EXPECT_EQ(textIn(game, "idT"), "");
        // The request runs in the background, so the record is read after the backend has come to
        // rest.
        ASSERT_TRUE(game.backend.idle(5000));
        const auto received = recorder.received();
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].path, "/4_velmira/cancel_register_member.php");
        // The request still carries "kimlee" although USER_ID is already empty, so the id has to
        // be taken before the user info is cleared.
        EXPECT_EQ(received[0].vars, (FormVars{{"ID", "kimlee"}, {"APPNAME", "quorin_velmira"}}));
        // the join popup now holds the back key through its host
        game.back();
        EXPECT_EQ(game.popClass(), "");
    }
}

} // namespace
} // namespace velmira::test
