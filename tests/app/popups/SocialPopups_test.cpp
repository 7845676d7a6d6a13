// The vote popup, the friend list and the friend request question, opened through the router's events as the
// fashion show, the my room and the my room's loading open them.

#include "NetHarness.h"

#include "platform/backend/Sound.h"
#include "platform/display/TextField.h"
#include "popups/FriendIdList.h"
#include "popups/Pop_AddPoint_Class.h"
#include "popups/Pop_Friend_List_Class.h"
#include "state/MESSAGE.h"

#include <filesystem>

namespace velmira::test {
namespace {

using Items = std::vector<std::string>;

// The ancestor picks the right field where a name repeats: friendIDTxt exists in each row of the
// friend list and in the friend request question.
std::string textIn(ShellGame& game, const std::string& ancestor, const std::string& name) {
    auto* field = dynamic_cast<TextField*>(game.in(ancestor, name));
    return field ? field->text() : "<none>";
}

// Gives null when the object is not a Clip, and the tests follow the result without a check, so
// the names passed in must belong to clips.
Clip* clipIn(ShellGame& game, const std::string& ancestor, const std::string& name) {
    return dynamic_cast<Clip*>(game.in(ancestor, name));
}

void openPop(ShellGame& game, const std::string& scene) {
    game.sendFromScene("MAKE_POP", {{"scene", scene}});
}

// The home scene holds the back key exactly when the back key ends the app.
bool sceneHoldsBackKey(ShellGame& game) {
    // Really presses the key, and a true result means the app has been asked to end, so this
    // belongs at the end of a test.
    game.back();
    return game.backend.exitRequested();
}

TEST(FriendIdList, KeepsEachIdOnceWithoutEmptyItems) {
    // The order of first appearance is kept. In the last row the two empty items and the later
    // copies of lee fall away, which leaves lee and park.
    const std::pair<Items, Items> cases[] = {
        {{}, {}},
        {{""}, {}},
        {{"lee", "park"}, {"lee", "park"}},
        {{"", "lee", "lee", "", "park", "lee"}, {"lee", "park"}},
    };
    for (const auto& [list, shown] : cases) {
        EXPECT_EQ(shownFriendIds(list), shown);
        // The first id has to agree with the head of the cleaned list, and is empty when nothing
        // is left of it.
        EXPECT_EQ(firstFriendId(list), shown.empty() ? "" : shown.front());
    }
}

// ---------------------------------------------------------------- vote popup

class VotePopup : public ::testing::Test {
protected:
    void SetUp() override {
        // Filled before the popup opens, since the popup is opened on a look that is already
        // chosen. The score is later added to this same record.
        CONFIG::DATA_OBJ = Record{{"memberID", "mina"}, {"dbNo", 3LL}, {"velmiraListNo", 12LL}};
        openPop(game, "POINT");
        // A failed assertion in SetUp skips the test body, which would otherwise follow a null
        // pointer in popup().
        ASSERT_EQ(game.popClass(), "Pop_AddPoint_Class");
    }
    // Looks up the content anew at each call, because closing and reopening puts another popup
    // object in its place.
    Pop_AddPoint_Class& popup() {
        return *dynamic_cast<Pop_AddPoint_Class*>(game.main->popContentSP->content());
    }
    Clip* stars() { return clipIn(game, "PopupSpClass", "pointStarMC"); }
    // Star names count from 0 and scores from 1, so pointBT_3 gives 4 points.
    DisplayObject* star(int index) { return game.in("pointStarMC", "pointBT_" + std::to_string(index)); }

    ShellGame game;
};

TEST_F(VotePopup, StarsChooseOnPressWithoutSoundAndTheLastOneWins) {
    EXPECT_EQ(popup().pointValue(), 1);
    EXPECT_EQ(stars()->currentFrame(), 1);
    EXPECT_EQ(stars()->totalFrames(), 5);
    const int clicks = game.backend.sound()->playCount();
    // The order goes down as well as up, so the score must follow the last star pressed and not
    // the highest one.
    for (int index : {3, 0, 4, 1}) {
        game.press(star(index));
        EXPECT_EQ(popup().pointValue(), index + 1);
        // The row of stars is one clip whose frame shows the score: frame 4 goes with pointBT_3.
        EXPECT_EQ(stars()->currentFrame(), index + 1);
        EXPECT_EQ(dynamic_cast<Clip*>(star(index))->currentFrame(), 1) << "no pressed frame";
        game.release(star(index));
    }
    // pressed on a star, the finger slides off it: the star stays chosen
    game.press(star(2));
    game.stage().pointerMove(2, 2);
    game.stage().pointerUp(2, 2);
    EXPECT_EQ(popup().pointValue(), 3);
    EXPECT_EQ(stars()->currentFrame(), 3);
    // Unlike the popup's buttons, which sound on each press, none of the five presses on stars may
    // add a sound.
    EXPECT_EQ(game.backend.sound()->playCount(), clicks);
    EXPECT_EQ(game.popClass(), "Pop_AddPoint_Class");
}

TEST_F(VotePopup, SendWithoutTouchingAStarAsksToSendOne) {
    game.tapIn("PopupSpClass", "bt_0");
    // The untouched popup stands at one star, so sending is possible at once and there is no alert
    // for a missing choice.
    EXPECT_EQ(CONFIG::DATA_OBJ.integer("pointValue"), 1);
    EXPECT_EQ(CONFIG::DATA_OBJ.text("velmiraListNo"), "12") << "what the fashion show put there stays";
    EXPECT_EQ(game.superType(), "ADD_POINT_LOADING");
    EXPECT_EQ(game.popClass(), "Pop_AddPoint_Class") << "the vote popup waits under the loading popup";
}

TEST_F(VotePopup, CancelCloseButtonAndBackKeySendNothing) {
    for (const std::string way : {"bt_1", "bt_pop_close", "back"}) {
        SCOPED_TRACE(way);
        ShellGame fresh;
        // A new record without pointValue, so the has() check below can tell whether leaving the
        // popup wrote a score.
        CONFIG::DATA_OBJ = Record{{"velmiraListNo", 12LL}};
        openPop(fresh, "POINT");
        // A star is chosen first, so that each way out has a real choice to discard.
        fresh.press(fresh.in("pointStarMC", "pointBT_3"));
        if (way == "back") {
            fresh.back();
        } else {
            fresh.tapIn("PopupSpClass", way);
        }
        EXPECT_EQ(fresh.popClass(), "");
        EXPECT_EQ(fresh.superType(), "");
        EXPECT_FALSE(CONFIG::DATA_OBJ.has("pointValue"));
        EXPECT_TRUE(sceneHoldsBackKey(fresh));
    }
}

TEST_F(VotePopup, EveryOpeningStartsAtOne) {
    // Leaves a score of five behind, which the next opening must not take over.
    game.press(star(4));
    game.tapIn("PopupSpClass", "bt_1");
    openPop(game, "POINT");
    EXPECT_EQ(popup().pointValue(), 1);
    EXPECT_EQ(stars()->currentFrame(), 1);
}

TEST_F(VotePopup, SendAndCancelFollowThePressProtocol) {
    auto* send = clipIn(game, "PopupSpClass", "bt_0");
    auto* cancel = clipIn(game, "PopupSpClass", "bt_1");
    const int clicks = game.backend.sound()->playCount();
    game.press(cancel);
    EXPECT_EQ(cancel->currentFrame(), 2);
    // Sliding off and releasing elsewhere undoes the press: the button goes back to frame 1 and
    // does not act.
    game.stage().pointerMove(2, 2);
    game.stage().pointerUp(2, 2);
    EXPECT_EQ(cancel->currentFrame(), 1);
    game.press(send);
    EXPECT_EQ(send->currentFrame(), 2);
    EXPECT_EQ(cancel->currentFrame(), 1);
    // One sound for each of the two presses; the slide and the release add none.
    EXPECT_EQ(game.backend.sound()->playCount(), clicks + 2);
    // The send button is pressed but not released, and it acts on release, so the popup is still
    // open.
    EXPECT_EQ(game.popClass(), "Pop_AddPoint_Class");
}

TEST(VotePopupSizes, TheTwoButtonsScaleWithTheAppTheStarsDoNot) {
    ShellGame game(480, 800);
    openPop(game, "POINT");
    // On the 480 wide display the buttons shrink to 0.63, while the stars keep scale 1.
    EXPECT_DOUBLE_EQ(game.in("PopupSpClass", "bt_0")->scaleX(), 0.63);
    EXPECT_DOUBLE_EQ(game.in("PopupSpClass", "bt_1")->scaleX(), 0.63);
    EXPECT_DOUBLE_EQ(game.in("PopupSpClass", "pointStarMC")->scaleX(), 1);
    // all of the popup is on the display
    const Rect box = game.main->popContentSP->content()->bounds(nullptr);
    EXPECT_GE(box.x, 0);
    EXPECT_LE(box.right(), 480);
}

TEST(VotePopupRefused, TheVotePopupIsStillThereWithItsScoreAfterTheBackKey) {
    RecordingServer server;
    // With this reply the score counts as refused, and the game has to stay on the loading popup.
    server.reply("set_fashionshow_point_add.php", "result=1");
    ShellGame game(800, 1280, true, server.baseUrl());
    CONFIG::USER_ID = "joon";
    CONFIG::DATA_OBJ = Record{{"memberID", "mina"}, {"dbNo", 3LL}, {"velmiraListNo", 12LL}};
    openPop(game, "POINT");
    game.press(game.in("pointStarMC", "pointBT_3"));
    game.tapIn("PopupSpClass", "bt_0");
    // The reply arrives in the background, so the request and the popups are looked at after the
    // game has settled.
    ASSERT_TRUE(settle(game));
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].vars.at("ADD_POINT_VALUE"), "4");
    EXPECT_EQ(game.superType(), "ADD_POINT_LOADING") << "a refused score leaves the loading popup up";
    game.back();
    // The first press of the back key removes just the loading popup and uncovers the vote popup,
    // with its score and its stars as they were.
    EXPECT_EQ(game.superType(), "");
    ASSERT_EQ(game.popClass(), "Pop_AddPoint_Class");
    EXPECT_EQ(dynamic_cast<Pop_AddPoint_Class*>(game.main->popContentSP->content())->pointValue(), 4);
    EXPECT_EQ(clipIn(game, "PopupSpClass", "pointStarMC")->currentFrame(), 4);
    // the vote popup holds the back key again, and it closes the popup
    game.back();
    EXPECT_EQ(game.popClass(), "");
}

// ---------------------------------------------------------------- friend list

std::string ids(int count, int from = 0) {
    std::string list;
    for (int i = from; i < from + count; ++i) {
        // Each id ends with the separator, the last one too, in the form the friend list takes:
        // ids(2, 7) gives "friend7#friend8#".
        list += "friend" + std::to_string(i) + "#";
    }
    return list;
}

class FriendList : public ::testing::Test {
protected:
    void open(const std::string& friends) {
        // The list has to be in CONFIG before the popup opens, because the popup reads it once
        // while it is built.
        CONFIG::RESET_DATA(friends, "", "", "");
        openPop(game, "FRIEND_LIST_SHOW");
        ASSERT_EQ(game.popClass(), "Pop_Friend_List_Class");
    }
    Pop_Friend_List_Class& list() {
        return *dynamic_cast<Pop_Friend_List_Class*>(game.main->popContentSP->content());
    }
    // Reads the ids from the text fields of the rows, so it returns what the player sees on the
    // current page and not what CONFIG holds.
    Items shownIds() {
        Items shown;
        for (const auto& row : list().rows()->children()) {
            shown.push_back(textIn(game, row->name(), "friendIDTxt"));
        }
        return shown;
    }
    std::string count() { return textIn(game, "controlMC", "countTxt"); }
    bool shows(const std::string& name) { return game.in("controlMC", name)->visible(); }
    void page(const std::string& button) { game.tapIn("controlMC", button); }

    ShellGame game;
};

TEST_F(FriendList, PagesOfFive) {
    struct Case {
        int friends;
        std::vector<std::string> pages; // count text of each page, paged forward from the first
        std::vector<int> rows;
    };
    // The page total rounds up: 5 friends fill one page, 6 need a second with a single row, and 11
    // need three.
    const Case cases[] = {
        {1, {"1/1"}, {1}},
        {5, {"1/1"}, {5}},
        {6, {"1/2", "2/2"}, {5, 1}},
        {11, {"1/3", "2/3", "3/3"}, {5, 5, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.friends);
        ShellGame fresh;
        CONFIG::RESET_DATA(ids(c.friends), "", "", "");
        openPop(fresh, "FRIEND_LIST_SHOW");
        auto& popup = *dynamic_cast<Pop_Friend_List_Class*>(fresh.main->popContentSP->content());
        EXPECT_EQ(popup.listTotal(), c.friends);
        EXPECT_EQ(popup.listPageTotal(), static_cast<int>(c.pages.size()));
        EXPECT_FALSE(fresh.in("PopupSpClass", "noDataMC")->visible());
        for (std::size_t p = 0; p < c.pages.size(); ++p) {
            EXPECT_EQ(textIn(fresh, "controlMC", "countTxt"), c.pages[p]);
            EXPECT_EQ(popup.rows()->numChildren(), c.rows[p]);
            // Row names start again at row_0 on each page, so the first row of page index 2 shows
            // friend10.
            EXPECT_EQ(textIn(fresh, "row_0", "friendIDTxt"), "friend" + std::to_string(p * 5));
            // A page button is on show just when there is a page in its direction; with one page
            // both are hidden.
            EXPECT_EQ(fresh.in("controlMC", "prev_bt")->visible(), p > 0);
            EXPECT_EQ(fresh.in("controlMC", "next_bt")->visible(), p + 1 < c.pages.size());
            // On the last page the next button is hidden, so it is not tapped there.
            if (p + 1 < c.pages.size()) {
                fresh.tapIn("controlMC", "next_bt");
            }
        }
        // and back to the first page
        while (popup.listPageNow() > 0) {
            fresh.tapIn("controlMC", "prev_bt");
        }
        EXPECT_EQ(textIn(fresh, "controlMC", "countTxt"), c.pages[0]);
    }
}

TEST_F(FriendList, NoFriendsShowsTheNoDataClip) {
    open("");
    EXPECT_TRUE(game.in("PopupSpClass", "noDataMC")->visible());
    // Without friends the count is a plain 0 and has no page form such as "0/0".
    EXPECT_EQ(count(), "0");
    EXPECT_FALSE(shows("prev_bt"));
    EXPECT_FALSE(shows("next_bt"));
    EXPECT_EQ(list().listPageTotal(), 0);
    // Either no row container or an empty one will do, so the test does not tie the popup to one
    // of them.
    EXPECT_TRUE(list().rows() == nullptr || list().rows()->numChildren() == 0);
}

TEST_F(FriendList, ThePageButtonsDoNothingPastEitherEnd) {
    open(ids(6));
    // Kept to compare the container itself: the same pointer later means the page was left alone,
    // which equal texts alone could not show.
    Container* firstRows = list().rows();
    // a release over a hidden page button: the press protocol runs but the page stays
    auto* prev = clipIn(game, "controlMC", "prev_bt");
    // Hidden on the first page, so it is made visible by hand to let the tap reach it.
    prev->setVisible(true);
    game.tap(prev);
    EXPECT_EQ(list().listPageNow(), 0);
    EXPECT_EQ(list().rows(), firstRows) << "the rows are not rebuilt";
    page("next_bt");
    auto* next = clipIn(game, "controlMC", "next_bt");
    Container* lastRows = list().rows();
    next->setVisible(true);
    game.tap(next);
    EXPECT_EQ(list().listPageNow(), 1);
    EXPECT_EQ(list().rows(), lastRows);
}

TEST_F(FriendList, RowsStand47ApartFrom80AndAreCentredOnTheStage) {
    for (auto [width, height] : {std::pair{800, 1280}, std::pair{480, 800}}) {
        ShellGame fresh(width, height);
        CONFIG::RESET_DATA(ids(5), "", "", "");
        openPop(fresh, "FRIEND_LIST_SHOW");
        DisplayObject* content = fresh.main->popContentSP->content();
        for (int i = 0; i < 5; ++i) {
            DisplayObject* row = fresh.one("row_" + std::to_string(i));
            // Measured against the popup's content, so the numbers are the same on both displays:
            // row 0 starts at 80 and row 4 at 268. With a height of 42, rows 47 apart leave a gap
            // of 5.
            const Rect box = row->bounds(content);
            EXPECT_NEAR(box.y, 80 + 47 * i, 1e-6) << i;
            EXPECT_NEAR(box.height, 42, 1e-6);
        }
        const Rect rows = dynamic_cast<Pop_Friend_List_Class*>(content)->rows()->bounds(nullptr);
        // The centre is measured on the whole display, at 400 and at 240, and not within the
        // popup.
        EXPECT_NEAR(rows.x + rows.width / 2, width / 2.0, 1e-6) << width;
        EXPECT_DOUBLE_EQ(fresh.in("controlMC", "next_bt")->scaleX(), Quorin_Util::APP_STAGE_SCALE);
        EXPECT_DOUBLE_EQ(fresh.in("PopupSpClass", "bt_0")->scaleX(), 1) << "the close button keeps its size";
        const Rect box = content->bounds(nullptr);
        EXPECT_GE(box.y, 0);
        EXPECT_LE(box.bottom(), height);
    }
}

TEST_F(FriendList, EmptyItemsAndDuplicatesShowEachFriendOnce) {
    // Split at the separators this holds empty items and lee three times; what remains is lee and
    // ghost, in the order they first appear.
    open("#lee##lee#ghost#lee#");
    EXPECT_EQ(shownIds(), (Items{"lee", "ghost"}));
    EXPECT_EQ(list().listTotal(), 2);
    EXPECT_EQ(count(), "1/1");
    // A list made of nothing but empty items has to look the same as no list at all.
    open("##");
    EXPECT_TRUE(game.in("PopupSpClass", "noDataMC")->visible());
    EXPECT_EQ(count(), "0");
}

TEST_F(FriendList, VisitAsksForTheFriendRoomOverTheList) {
    open("lee#park#");
    // The whole record is compared afterwards, so saveData must be gone: the visit replaces
    // DATA_OBJ and does not add to it.
    CONFIG::DATA_OBJ = Record{{"saveData", "left over"}};
    game.tapIn("row_1", "go_bt");
    EXPECT_EQ(CONFIG::DATA_OBJ, (Record{{"memberID", "park"}}));
    EXPECT_EQ(game.superType(), "FRIEND_ROOM_DATA_LOADING");
    EXPECT_EQ(game.popClass(), "Pop_Friend_List_Class");
}

TEST_F(FriendList, DeleteAsksFirstAndYesStartsTheDelete) {
    open("lee#park#");
    game.tapIn("row_0", "delete_bt");
    EXPECT_EQ(CONFIG::DATA_OBJ, (Record{{"memberID", "lee"}}));
    EXPECT_EQ(game.superType(), "FRIEND_DELETE_REQUIRE");
    EXPECT_EQ(game.main->popSubercontentSP->desc(), "Will you delete in the friend list?");
    // The answer no closes just the question. The list stays underneath, and the same row can be
    // asked about again.
    game.tapIn("PopupSuperSpClass", "bt_1");
    EXPECT_EQ(game.superType(), "");
    EXPECT_EQ(game.popClass(), "Pop_Friend_List_Class");
    game.tapIn("row_0", "delete_bt");
    game.tapIn("PopupSuperSpClass", "bt_0");
    // The value 2 marks a delete. The friend request question uses 0 for accepting and 1 for
    // refusing in the same field.
    EXPECT_EQ(CONFIG::DATA_OBJ.integer("friendValue"), 2);
    EXPECT_EQ(game.superType(), "FRIEND_DELETE_LOADING");
}

TEST_F(FriendList, AfterADeleteTheListComesBackOnItsFirstPage) {
    open(ids(7));
    page("next_bt");
    ASSERT_EQ(list().listPageNow(), 1);
    // Seven friends put friend5 and friend6 on the second page, so its row_1 must act on friend6
    // and not on friend1.
    game.tapIn("row_1", "delete_bt");
    EXPECT_EQ(CONFIG::DATA_OBJ.text("memberID"), "friend6");
    // what the delete's reply and its alert do
    CONFIG::RESET_DATA(ids(6), "", "", "");
    // The type decides what closing the alert does: with FRIEND_DELETE_COMPLETE the list is opened
    // again, and it is built from the six friends just stored.
    game.sendFromScene(
        "MAKE_SUPER_POP",
        {{"scene", "ALERT"}, {"type", "FRIEND_DELETE_COMPLETE"}, {"desc", MESSAGE::FRIEND_DELETE_COMPLETE}});
    game.tapIn("PopupSuperSpClass", "bt_0");
    ASSERT_EQ(game.popClass(), "Pop_Friend_List_Class");
    // The new list starts at the front even though the delete was made from the second page.
    EXPECT_EQ(list().listPageNow(), 0);
    EXPECT_EQ(list().listTotal(), 6);
    EXPECT_EQ(count(), "1/2");
    EXPECT_EQ(game.superType(), "");
}

TEST_F(FriendList, CloseButtonHostCloseAndBackKeyClose) {
    for (const std::string way : {"bt_0", "bt_pop_close", "back"}) {
        SCOPED_TRACE(way);
        ShellGame fresh;
        CONFIG::RESET_DATA("lee#", "", "", "");
        openPop(fresh, "FRIEND_LIST_SHOW");
        if (way == "back") {
            fresh.back();
        } else {
            fresh.tapIn("PopupSpClass", way);
        }
        EXPECT_EQ(fresh.popClass(), "");
        EXPECT_TRUE(sceneHoldsBackKey(fresh));
    }
}

TEST_F(FriendList, ReadsTheFriendsOnceWhenItIsBuilt) {
    open("lee#park#");
    // Changing CONFIG under an open list must not show in its rows; the list has to be opened
    // again for that.
    CONFIG::RESET_DATA("choi#", "", "", "");
    EXPECT_EQ(shownIds(), (Items{"lee", "park"}));
}

// ---------------------------------------------------------------- friend request question

class FriendQuestion : public ::testing::Test {
protected:
    // The received requests are the third list in RESET_DATA, where the friends are the first. The
    // other lists are emptied by the same call.
    void waiting(const std::string& received) { CONFIG::RESET_DATA("", "", received, ""); }
    void ask() { game.sendFromScene("REQUIRE_DED_FRIEND_POP"); }
    std::string asker() { return textIn(game, "Pop_Friend_RequestClass", "friendIDTxt"); }
    // What an answer's reply and the closing of its alert do.
    void answered(const std::string& type, const std::string& left) {
        // The remaining requests are stored before the alert closes, because closing it brings up
        // the next question from this list.
        waiting(left);
        game.sendFromScene("MAKE_SUPER_POP", {{"scene", "ALERT"}, {"type", type}, {"desc", "answered"}});
        game.tapIn("PopupSuperSpClass", "bt_0");
    }

    ShellGame game;
};

TEST_F(FriendQuestion, ShowsTheFirstWaitingIdAndKeepsOnlyItInDataObj) {
    waiting("park#choi#");
    // Both entries are left over from something else. The old memberID must be replaced and
    // velmiraListNo must go, so that the answer acts on the asker alone.
    CONFIG::DATA_OBJ = Record{{"velmiraListNo", 4LL}, {"memberID", "old"}};
    ask();
    ASSERT_EQ(game.superType(), "REQUIRE_DED_FRIEND");
    EXPECT_EQ(asker(), "park");
    EXPECT_EQ(CONFIG::DATA_OBJ, (Record{{"memberID", "park"}}));
}

TEST_F(FriendQuestion, AnEmptyItemAtTheHeadIsPassedOver) {
    // The head of the list holds empty items, and the question must name the first real id instead
    // of opening without a name.
    waiting("##park#park#");
    ask();
    EXPECT_EQ(asker(), "park");
    EXPECT_EQ(CONFIG::DATA_OBJ.text("memberID"), "park");
}

TEST_F(FriendQuestion, TheBackKeyChangesNothingAndTheCloseButtonLeavesTheRequestWaiting) {
    waiting("park#");
    ask();
    game.back();
    // Pressed twice, to show that the question holds the key: nothing closes and the scene below
    // does not end the app.
    game.back();
    EXPECT_EQ(game.superType(), "REQUIRE_DED_FRIEND");
    EXPECT_EQ(asker(), "park");
    EXPECT_FALSE(game.backend.exitRequested());
    game.tapIn("PopupSuperSpClass", "bt_pop_close");
    EXPECT_EQ(game.superType(), "");
    // Closing is no answer, so the request stays in the waiting list and can be asked again.
    EXPECT_EQ(CONFIG::USER_FRIEND_ARR_TEMP, Items{"park"});
    EXPECT_TRUE(sceneHoldsBackKey(game));
}

TEST_F(FriendQuestion, AcceptAndRefuseStartTheirActionsOnTheAsker) {
    for (const auto& [button, value, loading] : {std::tuple{"bt_0", 0LL, "FRIEND_ACCEPT_LOADING"},
                                                 std::tuple{"bt_1", 1LL, "FRIEND_DEFUSE_LOADING"}}) {
        ShellGame fresh;
        CONFIG::RESET_DATA("", "", "park#", "");
        fresh.sendFromScene("REQUIRE_DED_FRIEND_POP");
        auto* answer = clipIn(fresh, "Pop_Friend_RequestClass", button);
        // Press and release are separate steps here, so the pressed frame can be seen before the
        // release starts the action.
        fresh.press(answer);
        EXPECT_EQ(answer->currentFrame(), 2);
        fresh.release(answer);
        // Accepting sends 0 and refusing 1, and the record may hold nothing besides this value and
        // the asker.
        EXPECT_EQ(CONFIG::DATA_OBJ, (Record{{"memberID", "park"}, {"friendValue", value}}));
        EXPECT_EQ(fresh.superType(), loading);
    }
}

TEST_F(FriendQuestion, WaitingRequestsComeUpOneAfterAnother) {
    waiting("ann#bob#cat#");
    ask();
    EXPECT_EQ(asker(), "ann");
    // Each answer takes one id off the head of the list, and closing its alert asks about the
    // next, after a refusal as well as after an acceptance.
    answered("FRIEND_DEFUSE_COMPLETE", "bob#cat#");
    ASSERT_EQ(game.superType(), "REQUIRE_DED_FRIEND");
    EXPECT_EQ(asker(), "bob");
    answered("FRIEND_ACCEPT_COMPLETE", "cat#");
    ASSERT_EQ(game.superType(), "REQUIRE_DED_FRIEND");
    EXPECT_EQ(asker(), "cat");
    // With nobody left the chain ends: no question follows the alert, and the back key belongs to
    // the scene again.
    answered("FRIEND_ACCEPT_COMPLETE", "");
    EXPECT_EQ(game.superType(), "");
    EXPECT_TRUE(sceneHoldsBackKey(game));
}

// ---------------------------------------------------------------- pictures to look at

TEST(SocialPopupPictures, EveryPopupAtBothSizes) {
    const std::filesystem::path dir = std::filesystem::path(VELMIRA_SHOT_OUTPUT) / "social";
    std::filesystem::create_directories(dir);
    for (auto [width, height] : {std::pair{480, 800}, std::pair{800, 1280}}) {
        // Added to each picture's name, so both sizes stand side by side, as in vote_480x800.png
        // and vote_800x1280.png.
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        auto shoot = [&](ShellGame& game, const std::string& name) {
            std::string error;
            EXPECT_TRUE(game.backend.savePng((dir / (name + "_" + size + ".png")).string(), error)) << error;
        };
        {
            ShellGame game(width, height);
            openPop(game, "POINT");
            // A press without a release is enough for the picture, since stars choose on press.
            game.press(game.in("pointStarMC", "pointBT_3"));
            shoot(game, "vote");
        }
        // The empty list shows the clip for no data. The other has friend100 to friend106, so five
        // longer names fill the first page and the next button is on show.
        for (const std::string& friends : {std::string(), ids(7, 100)}) {
            ShellGame game(width, height);
            CONFIG::RESET_DATA(friends, "", "", "");
            openPop(game, "FRIEND_LIST_SHOW");
            shoot(game, friends.empty() ? "friend_list_empty" : "friend_list");
        }
        {
            ShellGame game(width, height);
            CONFIG::RESET_DATA("", "", "joon#", "");
            game.sendFromScene("REQUIRE_DED_FRIEND_POP");
            shoot(game, "friend_request");
        }
    }
}

} // namespace
} // namespace velmira::test
