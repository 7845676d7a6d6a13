// The vote popup, the friend request question and the friend list against the real server, opened through
// the router's events as the fashion show and the my room open them.

#include "ServerScene.h"

#include "platform/display/TextField.h"
#include "popups/Pop_AddPoint_Class.h"
#include "popups/Pop_Friend_List_Class.h"

namespace velmira::test {
namespace {

using Items = std::vector<std::string>;

class FriendPopups : public ServerScene {
protected:
    std::string textIn(const std::string& ancestor, const std::string& name) {
        auto* field = dynamic_cast<TextField*>(game.in(ancestor, name));
        return field ? field->text() : "<none>";
    }
    void openPop(const std::string& scene) { game.sendFromBar("MAKE_POP", {{"scene", scene}}); }
    void tapAndSettle(const std::string& ancestor, const std::string& name) {
        game.tapIn(ancestor, name);
        ASSERT_TRUE(settle(game));
    }
    void askToBeFriends(const std::string& other) {
        CONFIG::DATA_OBJ = Record{{"memberID", other}};
        load("FRIEND_REQUIRE_LOADING");
        game.back();
    }
    // The fashion show's look of the player, as its detail view puts it into DATA_OBJ before the vote popup.
    LookRecord showEntry() {
        CONFIG::VELMIRA_FASHION_SHOW_INDEX = 1;
        load("FASHION_SHOW_DATA_LOADING");
        return CONFIG::DRESS_TEMP_OBJ->listObjArr.at(0);
    }
    void openVoteOn(const LookRecord& look) {
        CONFIG::DATA_OBJ = Record{{"memberID", look.memberID},
                                  {"dbNo", static_cast<long long>(look.dbNo)},
                                  {"velmiraListNo", static_cast<long long>(look.velmiraListNo)}};
        openPop("POINT");
        ASSERT_EQ(game.popClass(), "Pop_AddPoint_Class");
    }
    // The player's friends and waiting requests as the server holds them.
    std::pair<Items, Items> listsOf(const std::string& id, const std::string& pass) {
        login(id, pass);
        return {CONFIG::USER_FRIEND_ARR, CONFIG::USER_FRIEND_ARR_TEMP};
    }
    std::string asker() { return textIn("Pop_Friend_RequestClass", "friendIDTxt"); }
    void closeAlert(const std::string& type) {
        ASSERT_EQ(game.superType(), type);
        game.tapIn("PopupSuperSpClass", "bt_0");
    }
    Pop_Friend_List_Class* friendList() {
        return dynamic_cast<Pop_Friend_List_Class*>(
            game.main->popContentSP ? game.main->popContentSP->content() : nullptr);
    }
};

TEST_F(FriendPopups, ScoresGivenThroughTheVotePopup) {
    join("mina", "pass1");
    saveAndEnter("0#1,0,0,0#0,0,0#0,0,0,0,0");
    join("joon", "pass2");
    const LookRecord look = showEntry();
    openVoteOn(look);
    game.press(game.in("pointStarMC", "pointBT_3"));
    tapAndSettle("PopupSpClass", "bt_0");
    EXPECT_EQ(game.superType(), "");
    EXPECT_EQ(game.popClass(), "");
    EXPECT_EQ(CONFIG::DATA_OBJ.integer("newTotalPoint"), 4);
    EXPECT_EQ(CONFIG::DATA_OBJ.integer("newTotalVote"), 1);

    // The server refuses a second score: the loading popup stays, and the back key shows the vote popup
    // again with the score chosen.
    openVoteOn(look);
    game.press(game.in("pointStarMC", "pointBT_1"));
    tapAndSettle("PopupSpClass", "bt_0");
    EXPECT_EQ(game.superType(), "ADD_POINT_LOADING");
    game.back();
    ASSERT_EQ(game.popClass(), "Pop_AddPoint_Class");
    EXPECT_EQ(dynamic_cast<Pop_AddPoint_Class*>(game.main->popContentSP->content())->pointValue(), 2);
    game.back();

    join("chou", "pass3");
    openVoteOn(showEntry());
    tapAndSettle("PopupSpClass", "bt_0");
    EXPECT_EQ(CONFIG::DATA_OBJ.integer("newTotalPoint"), 5) << "sent without touching a star: 1";
    EXPECT_EQ(CONFIG::DATA_OBJ.integer("newTotalVote"), 2);
    EXPECT_EQ(showEntry().velmiraPoint, 5);
}

TEST_F(FriendPopups, AskAcceptThroughTheQuestionThenDeleteFromTheList) {
    join("mina", "pass1");
    join("joon", "pass2");
    askToBeFriends("mina");
    login("mina", "pass1");
    load("MY_ROOM_DATA_LOADING");
    ASSERT_EQ(game.superType(), "REQUIRE_DED_FRIEND");
    EXPECT_EQ(asker(), "joon");
    game.back();
    EXPECT_EQ(game.superType(), "REQUIRE_DED_FRIEND") << "the back key changes nothing";
    tapAndSettle("Pop_Friend_RequestClass", "bt_0");
    EXPECT_EQ(alertText(), MESSAGE::FRIEND_ACCPTE_COMPLETE);
    closeAlert("FRIEND_ACCEPT_COMPLETE");
    EXPECT_EQ(game.superType(), "") << "no request is left waiting";

    openPop("FRIEND_LIST_SHOW");
    ASSERT_NE(friendList(), nullptr);
    EXPECT_EQ(textIn("row_0", "friendIDTxt"), "joon");
    game.tapIn("row_0", "delete_bt");
    tapAndSettle("PopupSuperSpClass", "bt_0");
    EXPECT_EQ(alertText(), MESSAGE::FRIEND_DELETE_COMPLETE);
    closeAlert("FRIEND_DELETE_COMPLETE");
    ASSERT_NE(friendList(), nullptr) << "the list is built again";
    EXPECT_EQ(friendList()->listTotal(), 0);
    EXPECT_TRUE(game.in("PopupSpClass", "noDataMC")->visible());
    game.back();

    EXPECT_EQ(listsOf("joon", "pass2"), (std::pair<Items, Items>{{}, {}}));
    EXPECT_EQ(listsOf("mina", "pass1"), (std::pair<Items, Items>{{}, {}}));
}

TEST_F(FriendPopups, ThreeWaitingRequestsAnsweredInTurn) {
    join("mina", "pass1");
    for (const std::string id : {"ann1", "bob1", "cat1"}) {
        join(id, "pass9");
        askToBeFriends("mina");
    }
    login("mina", "pass1");
    load("MY_ROOM_DATA_LOADING");
    for (const auto& [id, button, alert] : {std::tuple{"ann1", "bt_1", "FRIEND_DEFUSE_COMPLETE"},
                                            std::tuple{"bob1", "bt_0", "FRIEND_ACCEPT_COMPLETE"},
                                            std::tuple{"cat1", "bt_0", "FRIEND_ACCEPT_COMPLETE"}}) {
        ASSERT_EQ(game.superType(), "REQUIRE_DED_FRIEND");
        EXPECT_EQ(asker(), id);
        tapAndSettle("Pop_Friend_RequestClass", button);
        closeAlert(alert);
    }
    EXPECT_EQ(game.superType(), "");
    EXPECT_EQ(CONFIG::USER_FRIEND_ARR, (Items{"bob1", "cat1"}));
    EXPECT_TRUE(CONFIG::USER_FRIEND_ARR_TEMP.empty());
    EXPECT_EQ(listsOf("ann1", "pass9").first, Items{});
    EXPECT_EQ(listsOf("cat1", "pass9").first, Items{"mina"});
}

TEST_F(FriendPopups, RefusedFriendActionsLeaveBothPlayersAsTheyWere) {
    join("mina", "pass1");
    join("joon", "pass2");
    askToBeFriends("mina");
    login("mina", "pass1");
    CONFIG::DATA_OBJ = Record{{"memberID", "joon"}, {"friendValue", 0LL}};
    load("FRIEND_ACCEPT_LOADING");
    game.back();

    // A list from the server with an empty item, a duplicate and a player who no longer exists.
    CONFIG::RESET_DATA("joon#ghost##joon#", "", "", "");
    openPop("FRIEND_LIST_SHOW");
    ASSERT_NE(friendList(), nullptr);
    EXPECT_EQ(friendList()->listTotal(), 2);
    EXPECT_EQ(textIn("row_1", "friendIDTxt"), "ghost");
    // The server refuses the refresh on ghost: the loading popup stays, and the back key shows the list.
    game.tapIn("row_1", "delete_bt");
    tapAndSettle("PopupSuperSpClass", "bt_0");
    EXPECT_EQ(game.superType(), "FRIEND_DELETE_LOADING");
    game.back();
    EXPECT_NE(friendList(), nullptr);
    game.back();

    // A question about someone who is not there either.
    CONFIG::RESET_DATA("joon#", "", "#ghost#", "");
    game.sendFromBar("REQUIRE_DED_FRIEND_POP");
    EXPECT_EQ(asker(), "ghost");
    tapAndSettle("Pop_Friend_RequestClass", "bt_0");
    EXPECT_EQ(game.superType(), "FRIEND_ACCEPT_LOADING");
    game.back();

    EXPECT_EQ(listsOf("mina", "pass1"), (std::pair<Items, Items>{{"joon"}, {}}));
    EXPECT_EQ(listsOf("joon", "pass2"), (std::pair<Items, Items>{{"mina"}, {}}));

    // joon deletes mina; mina's list, still showing joon, asks to delete him too: the refresh passes, the
    // update is no friend action on what the server holds and is refused.
    CONFIG::DATA_OBJ = Record{{"memberID", "mina"}, {"friendValue", 2LL}};
    load("FRIEND_DELETE_LOADING");
    game.back();
    login("mina", "pass1");
    CONFIG::RESET_DATA("joon#", "", "", "");
    openPop("FRIEND_LIST_SHOW");
    game.tapIn("row_0", "delete_bt");
    tapAndSettle("PopupSuperSpClass", "bt_0");
    EXPECT_EQ(game.superType(), "FRIEND_DELETE_LOADING");
    game.back();
    game.back();
    EXPECT_EQ(listsOf("mina", "pass1"), (std::pair<Items, Items>{{}, {}}));
    EXPECT_EQ(listsOf("joon", "pass2"), (std::pair<Items, Items>{{}, {}}));
}

} // namespace
} // namespace velmira::test
