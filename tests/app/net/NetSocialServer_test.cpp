/*
 * Plays friend requests and look scoring between two players through the game and its server, and
 * checks the events logged, the alert text and the lists left in CONFIG. A step fills
 * CONFIG::DATA_OBJ, clears the log and loads a type, in that order, so the summary covers that
 * load alone. Logging in as the other player shows what the server stored for that side. Because
 * CONFIG and the popup on top carry over from step to step, game.back() closes an alert before the
 * next step begins.
 */
#include "ServerScene.h"

#include "net/RequestVars.h"

namespace velmira::test {
namespace {

using Lines = std::vector<std::string>;
using Items = std::vector<std::string>;

class SocialScenes : public ServerScene {
protected:
    // "mina" has a look in the show; "joon" is logged in at the end.
    void SetUp() override {
        // GoogleTest calls the most derived SetUp, so the base's has to be called by hand.
        ServerScene::SetUp();
        join("mina", "pass1");
        saveAndEnter("0#1,0,0,0#0,0,0#0,0,0,0,0");
        join("joon", "pass2");
    }

    // The fashion show's detail view on mina's look, as the vote and friend buttons use it.
    LookRecord showEntry() {
        // The index is set before the load that depends on it. The entry is returned by value, so
        // it survives later loads that replace DRESS_TEMP_OBJ, and at() throws if the show is
        // empty.
        CONFIG::VELMIRA_FASHION_SHOW_INDEX = 1;
        load("FASHION_SHOW_DATA_LOADING");
        return CONFIG::DRESS_TEMP_OBJ->listObjArr.at(0);
    }

    // The tests pair friendValue with the type: 0 accepts, 1 refuses, 2 deletes and 3 cancels.
    void friendAction(const std::string& type, long long friendValue, const std::string& other) {
        CONFIG::DATA_OBJ = Record{{"memberID", other}, {"friendValue", friendValue}};
        log.events.clear();
        load(type);
    }
    void askToBeFriends(const std::string& other) {
        CONFIG::DATA_OBJ = Record{{"memberID", other}};
        log.events.clear();
        load("FRIEND_REQUIRE_LOADING");
    }
};

TEST_F(SocialScenes, ScoreALookOnce) {
    const LookRecord entry = showEntry();
    CONFIG::DATA_OBJ = Record{{"memberID", entry.memberID},
                              {"velmiraListNo", static_cast<long long>(entry.velmiraListNo)},
                              {"pointValue", 4LL}};
    log.events.clear();
    load("ADD_POINT_LOADING");
    EXPECT_EQ(log.summary(), Lines{"RE_INPUT_KEY_MOUSE CONTENTS_SP_FOCUS_ADD_POINT_COMPLETE"});
    // The new totals come back in the same DATA_OBJ that carried the request: a first vote of 4
    // points gives a total of 4 from 1 vote.
    EXPECT_EQ(CONFIG::DATA_OBJ.integer("newTotalPoint"), 4);
    EXPECT_EQ(CONFIG::DATA_OBJ.integer("newTotalVote"), 1);
    EXPECT_EQ(CONFIG::USER_CHECKED_POINT_LIST_ARR, Items{RequestVars::plainNumber(entry.velmiraListNo)});
    EXPECT_EQ(game.superType(), "");

    // A second score is refused by the server: nothing changes and the popup stays.
    log.events.clear();
    // DATA_OBJ is not refilled here; the load runs with the record as the first score left it.
    load("ADD_POINT_LOADING");
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(game.superType(), "ADD_POINT_LOADING");
    EXPECT_EQ(CONFIG::USER_CHECKED_POINT_LIST_ARR.size(), 1u);
    // Closes the popup that stayed open, then reads the look afresh from the server. A counted
    // second vote would have made the total 8.
    game.back();
    EXPECT_EQ(showEntry().velmiraPoint, 4);
}

TEST_F(SocialScenes, RequestAcceptVisitAndDelete) {
    askToBeFriends("mina");
    EXPECT_EQ(log.summary(), Lines{"MAKE_SUPER_POP ALERT FRIEND_REQUIRE_COMPLETE"});
    EXPECT_EQ(alertText(), MESSAGE::FASHION_SHOW_FRAND_REQUIRE_COMPLETE);
    // This is the sender's side: joon is logged in, and the request waits in the list of those
    // sent.
    EXPECT_EQ(CONFIG::USER_FRIEND_TEMP_REQUEST_ARR, Items{"mina"});
    game.back();

    // Switching to mina shows the same request from the other side, in the list of those received.
    login("mina", "pass1");
    EXPECT_EQ(CONFIG::USER_FRIEND_ARR_TEMP, Items{"joon"});
    log.events.clear();
    load("MY_ROOM_DATA_LOADING");
    // The waiting request adds the second event. It is what invites the player to answer on
    // entering the room.
    EXPECT_EQ(log.summary(),
              (Lines{"CHANGE_MAINSP_CONTENTSP MY_ROOM", "REQUIRE_DED_FRIEND_POP REQUIRE_DED_FRIEND_POP"}));

    friendAction("FRIEND_ACCEPT_LOADING", 0, "joon");
    EXPECT_EQ(log.summary(), Lines{"MAKE_SUPER_POP ALERT FRIEND_ACCEPT_COMPLETE"});
    EXPECT_EQ(alertText(), MESSAGE::FRIEND_ACCPTE_COMPLETE);
    // Mina's own lists already show the result of accepting, unlike joon's list checked below.
    EXPECT_EQ(CONFIG::USER_FRIEND_ARR, Items{"joon"});
    EXPECT_TRUE(CONFIG::USER_FRIEND_ARR_TEMP.empty());
    EXPECT_EQ(CONFIG::FRIEND_REQUEST_ARR, Items{"mina"})
        << "the other player's lists as the refresh found them";
    game.back();

    CONFIG::DATA_OBJ = Record{{"memberID", "joon"}};
    log.events.clear();
    load("FRIEND_ROOM_DATA_LOADING");
    EXPECT_EQ(log.summary(), (Lines{"CHANGE_MAINSP_CONTENTSP FRIEND_ROOM", "TERMINATE_LOADING "}));
    // Joon has saved no look in this scene, so the room opens with an empty list.
    EXPECT_TRUE(CONFIG::DRESS_TEMP_OBJ->listObjArr.empty());

    friendAction("FRIEND_DELETE_LOADING", 2, "joon");
    EXPECT_EQ(log.summary(), Lines{"MAKE_SUPER_POP ALERT FRIEND_DELETE_COMPLETE"});
    EXPECT_EQ(alertText(), MESSAGE::FRIEND_DELETE_COMPLETE);
    EXPECT_TRUE(CONFIG::USER_FRIEND_ARR.empty());
    game.back();

    // Mina did the deleting, so joon's login proves that the friendship ended on both sides.
    login("joon", "pass2");
    EXPECT_TRUE(CONFIG::USER_FRIEND_ARR.empty());
    EXPECT_TRUE(CONFIG::USER_FRIEND_TEMP_REQUEST_ARR.empty());
}

TEST_F(SocialScenes, CancelAndRefuse) {
    askToBeFriends("mina");
    game.back();
    friendAction("FRIEND_CANCEL_LOADING", 3, "mina");
    EXPECT_EQ(log.summary(), Lines{"MAKE_SUPER_POP ALERT REQUIRE_FRIEND_CANCEL_COMPLETE"});
    EXPECT_EQ(alertText(), MESSAGE::FRIEND_CANCEL_COMPLETE);
    EXPECT_TRUE(CONFIG::USER_FRIEND_TEMP_REQUEST_ARR.empty());
    game.back();

    // Asking again after a cancel must work like a first request, so nothing of the cancelled one
    // may linger.
    askToBeFriends("mina");
    game.back();
    login("mina", "pass1");
    EXPECT_EQ(CONFIG::USER_FRIEND_ARR_TEMP, Items{"joon"});
    friendAction("FRIEND_DEFUSE_LOADING", 1, "joon");
    EXPECT_EQ(log.summary(), Lines{"MAKE_SUPER_POP ALERT FRIEND_DEFUSE_COMPLETE"});
    EXPECT_EQ(alertText(), MESSAGE::FRIEND_DEFUSE_COMPLETE);
    EXPECT_TRUE(CONFIG::USER_FRIEND_ARR_TEMP.empty());
    // Refusing empties the received list without making joon a friend.
    EXPECT_TRUE(CONFIG::USER_FRIEND_ARR.empty());
}

TEST_F(SocialScenes, BackKeyDuringAFriendRequestStillUpdatesTheLists) {
    CONFIG::DATA_OBJ = Record{{"memberID", "mina"}};
    log.events.clear();
    // The loading is started but not waited for, so back() arrives while the request is still
    // under way.
    startLoading(game, "FRIEND_REQUIRE_LOADING");
    game.back();
    ASSERT_TRUE(settle(game));
    // No alert appears because the loading was left, yet the reply is still applied to the list
    // checked below.
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(game.superType(), "");
    EXPECT_EQ(CONFIG::USER_FRIEND_TEMP_REQUEST_ARR, Items{"mina"});
}

} // namespace
} // namespace velmira::test
