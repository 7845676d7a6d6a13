/*
 * Checks scores and friend lists between players. The helpers take player and token separately, so
 * a test can pair one player with another's token. enteredLook() saves a look and puts it in the
 * show, where score() can reach it. A friend update carries six lists as the client computed them;
 * update() fills in the IDs through expand(), and listsOf() reads the stored lists back by logging
 * in. Refusals answer 3, and the tests then read the state again to see that it did not move.
 */
#include "ServerTest.h"

namespace {

class SocialHttp : public ServerTest {
protected:
    int64_t enteredLook(const std::string& who, const std::string& token) {
        int64_t no = saveLook(who, token);
        // Saving alone does not put a look in the show; this second call does, and it needs the
        // number that saveLook() found.
        EXPECT_EQ(call("set_attend_image.php",
                       {{"ID", id(who)}, {"TOKEN", token}, {"LIST_NO", std::to_string(no)}})["result"],
                  "0");
        return no;
    }
    // `checked` is the client's own claim about which looks it has scored, sent so that a test can
    // make it differ from the server's record.
    velmira::FormVars score(const std::string& who, const std::string& token, const std::string& owner,
                            int64_t no, const std::string& points, const std::string& checked = "") {
        return call("set_fashionshow_point_add.php", {{"ID", id(who)},
                                                      {"TOKEN", token},
                                                      {"ADDED_POINT_USER_ID", id(owner)},
                                                      {"VELMIRA_LIST_NO", std::to_string(no)},
                                                      {"CHECKED_POINT_LIST", checked},
                                                      {"ADD_POINT_VALUE", points}});
    }
    velmira::FormVars request(const std::string& who, const std::string& token, const std::string& other) {
        return call("set_fashionshow_friend_add.php",
                    {{"ID", id(who)}, {"TOKEN", token}, {"ADDED_USER_ID", id(other)}});
    }
    velmira::FormVars refresh(const std::string& who, const std::string& token, const std::string& other) {
        return call("get_friend_data.php", {{"ID", id(who)}, {"TOKEN", token}, {"ADDED_USER_ID", id(other)}});
    }
    // The six lists as texts, player's then other's; "P" and "O" stand for the two IDs.
    velmira::FormVars update(const std::string& who, const std::string& token, const std::string& other,
                             std::vector<std::string> lists) {
        // `lists` must hold six entries, since all six are indexed below. It is a copy, so the
        // caller's patterns stay unexpanded and can be used again.
        for (auto& list : lists) {
            list = expand(list, who, other);
        }
        return call("set_fashionshow_friend_accepte.php", {{"USER_ID", id(who)},
                                                           {"TOKEN", token},
                                                           {"USER_FRIEND_DATA", lists[0]},
                                                           {"USER_FRIEND_TEMP", lists[1]},
                                                           {"USER_FRIEND_REQUEST", lists[2]},
                                                           {"FRIEND_ID", id(other)},
                                                           {"FRIEND_DATA", lists[3]},
                                                           {"FRIEND_TEMP", lists[4]},
                                                           {"FRIEND_REQUEST", lists[5]}});
    }
    // With the prefix "t" and "bob" as `o`, "O#" becomes "tbob#". Other characters are copied as
    // they are, so a pattern cannot contain a literal capital P or O.
    std::string expand(const std::string& pattern, const std::string& p, const std::string& o) {
        std::string out;
        for (char c : pattern) {
            out += c == 'P' ? id(p) : c == 'O' ? id(o) : std::string(1, c);
        }
        return out;
    }
    // friend, friendTemp, friendTempRequest of a player, as login answers them.
    std::vector<std::string> listsOf(const std::string& who) {
        // Works only for players joined with the default password, and each call is a real login
        // that opens another session.
        auto reply = call("login.php", {{"ID", id(who)}, {"PASS", "pass1234"}});
        return {reply["friend"], reply["friendTemp"], reply["friendTempRequest"]};
    }
};

} // namespace

TEST_F(SocialHttp, AScoreAddsToTheLookOncePerPlayer) {
    std::string ann = join("ann");
    std::string bob = join("bob");
    std::string cat = join("cat");
    int64_t first = enteredLook("ann", ann);
    int64_t second = enteredLook("ann", ann);
    // Bob claims to have scored look 999, but the reply must list only the look he has just
    // scored.
    auto reply = score("bob", bob, "ann", first, "4", "999#");
    EXPECT_EQ(reply["result"], "0");
    EXPECT_EQ(reply["newTotalPoint"], "4");
    EXPECT_EQ(reply["newTotalVote"], "1");
    EXPECT_EQ(reply["checkedPointList"], std::to_string(first) + "#")
        << "the server's record, not the client's";
    // count() tells a list that is present but empty from one that is absent; reading reply[list]
    // would give an empty text for both.
    for (const char* list : {"friend", "friendTemp", "friendTempRequest"}) {
        EXPECT_TRUE(reply.count(list)) << list;
    }
    // The second player's 5 points add to the 4 already there, making 9 points from 2 votes.
    reply = score("cat", cat, "ann", first, "5");
    EXPECT_EQ(reply["newTotalPoint"], "9");
    EXPECT_EQ(reply["newTotalVote"], "2");
    // The record belongs to the scoring player: after a second look bob's holds both numbers in
    // the order he scored them, without cat's vote.
    reply = score("bob", bob, "ann", second, "1");
    EXPECT_EQ(reply["checkedPointList"], std::to_string(first) + "#" + std::to_string(second) + "#");
    // Logging in reads the record afresh, which shows that it was stored and not just echoed in
    // the reply.
    auto login = call("login.php", {{"ID", id("bob")}, {"PASS", "pass1234"}});
    EXPECT_EQ(login["checkedPointList"], std::to_string(first) + "#" + std::to_string(second) + "#");
}

TEST_F(SocialHttp, ScoresTheRulesRefuse) {
    std::string ann = join("ann");
    std::string bob = join("bob");
    int64_t no = enteredLook("ann", ann);
    int64_t notEntered = saveLook("ann", ann);
    // The one score that counts. The totals at the end must still be its 3 points and 1 vote after
    // every refusal below.
    ASSERT_EQ(score("bob", bob, "ann", no, "3")["result"], "0");
    struct Case {
        const char* what;
        std::string who, token, owner;
        int64_t no;
        std::string points;
    };
    const Case cases[] = {
        {"a second score", "bob", bob, "ann", no, "5"},
        {"a score on one's own entry", "ann", ann, "ann", no, "5"},
        {"another player's token", "ann", bob, "ann", no, "5"},
        {"no token", "bob", "", "ann", no, "5"},
        {"a look not in the show", "bob", bob, "ann", notEntered, "5"},
        {"a look that does not exist", "bob", bob, "ann", notEntered + 1000, "5"},
        {"the wrong owner", "bob", bob, "bob", no, "5"},
        {"zero points", "bob", bob, "ann", notEntered, "0"},
        {"six points", "bob", bob, "ann", notEntered, "6"},
        {"points not a number", "bob", bob, "ann", notEntered, "2x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(score(c.who, c.token, c.owner, c.no, c.points)["result"], "3") << c.what;
    }
    // Only the entered look is listed, so the size check also shows that no refused score brought
    // the other one in. Fields 5 and 6 are the total points and the number of votes.
    auto list = records(showList(1)["myThumbImageList"]);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0][5], "3");
    EXPECT_EQ(list[0][6], "1");
}

TEST_F(SocialHttp, AFriendRequestReachesBothPlayersOnce) {
    std::string ann = join("ann");
    std::string bob = join("bob");
    auto reply = request("ann", ann, "bob");
    EXPECT_EQ(reply["result"], "0");
    // A request is stored twice: in the asker's friendTempRequest, and in the other player's
    // friendTemp, which the next login reads.
    EXPECT_EQ(reply["friendTempRequest"], id("bob") + "#");
    EXPECT_EQ(reply["friend"], "");
    EXPECT_EQ(listsOf("bob"), (std::vector<std::string>{"", id("ann") + "#", ""}));
    EXPECT_EQ(request("ann", ann, "bob")["result"], "3") << "twice";
    EXPECT_EQ(request("ann", ann, "ann")["result"], "3") << "to oneself";
    EXPECT_EQ(request("ann", ann, "zed")["result"], "3") << "to nobody";
    EXPECT_EQ(request("ann", bob, "bob")["result"], "3") << "another player's token";
    // Ann's list still holds bob once, so neither the repeated request nor the other refused ones
    // left a trace.
    EXPECT_EQ(listsOf("ann"), (std::vector<std::string>{"", "", id("bob") + "#"}));
}

TEST_F(SocialHttp, RefreshAnswersBothPlayersLists) {
    std::string ann = join("ann");
    std::string bob = join("bob");
    request("ann", ann, "bob");
    // Bob asks, so the plain fields are his lists and those beginning with "your" are ann's. The
    // one request shows from both sides: ann in his friendTemp, bob in her friendTempRequest.
    auto reply = refresh("bob", bob, "ann");
    EXPECT_EQ(reply["result"], "0");
    EXPECT_EQ(reply["friendTemp"], id("ann") + "#");
    EXPECT_EQ(reply["yourfriend"], "");
    EXPECT_EQ(reply["yourfriendTemp"], "");
    EXPECT_EQ(reply["yourfriendTempRequest"], id("bob") + "#");
    EXPECT_EQ(refresh("bob", ann, "ann")["result"], "3") << "another player's token";
    EXPECT_EQ(refresh("bob", "", "ann")["result"], "3") << "no token";
    EXPECT_EQ(refresh("bob", bob, "zed")["result"], "3") << "unknown player";
}

// Each friend action as the game computes it, from a starting state made by
// real requests; the server stores the lists and answers the player's.
TEST_F(SocialHttp, TheFourFriendActions) {
    // Each player's three lists are in the order friend, friendTemp, friendTempRequest. In the
    // patterns P is ann, who sends the update, and O is bob.
    struct Case {
        const char* what;
        bool bobAsksAnnToo;
        std::vector<std::string> lists; // ann's three, then bob's three
        std::vector<std::string> annAfter, bobAfter;
    };
    // When the requests cross, each player has the other in both friendTemp and friendTempRequest.
    // Accepting clears all four entries and makes the two friends. Refusing removes only bob's
    // request, from ann's friendTemp and bob's friendTempRequest; ann's own stays, as "O#" in her
    // third list and "P#" in bob's second.
    const Case cases[] = {
        {"accept", false, {"O#", "", "", "P#", "", ""}, {"O#", "", ""}, {"P#", "", ""}},
        {"accept with requests crossing", true, {"O#", "", "", "P#", "", ""}, {"O#", "", ""}, {"P#", "", ""}},
        {"refuse", false, {"", "", "", "", "", ""}, {"", "", ""}, {"", "", ""}},
        {"refuse keeps ann's own request",
         true,
         {"", "", "O#", "", "P#", ""},
         {"", "", "O#"},
         {"", "P#", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh players per case: bob asks ann, ann answers.
        std::string annRole = std::string("a") + std::to_string(&c - cases);
        // The pointer difference is the index of the case, so the roles run from a0x and b0x to
        // a3x and b3x, and no case starts with another's lists.
        std::string bobRole = std::string("b") + std::to_string(&c - cases);
        std::string ann = join(annRole + "x");
        std::string bob = join(bobRole + "x");
        ASSERT_EQ(request(bobRole + "x", bob, annRole + "x")["result"], "0");
        if (c.bobAsksAnnToo) {
            ASSERT_EQ(request(annRole + "x", ann, bobRole + "x")["result"], "0");
        }
        ASSERT_EQ(refresh(annRole + "x", ann, bobRole + "x")["result"], "0");
        auto reply = update(annRole + "x", ann, bobRole + "x", c.lists);
        ASSERT_EQ(reply["result"], "0");
        // Takes a copy because the cases are const; the expected patterns become IDs only now,
        // when the roles are known.
        auto expandAll = [&](std::vector<std::string> lists) {
            for (auto& l : lists) {
                l = expand(l, annRole + "x", bobRole + "x");
            }
            return lists;
        };
        EXPECT_EQ(
            (std::vector<std::string>{reply["friend"], reply["friendTemp"], reply["friendTempRequest"]}),
            expandAll(c.annAfter));
        // The reply carries only ann's lists, so bob's side can be seen only by logging in; ann's
        // is read again to show that it was stored.
        EXPECT_EQ(listsOf(annRole + "x"), expandAll(c.annAfter));
        EXPECT_EQ(listsOf(bobRole + "x"), expandAll(c.bobAfter));
    }
}

TEST_F(SocialHttp, DeleteAndCancel) {
    std::string ann = join("ann");
    std::string bob = join("bob");
    std::string cat = join("cat");
    // ann and bob become friends; ann asks cat.
    request("bob", bob, "ann");
    ASSERT_EQ(update("ann", ann, "bob", {"O#", "", "", "P#", "", ""})["result"], "0");
    // Six empty lists carry no action of their own; the stored state decides. Here the two are
    // friends, so it deletes the friendship on both sides.
    EXPECT_EQ(update("ann", ann, "bob", {"", "", "", "", "", ""})["result"], "0") << "delete";
    EXPECT_EQ(listsOf("bob"), (std::vector<std::string>{"", "", ""}));
    // The same update is refused now, because there is neither a friendship nor a request left for
    // it to remove.
    EXPECT_EQ(update("ann", ann, "bob", {"", "", "", "", "", ""})["result"], "3") << "no longer a friend";
    request("ann", ann, "cat");
    // With only ann's request pending, the six empty lists withdraw it, and it disappears from
    // cat's friendTemp as well.
    EXPECT_EQ(update("ann", ann, "cat", {"", "", "", "", "", ""})["result"], "0") << "cancel";
    EXPECT_EQ(listsOf("cat"), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(listsOf("ann"), (std::vector<std::string>{"", "", ""}));
}

TEST_F(SocialHttp, ForgedFriendUpdatesChangeNothing) {
    std::string ann = join("ann");
    std::string bob = join("bob");
    std::string cat = join("cat");
    // The only state there is: bob has asked ann. An accept is therefore valid from ann alone,
    // with her own token and exactly the lists that follow from it.
    request("bob", bob, "ann");
    struct Case {
        const char* what;
        std::string who, token, other;
        std::vector<std::string> lists;
    };
    // The third case is a correct accept but for the extra "x#" in bob's last list, and the sixth
    // but for the "#" missing after the first ID. Both are refused whole; no part of them is
    // applied.
    const Case cases[] = {
        {"friends with someone who never asked", "ann", ann, "cat", {"O#", "", "", "P#", "", ""}},
        {"the asker accepting his own request", "bob", bob, "ann", {"O#", "", "", "P#", "", ""}},
        {"accept that also drops the other's other lists", "ann", ann, "bob", {"O#", "", "", "P#", "", "x#"}},
        {"accept on another player's token", "ann", bob, "bob", {"O#", "", "", "P#", "", ""}},
        {"accept without a token", "ann", "", "bob", {"O#", "", "", "P#", "", ""}},
        {"an accept not encoded as the game does", "ann", ann, "bob", {"O", "", "", "P#", "", ""}},
        {"delete of someone who is no friend", "ann", ann, "cat", {"", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(update(c.who, c.token, c.other, c.lists)["result"], "3") << c.what;
    }
    // Leaving the list fields out is not the same as sending them empty: six empty lists from ann
    // would be a valid refusal of bob's request.
    EXPECT_EQ(call("set_fashionshow_friend_accepte.php",
                   {{"USER_ID", id("ann")}, {"TOKEN", ann}, {"FRIEND_ID", id("bob")}})["result"],
              "3")
        << "lists missing";
    // Exactly the state that the one request made: bob waits in ann's friendTemp, ann stands in
    // bob's friendTempRequest, and cat has nothing.
    EXPECT_EQ(listsOf("ann"), (std::vector<std::string>{"", id("bob") + "#", ""}));
    EXPECT_EQ(listsOf("bob"), (std::vector<std::string>{"", "", id("ann") + "#"}));
    EXPECT_EQ(listsOf("cat"), (std::vector<std::string>{"", "", ""}));
}
